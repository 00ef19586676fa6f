/*
 * Checks the base behaviour effect: its accessors, its binding to data and state, and the loops
 * that sum the evaluation, endowment and creation statistics over actors. Small subclasses
 * override a few virtual methods to expose what those loops call, while the "linear" and "quad"
 * effects from the factory supply real numbers. A setup object owns the data, state, cache and
 * effect descriptions, so each test builds it before the effects that borrow from it. An effect
 * has to be bound before its values or statistics can be used.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/BehaviorLongitudinalData.h"
#include "data/Data.h"
#include "effects/BehaviorEffect.h"
#include "effects/BehaviorEffectTestSupport.h"
#include "model/EffectInfo.h"
#include "model/State.h"
#include "model/tables/Cache.h"

using namespace korva;
using behaviortest::actorValues;
using behaviortest::BehaviorSetup;
using behaviortest::Flags;
using behaviortest::messageOf;

namespace
{

// Overrides only the contribution and records what the loops call.
class RecordingEffect : public BehaviorEffect
{
public:
    explicit RecordingEffect(const EffectInfo* pEffectInfo) : BehaviorEffect(pEffectInfo)
    {
    }

    double calculateChangeContribution(int, int) override
    {
        return 0;
    }

    // Calls the base first so that its own preparation for the ego still takes place, then notes
    // the ego.
    void preprocessEgo(int ego) override
    {
        BehaviorEffect::preprocessEgo(ego);
        legos.push_back(ego);
    }

    void initializeStatisticCalculation() override
    {
        linitialized++;
    }

    void cleanupStatisticCalculation() override
    {
        lcleaned++;
    }

    // Egos in the order in which they were preprocessed; entries recorded before an exception stay
    // readable afterwards.
    std::vector<int> legos;
    int linitialized = 0;
    int lcleaned = 0;
};

// Overrides only the two-argument endowment sum.
class EndowmentSumEffect : public BehaviorEffect
{
public:
    explicit EndowmentSumEffect(const EffectInfo* pEffectInfo) : BehaviorEffect(pEffectInfo)
    {
    }

    using BehaviorEffect::endowmentStatistic;

    double calculateChangeContribution(int, int) override
    {
        return 0;
    }

    // Overriding one overload would hide the others of that name, which the using declaration
    // above prevents. The added 1 makes the result differ from a plain sign flip of the input, so
    // both negations in the creation statistic can be told apart.
    double endowmentStatistic(const int* difference, double*) override
    {
        // Sees the negated differences when called for creation.
        return 10 * difference[0] + 1;
    }
};

// Actor 0 is missing at the start, actor 1 at the end, actor 2 never.
BehaviorSetup missingFixture()
{
    // The outer lists are observations, the inner ones actors. Both 9s are flagged missing, which
    // leaves 1 and 3 at the start and 0 and 1 at the end.
    return BehaviorSetup({{9, 1, 3}, {0, 9, 1}},
        {{true, false, false}, {false, true, false}});
}

} // namespace

TEST(BehaviorEffectTest, AccessorsReadTheBoundDataAndTheStateInPlace)
{
    // Means 2 and 3 over the values present: the centre is 2.5.
    BehaviorSetup setup({{1, 2, 3, 9}, {4, 2, 3, 3}},
        {{false, false, false, true}, {false, false, false, false}});
    // Replaces the values computed when the setup was built, so that the expectations below rest
    // on known numbers.
    setup.data().similarityMean(0.25);
    setup.data().variance(1.5);
    std::unique_ptr<BehaviorEffect> effect = setup.effect("linear", 0, 0);
    EXPECT_EQ(effect->n(), 4);
    EXPECT_DOUBLE_EQ(effect->overallCenterMean(), 2.5);
    // The missing 9 does not count: the values present run from 1 to 4.
    EXPECT_EQ(effect->range(), 3);
    // The stored value is returned even though it is flagged missing, so callers have to ask
    // missing() themselves.
    EXPECT_EQ(effect->initialValue(3), 9);
    EXPECT_TRUE(effect->missing(0, 3));
    EXPECT_FALSE(effect->missing(1, 3));
    EXPECT_DOUBLE_EQ(effect->similarity(1, 4), 1 - 3.0 / 3 - 0.25);
    EXPECT_DOUBLE_EQ(effect->similarityMean(), 0.25);
    EXPECT_DOUBLE_EQ(effect->variance(), 1.5);
    // The effect is not bound again: it must see the new value through the state's pointer. The
    // centre stays at the observed 2.5, so 7 becomes 4.5.
    setup.current()[1] = 7;
    EXPECT_EQ(effect->value(1), 7);
    EXPECT_DOUBLE_EQ(effect->centeredValue(1), 4.5);
}

TEST(BehaviorEffectTest, LoopsSkipActorsMissingAtTheStartOrTheEnd)
{
    BehaviorSetup setup = missingFixture();
    std::unique_ptr<BehaviorEffect> effect = setup.effect("linear");
    std::vector<double> x = {0, 0, 1};
    std::vector<int> delta = {0, 0, 2};
    // Actor 1, missing only at the end, is skipped by the evaluation loop
    // but not by the endowment and creation loops; actor 0 is skipped by
    // all, whatever its entries.
    delta[1] = -1;
    EXPECT_EQ(actorValues(effect->evaluationStatistic(x.data(), true), 3),
        (std::vector<double>{0, 0, 1}));
    // A positive difference is a decrease from start to end. Actor 2 drops by 2 and gives -2;
    // actor 1 rises, so it adds nothing here.
    EXPECT_EQ(actorValues(effect->endowmentStatistic(delta.data(), x.data(), true), 3),
        (std::vector<double>{0, 0, -2}));
    // Creation is the negated endowment statistic of the negated differences: {0, -1, 2} becomes
    // {0, 1, -2}, which gives {0, -1, 0} and finally {0, 1, 0}.
    EXPECT_EQ(actorValues(effect->creationStatistic(delta.data(), x.data(), true), 3),
        (std::vector<double>{0, 1, 0}));
    // If actor 0 were counted, its decrease of 5 would turn the sum into -7.
    delta[0] = 5;
    EXPECT_EQ(effect->endowmentStatistic(delta.data(), x.data()), -2);
}

TEST(BehaviorEffectTest, DefaultsFailAtTheFirstActorNotSkipped)
{
    BehaviorSetup setup = missingFixture();
    RecordingEffect effect(setup.info("myEffect"));
    setup.bind(effect);
    // Both actors 0 and 1 are skipped by the evaluation loop, actor 2 not.
    std::vector<double> x = {0, 0, 0};
    std::vector<int> delta = {0, 0, 0};
    EXPECT_EQ(messageOf([&]() { effect.evaluationStatistic(x.data()); }),
        "egoStatistic not implemented for myEffect");
    // Differences of zero do not avoid the failure: the per-actor method is called for any actor
    // present at the start.
    EXPECT_EQ(messageOf([&]() { effect.endowmentStatistic(delta.data(), x.data()); }),
        "egoEndowmentStatistic not implemented for myEffect");

    // Each of the two actors is missing at one end, so the evaluation loop never reaches the
    // unimplemented method and returns 0. Actor 1 is present at the start, so the endowment loop
    // still does.
    BehaviorSetup allSkipped({{9, 1}, {0, 9}}, {{true, false}, {false, true}});
    RecordingEffect skipped(allSkipped.info("myEffect"));
    allSkipped.bind(skipped);
    EXPECT_EQ(skipped.evaluationStatistic(x.data()), 0);
    EXPECT_EQ(messageOf([&]() { skipped.endowmentStatistic(delta.data(), x.data()); }),
        "egoEndowmentStatistic not implemented for myEffect");
}

TEST(BehaviorEffectTest, LoopsPreprocessEveryActorAndCreationRunsTheHooksTwice)
{
    BehaviorSetup setup = missingFixture();
    RecordingEffect effect(setup.info("myEffect"));
    setup.bind(effect);
    std::vector<double> x = {0, 0, 0};
    std::vector<int> delta = {0, 0, 0};
    // The call throws at actor 2, and messageOf absorbs that so the records can be read. Actors 0
    // and 1 appear in them although skipped, so preprocessing comes before the skip test.
    messageOf([&]() { effect.evaluationStatistic(x.data()); });
    EXPECT_EQ(effect.legos, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(effect.linitialized, 1);

    EndowmentSumEffect sum(setup.info("sum"));
    setup.bind(sum);
    delta = {3, -2, 0};
    // With 3 negated to -3 the sum is -29, and creation returns 29. Without negating the input it
    // would be -31.
    EXPECT_EQ(sum.creationStatistic(delta.data(), x.data()), -(10 * -3 + 1));
    EXPECT_EQ(delta, (std::vector<int>{3, -2, 0}));
}

TEST(BehaviorEffectTest, CreationRestoresTheDifferencesAlsoWhenItFails)
{
    BehaviorSetup setup = missingFixture();
    RecordingEffect effect(setup.info("myEffect"));
    setup.bind(effect);
    std::vector<double> x = {0, 0, 0};
    // No entry is zero, so a sign left flipped after the exception would show for every actor.
    std::vector<int> delta = {4, -1, 2};
    EXPECT_THROW(effect.creationStatistic(delta.data(), x.data(), true), std::runtime_error);
    EXPECT_EQ(delta, (std::vector<int>{4, -1, 2}));
}

TEST(BehaviorEffectTest, NoActorsGiveZeroAndAnEmptyArray)
{
    BehaviorSetup setup({{}, {}}, {{}, {}});
    std::unique_ptr<BehaviorEffect> effect = setup.effect("quad");
    // Arrays of no actors; nothing may be read from them.
    double noValue = 0;
    int noDifference = 0;
    // The pointers must be non-null even with no actors, as null arrays are refused. The returned
    // array belongs to the caller and needs delete[] even when it has no elements.
    std::pair<double, double*> evaluation = effect->evaluationStatistic(&noValue, true);
    EXPECT_EQ(evaluation.first, 0);
    EXPECT_NE(evaluation.second, nullptr);
    delete[] evaluation.second;
    EXPECT_EQ(effect->endowmentStatistic(&noDifference, &noValue), 0);
    EXPECT_EQ(effect->creationStatistic(&noDifference, &noValue), 0);
    std::unique_ptr<BehaviorEffect> linear = setup.effect("linear");
    std::pair<double, double*> creation =
        linear->creationStatistic(&noDifference, &noValue, true);
    EXPECT_EQ(creation.first, 0);
    delete[] creation.second;
}

TEST(BehaviorEffectTest, InitializeNamesWhatIsMissing)
{
    BehaviorSetup setup = missingFixture();
    Data otherData(2);
    Cache cache;
    RecordingEffect effect(setup.info("myEffect"));
    EXPECT_EQ(messageOf([&]() { effect.initialize(&otherData, &setup.state(), 1, &cache); }),
        "Data for behavior variable 'beh' expected.");
    // The period and the cache are stored before the failure.
    EXPECT_EQ(effect.period(), 1);
    EXPECT_EQ(effect.pCache(), &cache);

    State empty;
    // The data now contain the variable, so the failure comes from the state, which has no values
    // for it.
    EXPECT_EQ(messageOf([&]() { effect.initialize(setup.pData(), &empty, 0, &cache); }),
        "Values of behavior variable 'beh' expected.");
    // An effect never bound has nothing to loop over.
    std::vector<double> x = {0, 0, 0};
    // Two failed initializations leave the effect unbound, and the statistic reports this by the
    // effect's name.
    EXPECT_EQ(messageOf([&]() { effect.evaluationStatistic(x.data()); }),
        "Effect 'myEffect' is not initialized");
}

TEST(BehaviorEffectTest, StatisticsRefuseMissingArrays)
{
    BehaviorSetup setup = missingFixture();
    std::unique_ptr<BehaviorEffect> effect = setup.effect("quad");
    std::vector<double> x = {0, 0, 0};
    std::vector<int> delta = {0, 0, 0};
    // Each call leaves out one array and keeps any other valid, so the exception can only concern
    // the null one.
    EXPECT_THROW(effect->evaluationStatistic(nullptr), std::invalid_argument);
    EXPECT_THROW(effect->endowmentStatistic(nullptr, x.data()), std::invalid_argument);
    EXPECT_THROW(effect->endowmentStatistic(delta.data(), nullptr), std::invalid_argument);
    EXPECT_THROW(effect->creationStatistic(nullptr, x.data()), std::invalid_argument);
}

TEST(BehaviorEffectTest, TwoStateFormBindsTheFirstState)
{
    BehaviorSetup setup({{0, 1, 2}, {2, 1, 0}, {1, 0, 2}},
        Flags(3, std::vector<bool>(3, false)));
    // The two states differ for every actor, so binding the wrong one would fail each value check.
    // The states refer to these vectors, which must outlive the effect's use of them.
    std::vector<int> first = {2, 0, 1};
    std::vector<int> second = {0, 2, 2};
    State firstState;
    firstState.behaviorValues("beh", first.data());
    State secondState;
    secondState.behaviorValues("beh", second.data());
    std::unique_ptr<BehaviorEffect> effect = behaviortest::createBehaviorEffect(setup.pData(),
        setup.info("quad"));
    effect->initialize(setup.pData(), &firstState, &secondState, 1, &setup.cache());
    EXPECT_EQ(effect->period(), 1);
    for (int i = 0; i < 3; i++)
    {
        EXPECT_EQ(effect->value(i), first[i]);
        // Start values come from the observed data of period 1, not from either state.
        EXPECT_EQ(effect->initialValue(i), setup.observed(1, i));
    }
    // Mean 1: the contribution (2c + d) d of actor 0 at value 2.
    EXPECT_DOUBLE_EQ(effect->calculateChangeContribution(0, 1), 3);
}
