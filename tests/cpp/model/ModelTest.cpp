/*
 * Tests the values a Model holds: option flags, effect descriptions, rates, targets, scale
 * parameters and stored chains. The tests store through a Model, read back, and check that
 * neighbouring values stay as they were. Rates are kept per variable and targets per group, and
 * their valid periods follow from that object's number of observations. Scale parameters are
 * bounded by the Model's own period count instead, and chain lists by the number of lists set up.
 * Many range errors are compared by exact text, and reads after a refused store show that it
 * changed nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "RTestSupport.h"
#include "data/ActorSet.h"
#include "data/BehaviorLongitudinalData.h"
#include "data/Data.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "ml/Chain.h"
#include "model/EffectInfo.h"
#include "model/Model.h"

using namespace korva;

namespace
{

typedef std::vector<EffectInfo*> EffectList;

// Builds the expected text for a period outside the half-open range from 0 to size. With operation
// "Model::targetChange", period 2 and size 2 it gives "Model::targetChange: The period 2 is not in
// the range [0,2)".
std::string periodError(const std::string& operation, int period, int size)
{
    return operation + ": The period " + std::to_string(period) + " is not in the range [0," +
        std::to_string(size) + ")";
}

// Requires both the exception type and its exact text, where EXPECT_THROW would check the type
// alone. The template parameter lets a lambda be passed directly. An exception of another type is
// not caught here and reaches GoogleTest.
template<class Body>
void expectOutOfRange(Body body, const std::string& message)
{
    try
    {
        body();
        // Reached only if body returned without throwing.
        ADD_FAILURE() << "no std::out_of_range, expected: " << message;
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_EQ(std::string(e.what()), message);
    }
}

// Counts its destructions so that the chain store's ownership shows.
class CountingChain : public Chain
{
public:
    // The map is held by reference and has to outlive the chain, whose destructor writes to it.
    // The base Chain is built without arguments, so no group of data is needed.
    explicit CountingChain(std::map<int, int>& rDeletions, int id) :
        lrDeletions(rDeletions), lid(id)
    {
    }

    ~CountingChain() override
    {
        ++lrDeletions[lid];
    }

private:
    std::map<int, int>& lrDeletions;
    int lid;
};

// Variables of a group with three observations (two periods) and of one
// with five (four periods).
class ModelRatesTest : public ::testing::Test
{
protected:
    // The variables are built directly and not through a Data object; the two groups serve the
    // target tests alone.
    ModelRatesTest() :
        lactors("actors", 4),
        lfriends(0, "friends", &lactors, 3),
        ladvice(1, "advice", &lactors, 5),
        lsmoke(2, "smoke", &lactors, 3),
        lgroup(3),
        lbigGroup(5)
    {
    }

    // Members are built in this order and destroyed in reverse. The actor set therefore exists
    // before the variables that take its address, and the Model goes first, while variables and
    // groups still exist.
    ActorSet lactors;
    OneModeNetworkLongitudinalData lfriends;
    OneModeNetworkLongitudinalData ladvice;
    BehaviorLongitudinalData lsmoke;
    Data lgroup;
    Data lbigGroup;
    Model lmodel;
};

} // namespace

TEST(ModelTest, NewModelHasEveryOptionAtItsInitialValue)
{
    // These starting values are what the flag test below builds on: a second flag that reads true
    // there must have been turned on by the setter.
    Model model;
    EXPECT_FALSE(model.conditional());
    EXPECT_FALSE(model.gmmModel());
    EXPECT_EQ(model.conditionalDependentVariable(), "");
    EXPECT_FALSE(model.needChain());
    EXPECT_FALSE(model.needScores());
    EXPECT_FALSE(model.needDerivatives());
    EXPECT_FALSE(model.parallelRun());
    EXPECT_FALSE(model.needChangeContributions());
    EXPECT_FALSE(model.simpleRates());
    EXPECT_FALSE(model.normalizeSettingRates());
    EXPECT_EQ(model.numberOfPeriods(), 0);
}

// Each flag is set and cleared on its own: a setter that writes another
// flag's member shows up as a second flag turning true.
TEST(ModelTest, EveryFlagIsStoredIndependently)
{
    // Pairs a setter with its getter so that one loop can drive them all. Both share one
    // overloaded name, so a plain member pointer would be ambiguous for std::function; the lambdas
    // pick the overload.
    struct Flag
    {
        const char* name;
        std::function<void(Model&, bool)> set;
        std::function<bool(const Model&)> get;
    };
    const std::vector<Flag> flags = {
        {"conditional", [](Model& m, bool f) { m.conditional(f); },
            [](const Model& m) { return m.conditional(); }},
        {"needChain", [](Model& m, bool f) { m.needChain(f); },
            [](const Model& m) { return m.needChain(); }},
        {"needScores", [](Model& m, bool f) { m.needScores(f); },
            [](const Model& m) { return m.needScores(); }},
        {"needDerivatives", [](Model& m, bool f) { m.needDerivatives(f); },
            [](const Model& m) { return m.needDerivatives(); }},
        {"parallelRun", [](Model& m, bool f) { m.parallelRun(f); },
            [](const Model& m) { return m.parallelRun(); }},
        {"needChangeContributions", [](Model& m, bool f) { m.needChangeContributions(f); },
            [](const Model& m) { return m.needChangeContributions(); }},
        {"simpleRates", [](Model& m, bool f) { m.simpleRates(f); },
            [](const Model& m) { return m.simpleRates(); }},
        {"normalizeSettingRates", [](Model& m, bool f) { m.normalizeSettingRates(f); },
            [](const Model& m) { return m.normalizeSettingRates(); }},
    };

    for (const Flag& flag : flags)
    {
        SCOPED_TRACE(flag.name);
        // A new Model for each flag keeps a stray write in one round from affecting the next.
        Model model;
        flag.set(model, true);
        for (const Flag& other : flags)
        {
            // The addresses are equal only when both loops stand at the same flag, so true is
            // expected there and false for the others.
            EXPECT_EQ(other.get(model), &other == &flag) << other.name;
        }
        // gmmModel is not in the table because it is turned on by adding a gmm effect, not by a
        // setter used here.
        EXPECT_FALSE(model.gmmModel());
        EXPECT_EQ(model.numberOfPeriods(), 0);
        flag.set(model, false);
        EXPECT_FALSE(flag.get(model));
    }
}

TEST(ModelTest, NameAndPeriodCountAreStored)
{
    Model model;
    model.conditionalDependentVariable("friends");
    model.numberOfPeriods(7);
    EXPECT_EQ(model.conditionalDependentVariable(), "friends");
    EXPECT_EQ(model.numberOfPeriods(), 7);
    model.conditionalDependentVariable("smoke");
    model.numberOfPeriods(2);
    EXPECT_EQ(model.conditionalDependentVariable(), "smoke");
    EXPECT_EQ(model.numberOfPeriods(), 2);
    // Naming a conditional variable does not turn the conditional flag on; the two are set
    // separately.
    EXPECT_FALSE(model.conditional());
}

TEST(ModelTest, EffectsAreFiledByVariableAndTypeInOrderOfAddition)
{
    Model model;
    // The calls switch between two variables and several types, so the lists compared below come
    // out right only if filing goes by both and keeps the order of addition.
    EffectInfo* rate = model.addEffect("friends", "Rate", "rate", 4.0, 0.0, "", "", "");
    EffectInfo* density = model.addEffect("friends", "density", "eval", -1.0, 0.0, "", "", "");
    EffectInfo* smokeLinear = model.addEffect("smoke", "linear", "eval", 0.5, 0.0, "", "", "");
    EffectInfo* recip = model.addEffect("friends", "recip", "eval", 2.0, 0.0, "", "", "");
    EffectInfo* endow = model.addEffect("friends", "recip", "endow", 0.3, 0.0, "", "", "");
    EffectInfo* creation =
        model.addEffect("friends", "density", "creation", 0.1, 0.0, "", "", "");
    EffectInfo* outRate =
        model.addEffect("friends", "outRate", "rate", 0.2, 0.0, "", "", "structural");
    EffectInfo* interaction =
        model.addInteractionEffect("friends", "unspInt", "eval", 0.7, density, recip, nullptr);
    EffectInfo* smokeRate = model.addEffect("smoke", "Rate", "rate", 1.5, 0.0, "", "", "");

    // The returned description is the one that was asked for.
    EXPECT_EQ(outRate->effectName(), "outRate");
    EXPECT_EQ(outRate->rateType(), "structural");
    EXPECT_DOUBLE_EQ(recip->parameter(), 2.0);
    EXPECT_EQ(interaction->pEffectInfo1(), density);
    EXPECT_EQ(interaction->pEffectInfo2(), recip);
    EXPECT_EQ(interaction->pEffectInfo3(), nullptr);

    // The lists hold pointers, so these comparisons check identity. The two effects named recip,
    // one eval and one endow, cannot pass for each other.
    EXPECT_EQ(model.rRateEffects("friends"), (EffectList{rate, outRate}));
    EXPECT_EQ(model.rEvaluationEffects("friends"), (EffectList{density, recip, interaction}));
    EXPECT_EQ(model.rEndowmentEffects("friends"), (EffectList{endow}));
    EXPECT_EQ(model.rCreationEffects("friends"), (EffectList{creation}));
    // A variable or type with nothing filed under it reads as an empty list, not as an error.
    EXPECT_TRUE(model.rGMMEffects("friends").empty());
    EXPECT_EQ(model.rEvaluationEffects("smoke"), (EffectList{smokeLinear}));
    EXPECT_EQ(model.rRateEffects("smoke"), (EffectList{smokeRate}));
    EXPECT_TRUE(model.rEndowmentEffects("smoke").empty());
    EXPECT_TRUE(model.rCreationEffects("smoke").empty());

    // Names are compared exactly.
    EXPECT_TRUE(model.rEvaluationEffects("Friends").empty());
    EXPECT_TRUE(model.rRateEffects("").empty());
    EXPECT_FALSE(model.gmmModel());

    // A description does not move when further ones are added.
    for (int i = 0; i < 100; i++)
    {
        model.addEffect("other", "density", "eval", i, 0.0, "", "", "");
    }
    // These pointers were handed out before the hundred additions. If growth moved the
    // descriptions, the pointers would dangle.
    EXPECT_EQ(model.rEvaluationEffects("friends"), (EffectList{density, recip, interaction}));
    EXPECT_EQ(density->effectName(), "density");
    EXPECT_EQ(model.rEvaluationEffects("other").size(), 100u);
    // The loop stored its counter as the parameter, so the entries run from 0 to 99 and the last
    // one reads 99.0.
    EXPECT_DOUBLE_EQ(model.rEvaluationEffects("other")[99]->parameter(), 99.0);
}

TEST(ModelTest, GmmEffectsSetTheGmmFlag)
{
    Model model;
    EffectInfo* recip = model.addEffect("friends", "recip", "eval", 1.0, 0.0, "", "", "");
    EXPECT_FALSE(model.gmmModel());
    // The first gmm effect turns the flag on, and it goes into a list of its own, so the
    // evaluation list keeps just the eval effect.
    EffectInfo* gmm = model.addEffect("friends", "realrecip", "gmm", 0.0, 0.0, "", "", "");
    EXPECT_TRUE(model.gmmModel());
    EXPECT_EQ(model.rGMMEffects("friends"), (EffectList{gmm}));
    EXPECT_EQ(model.rEvaluationEffects("friends"), (EffectList{recip}));

    Model other;
    EffectInfo* a = other.addEffect("friends", "density", "eval", 1.0, 0.0, "", "", "");
    EffectInfo* b = other.addEffect("friends", "recip", "eval", 1.0, 0.0, "", "", "");
    // Adding an interaction must set the flag as well. One description may fill two component
    // slots, here the first and the third.
    EffectInfo* interaction = other.addInteractionEffect("friends", "unspInt", "gmm", 0.0, a, b, a);
    EXPECT_TRUE(other.gmmModel());
    EXPECT_EQ(other.rGMMEffects("friends"), (EffectList{interaction}));
}

TEST(ModelTest, UnknownEffectTypeIsRejectedAndFiledNowhere)
{
    Model model;
    EffectInfo* density = model.addEffect("friends", "density", "eval", 1.0, 0.0, "", "", "");
    // Types are compared exactly: different case, a longer word, a trailing space and the empty
    // string are all refused. The loop variable is a std::string made from each literal, which
    // lets the expected message be joined with +.
    for (const std::string type : {"Eval", "evaluation", "", "rate ", "GMM"})
    {
        SCOPED_TRACE(type);
        try
        {
            model.addEffect("friends", "recip", type, 1.0, 0.0, "", "", "");
            ADD_FAILURE() << "no std::invalid_argument";
        }
        catch (const std::invalid_argument& e)
        {
            // The message puts the type in quotes, so the trailing space shows: "Unexpected effect
            // type 'rate '."
            EXPECT_EQ(std::string(e.what()), "Unexpected effect type '" + type + "'.");
        }
        try
        {
            // The interaction path has to refuse the same types with the same message.
            model.addInteractionEffect("friends", "unspInt", type, 1.0, density, density, nullptr);
            ADD_FAILURE() << "no std::invalid_argument";
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_EQ(std::string(e.what()), "Unexpected effect type '" + type + "'.");
        }
    }
    // Ten refused calls, two for each of five types, must have left every list of this variable as
    // it was.
    EXPECT_EQ(model.rEvaluationEffects("friends"), (EffectList{density}));
    EXPECT_TRUE(model.rRateEffects("friends").empty());
    EXPECT_TRUE(model.rEndowmentEffects("friends").empty());
    EXPECT_TRUE(model.rCreationEffects("friends").empty());
    EXPECT_TRUE(model.rGMMEffects("friends").empty());
    // "GMM" was among the refused types, so the flag must depend on an accepted type.
    EXPECT_FALSE(model.gmmModel());
    // The model stays usable after a rejection.
    EffectInfo* recip = model.addEffect("friends", "recip", "eval", 1.0, 0.0, "", "", "");
    EXPECT_EQ(model.rEvaluationEffects("friends"), (EffectList{density, recip}));
}

// Addresses that come back from R are tested against the model that made
// them: a description of another model, or one that is no description at
// all, is not owned.
TEST(ModelTest, OwnsEffectKnowsExactlyItsOwnDescriptions)
{
    Model model;
    Model other;
    EXPECT_FALSE(model.ownsEffect(nullptr));
    EffectInfo* density = model.addEffect("friends", "density", "eval", 1.0, 0.0, "", "", "");
    EffectInfo* interaction =
        model.addInteractionEffect("friends", "unspInt", "eval", 0.0, density, density, nullptr);
    // This description has the same field values as density, and so has the local one below.
    // Ownership therefore has to go by address and not by content.
    EffectInfo* foreign = other.addEffect("friends", "density", "eval", 1.0, 0.0, "", "", "");
    EffectInfo local("friends", "density", "eval", 1.0, 0.0, "", "", "");
    EXPECT_TRUE(model.ownsEffect(density));
    EXPECT_TRUE(model.ownsEffect(interaction));
    EXPECT_FALSE(model.ownsEffect(foreign));
    EXPECT_FALSE(model.ownsEffect(&local));
    EXPECT_FALSE(model.ownsEffect(nullptr));
    EXPECT_TRUE(other.ownsEffect(foreign));
    EXPECT_FALSE(other.ownsEffect(density));

    // A rejected type still leaves the description with the model.
    EXPECT_THROW(model.addEffect("friends", "recip", "Eval", 1.0, 0.0, "", "", ""),
        std::invalid_argument);
    // The refused call must not cost the Model the descriptions it already had.
    EXPECT_TRUE(model.ownsEffect(density));
    EXPECT_TRUE(model.ownsEffect(interaction));
}

TEST_F(ModelRatesTest, BasicRatesReadOneUnlessStored)
{
    EXPECT_DOUBLE_EQ(lmodel.basicRateParameter(&lfriends, 0), 1.0);
    EXPECT_DOUBLE_EQ(lmodel.basicRateParameter(&lfriends, 1), 1.0);
    // Without a stored rate the period is not looked at.
    EXPECT_DOUBLE_EQ(lmodel.basicRateParameter(&lfriends, 99), 1.0);
    // Reading for a null variable gives the default, whereas storing for one throws, as the next
    // test shows.
    EXPECT_DOUBLE_EQ(lmodel.basicRateParameter(nullptr, 0), 1.0);

    lmodel.basicRateParameter(&lfriends, 0, 2.5);
    EXPECT_DOUBLE_EQ(lmodel.basicRateParameter(&lfriends, 0), 2.5);
    // Storing period 0 leaves the variable's other period at 1.0, and variables without a stored
    // rate still read the default.
    EXPECT_DOUBLE_EQ(lmodel.basicRateParameter(&lfriends, 1), 1.0);
    EXPECT_DOUBLE_EQ(lmodel.basicRateParameter(&lsmoke, 0), 1.0);

    lmodel.basicRateParameter(&lsmoke, 1, 7.0);
    // This variable has five observations and so four periods; 3 is the last valid one.
    lmodel.basicRateParameter(&ladvice, 3, 0.25);
    lmodel.basicRateParameter(&lfriends, 0, 3.5);
    EXPECT_DOUBLE_EQ(lmodel.basicRateParameter(&lfriends, 0), 3.5);
    EXPECT_DOUBLE_EQ(lmodel.basicRateParameter(&lsmoke, 0), 1.0);
    EXPECT_DOUBLE_EQ(lmodel.basicRateParameter(&lsmoke, 1), 7.0);
    for (int period = 0; period < 3; period++)
    {
        EXPECT_DOUBLE_EQ(lmodel.basicRateParameter(&ladvice, period), 1.0);
    }
    EXPECT_DOUBLE_EQ(lmodel.basicRateParameter(&ladvice, 3), 0.25);
}

TEST_F(ModelRatesTest, BasicRatePeriodsOutsideTheGroupAreRejected)
{
    const std::string op = "Model::basicRateParameter";
    // A first store with a bad period creates nothing.
    for (int period : {-1, 2, 3})
    {
        // Three observations give two periods, so 2 is the first period past the end, and the
        // message names the range [0,2).
        expectOutOfRange([&] { lmodel.basicRateParameter(&lfriends, period, 5.0); },
            periodError(op, period, 2));
    }
    // Reading period 7 succeeds only while the variable has no stored rate. The refused stores
    // therefore left no entry behind.
    EXPECT_DOUBLE_EQ(lmodel.basicRateParameter(&lfriends, 7), 1.0);

    // With a rate stored, reads are checked as well: period 1000 would have read 1.0 before this
    // line and throws after it.
    lmodel.basicRateParameter(&lfriends, 1, 5.0);
    for (int period : {-1, 2, 1000})
    {
        expectOutOfRange([&] { lmodel.basicRateParameter(&lfriends, period, 6.0); },
            periodError(op, period, 2));
        expectOutOfRange([&] { lmodel.basicRateParameter(&lfriends, period); },
            periodError(op, period, 2));
    }
    // The refused stores of 6.0 changed neither period.
    EXPECT_DOUBLE_EQ(lmodel.basicRateParameter(&lfriends, 0), 1.0);
    EXPECT_DOUBLE_EQ(lmodel.basicRateParameter(&lfriends, 1), 5.0);

    // One observation: the variable has no period at all.
    OneModeNetworkLongitudinalData single(3, "single", &lactors, 1);
    // With 1 - 1 = 0 periods even period 0 is refused, and the message shows the empty range
    // [0,0).
    expectOutOfRange([&] { lmodel.basicRateParameter(&single, 0, 1.0); },
        periodError(op, 0, 0));
    // A null variable is refused with invalid_argument, a different type from the range error,
    // although the period is 0.
    EXPECT_THROW(lmodel.basicRateParameter(nullptr, 0, 1.0), std::invalid_argument);
}

TEST_F(ModelRatesTest, SettingRatesReadOneUnlessStored)
{
    for (const char* setting : {"universal", "primary", "school"})
    {
        EXPECT_DOUBLE_EQ(lmodel.settingRateParameter(&lfriends, setting, 0), 1.0);
        EXPECT_DOUBLE_EQ(lmodel.settingRateParameter(&lfriends, setting, 1), 1.0);
    }
    // Two variables share the name "primary", and one variable has two settings. The reads below
    // are right only if a rate is found by variable, setting and period together.
    lmodel.settingRateParameter(&lfriends, "primary", 1, 3.0);
    lmodel.settingRateParameter(&ladvice, "primary", 0, 4.0);
    lmodel.settingRateParameter(&lfriends, "universal", 0, 0.5);
    EXPECT_DOUBLE_EQ(lmodel.settingRateParameter(&lfriends, "primary", 0), 1.0);
    EXPECT_DOUBLE_EQ(lmodel.settingRateParameter(&lfriends, "primary", 1), 3.0);
    EXPECT_DOUBLE_EQ(lmodel.settingRateParameter(&lfriends, "universal", 0), 0.5);
    EXPECT_DOUBLE_EQ(lmodel.settingRateParameter(&lfriends, "universal", 1), 1.0);
    // A setting never stored for a variable with stored settings reads 1.0.
    EXPECT_DOUBLE_EQ(lmodel.settingRateParameter(&lfriends, "school", 1), 1.0);
    EXPECT_DOUBLE_EQ(lmodel.settingRateParameter(&ladvice, "primary", 0), 4.0);
    EXPECT_DOUBLE_EQ(lmodel.settingRateParameter(&ladvice, "primary", 3), 1.0);
    // Setting rates and basic rates are separate stores.
    EXPECT_DOUBLE_EQ(lmodel.basicRateParameter(&lfriends, 1), 1.0);
    lmodel.basicRateParameter(&lfriends, 1, 9.0);
    EXPECT_DOUBLE_EQ(lmodel.settingRateParameter(&lfriends, "primary", 1), 3.0);
}

TEST_F(ModelRatesTest, SettingRatePeriodsOutsideTheGroupAreRejected)
{
    const std::string op = "Model::settingRateParameter";
    for (int period : {-1, 2})
    {
        // A first store with a bad period is refused in the same way as for basic rates, under its
        // own operation name.
        expectOutOfRange([&] { lmodel.settingRateParameter(&lfriends, "primary", period, 2.0); },
            periodError(op, period, 2));
    }
    lmodel.settingRateParameter(&lfriends, "primary", 0, 2.0);
    for (int period : {-1, 2, 50})
    {
        expectOutOfRange([&] { lmodel.settingRateParameter(&lfriends, "primary", period, 2.0); },
            periodError(op, period, 2));
        // Now that "primary" has a stored rate, reading it outside the two periods throws too.
        expectOutOfRange([&] { lmodel.settingRateParameter(&lfriends, "primary", period); },
            periodError(op, period, 2));
    }
    EXPECT_DOUBLE_EQ(lmodel.settingRateParameter(&lfriends, "primary", 0), 2.0);
    EXPECT_DOUBLE_EQ(lmodel.settingRateParameter(&lfriends, "primary", 1), 1.0);
    EXPECT_THROW(lmodel.settingRateParameter(nullptr, "primary", 0, 1.0), std::invalid_argument);
}

TEST_F(ModelRatesTest, TargetsReadOneWithoutStoreAndZeroWhereUnset)
{
    // Targets are whole numbers kept per group. A group with none stored reads 1, and so does a
    // null group.
    EXPECT_EQ(lmodel.targetChange(&lgroup, 0), 1);
    EXPECT_EQ(lmodel.targetChange(&lgroup, 1), 1);
    EXPECT_EQ(lmodel.targetChange(nullptr, 0), 1);

    lmodel.targetChange(&lgroup, 1, 7);
    // Storing period 1 gives the group entries for both periods, and the unset one reads 0. Period
    // 0 thus changes from 1 to 0, unlike rates, where an unset period beside a stored one still
    // reads 1.0.
    EXPECT_EQ(lmodel.targetChange(&lgroup, 0), 0);
    EXPECT_EQ(lmodel.targetChange(&lgroup, 1), 7);
    // The other group has nothing stored yet, so it still reads 1 and not 0.
    EXPECT_EQ(lmodel.targetChange(&lbigGroup, 0), 1);

    lmodel.targetChange(&lbigGroup, 3, 12);
    lmodel.targetChange(&lgroup, 1, 4);
    EXPECT_EQ(lmodel.targetChange(&lgroup, 1), 4);
    EXPECT_EQ(lmodel.targetChange(&lbigGroup, 2), 0);
    EXPECT_EQ(lmodel.targetChange(&lbigGroup, 3), 12);
}

TEST_F(ModelRatesTest, TargetPeriodsOutsideTheGroupAreRejected)
{
    const std::string op = "Model::targetChange";
    expectOutOfRange([&] { lmodel.targetChange(&lgroup, 2, 3); }, periodError(op, 2, 2));
    // Reading 1 shows that the refused store created no entries; had it done so, period 0 would
    // read 0.
    EXPECT_EQ(lmodel.targetChange(&lgroup, 0), 1);

    lmodel.targetChange(&lgroup, 0, 3);
    for (int period : {-1, 2, 4})
    {
        expectOutOfRange([&] { lmodel.targetChange(&lgroup, period, 5); },
            periodError(op, period, 2));
        expectOutOfRange([&] { lmodel.targetChange(&lgroup, period); },
            periodError(op, period, 2));
    }
    // The refused stores of 5 left both entries alone: period 0 keeps its 3, and period 1 was
    // never set and reads 0.
    EXPECT_EQ(lmodel.targetChange(&lgroup, 0), 3);
    EXPECT_EQ(lmodel.targetChange(&lgroup, 1), 0);
    EXPECT_THROW(lmodel.targetChange(nullptr, 0, 1), std::invalid_argument);
}

TEST(ModelScaleTest, ScaleParametersStartAtOneAndAreBoundedByThePeriodCount)
{
    Model model;
    // The period count has to be set first, because it bounds both reads and stores. The Model
    // named empty at the end has a count of zero and refuses even period 0.
    model.numberOfPeriods(3);
    // Nothing stored yet: every period reads the neutral value.
    EXPECT_DOUBLE_EQ(model.basicScaleParameter(0), 1.0);

    // Storing the last period first leaves the lower ones at 1.0, so the periods need not be set
    // in order.
    model.basicScaleParameter(2, 0.5);
    EXPECT_DOUBLE_EQ(model.basicScaleParameter(0), 1.0);
    EXPECT_DOUBLE_EQ(model.basicScaleParameter(1), 1.0);
    EXPECT_DOUBLE_EQ(model.basicScaleParameter(2), 0.5);

    const std::string message = "Array basicScaleParameter out of bounds\n";
    for (int period : {3, 4, -1})
    {
        SCOPED_TRACE(period);
        // A bad period is reported here as an R error and not as a C++ exception, so catchRError
        // turns it into a result with a flag and a message. The text names no period and ends with
        // a newline, so it is the same for all three periods.
        auto stored = testsupport::catchRError([&] { model.basicScaleParameter(period, 9.0); });
        EXPECT_TRUE(stored.raised);
        EXPECT_EQ(stored.message, message);
        auto read = testsupport::catchRError([&] { model.basicScaleParameter(period); });
        EXPECT_TRUE(read.raised);
        EXPECT_EQ(read.message, message);
    }
    EXPECT_DOUBLE_EQ(model.basicScaleParameter(2), 0.5);

    // A later, larger period count reaches further entries, at 1.0 until set.
    model.numberOfPeriods(5);
    EXPECT_DOUBLE_EQ(model.basicScaleParameter(4), 1.0);
    model.basicScaleParameter(4, 2.0);
    EXPECT_DOUBLE_EQ(model.basicScaleParameter(3), 1.0);
    EXPECT_DOUBLE_EQ(model.basicScaleParameter(4), 2.0);
    // Raising the period count must not reset what was stored under the smaller one.
    EXPECT_DOUBLE_EQ(model.basicScaleParameter(2), 0.5);

    // A smaller one bounds the periods again.
    model.numberOfPeriods(2);
    // A value was stored for period 2, yet with a count of 2 only periods 0 and 1 can be read.
    EXPECT_TRUE(testsupport::catchRError([&] { model.basicScaleParameter(2); }).raised);
    EXPECT_DOUBLE_EQ(model.basicScaleParameter(1), 1.0);

    Model empty;
    EXPECT_TRUE(testsupport::catchRError([&] { empty.basicScaleParameter(0, 1.0); }).raised);
    EXPECT_TRUE(testsupport::catchRError([&] { empty.basicScaleParameter(0); }).raised);
}

TEST(ModelChainStoreTest, DestructorDeletesEveryStoredChainOnce)
{
    // The map is declared outside the inner scope because the chains write to it while the Model
    // is being destroyed.
    std::map<int, int> deletions;
    {
        Model model;
        model.setupChainStore(3);
        // rChainStore returns the list itself, so pushing into it hands over this very chain and
        // not a copy. From then on the Model has to delete it.
        model.rChainStore(0).push_back(new CountingChain(deletions, 1));
        model.rChainStore(0).push_back(new CountingChain(deletions, 2));
        model.rChainStore(2).push_back(new CountingChain(deletions, 3));
        EXPECT_EQ(model.rChainStore(0).size(), 2u);
        EXPECT_TRUE(model.rChainStore(1).empty());
        EXPECT_TRUE(deletions.empty());
    }
    // Each id must show a count of 1: a chain that was not deleted would be absent, and one
    // deleted twice would show 2.
    EXPECT_EQ(deletions, (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}}));
}

TEST(ModelChainStoreTest, ResizingKeepsEarlierListsAndDeletesDroppedOnes)
{
    std::map<int, int> deletions;
    {
        Model model;
        model.setupChainStore(2);
        CountingChain* kept = new CountingChain(deletions, 1);
        model.rChainStore(0).push_back(kept);
        model.rChainStore(1).push_back(new CountingChain(deletions, 2));

        model.setupChainStore(4);
        // Comparing pointers shows that growing from two lists to four kept the same chain instead
        // of replacing it with a copy.
        EXPECT_EQ(model.rChainStore(0), (std::vector<Chain*>{kept}));
        EXPECT_EQ(model.rChainStore(1).size(), 1u);
        EXPECT_TRUE(model.rChainStore(3).empty());

        model.setupChainStore(1);
        // Shrinking to one list deletes the chain of period 1 at once, without waiting for the
        // Model to go. Chain 1 is in the list that stays, so it has no count yet.
        EXPECT_EQ(deletions, (std::map<int, int>{{2, 1}}));
        EXPECT_EQ(model.rChainStore(0), (std::vector<Chain*>{kept}));
        // The bound follows the number of lists, now one. The period count was never set on this
        // Model and plays no part.
        expectOutOfRange([&] { model.rChainStore(1); }, periodError("Model::rChainStore", 1, 1));
        expectOutOfRange([&] { model.rChainStore(-1); },
            periodError("Model::rChainStore", -1, 1));
    }
    // Chain 1 is deleted with the Model. Chain 2 went earlier and must not be counted again.
    EXPECT_EQ(deletions, (std::map<int, int>{{1, 1}, {2, 1}}));

    Model fresh;
    // Without a set-up there are no lists, so even period 0 is refused, with the range [0,0).
    expectOutOfRange([&] { fresh.rChainStore(0); }, periodError("Model::rChainStore", 0, 0));
}
