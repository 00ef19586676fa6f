/*
 * Tests how a generic network effect binds and evaluates its alter functions, and what functions
 * built from other functions return. A small fixture holds two states whose networks share a name
 * but differ in ties, so a value shows which network was read. Control runs in a fixed order:
 * initialize binds to data, states, period and cache, then the cache and the function are moved to
 * an ego, and then alters are read. The combinator tests build trees of probes reporting to a log,
 * which shows the calls made and whether a tree is deleted with its owner.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ActorSet.h"
#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "effects/generic/GenericEffectTestSupport.h"
#include "effects/generic/AbsDiffFunction.h"
#include "effects/generic/ConditionalFunction.h"
#include "effects/generic/ConstantFunction.h"
#include "effects/generic/DifferenceFunction.h"
#include "effects/generic/EgoFunction.h"
#include "effects/generic/GenericNetworkEffect.h"
#include "effects/generic/IntLogFunction.h"
#include "effects/generic/IntSqrtFunction.h"
#include "effects/generic/NetworkAlterFunction.h"
#include "effects/generic/OneModeNetworkAlterFunction.h"
#include "effects/generic/ProductFunction.h"
#include "effects/generic/ReciprocalFunction.h"
#include "effects/generic/SumFunction.h"
#include "model/EffectInfo.h"
#include "model/State.h"
#include "model/tables/Cache.h"
#include "network/Network.h"
#include "network/OneModeNetwork.h"

using namespace korva;
using generictest::errorOf;
using generictest::ProbeFunction;
using generictest::ProbeLog;
using generictest::ProbePredicate;

namespace
{

// The value of the tie ego -> alter in the bound network.
class TieProbe : public NetworkAlterFunction
{
public:
    TieProbe(std::string name, bool useSecondState) :
        NetworkAlterFunction(std::move(name), useSecondState)
    {
    }

    // The call names the alter alone; the ego is the one the cache was last moved to, so prepare()
    // must come before a read.
    double value(int alter) const override
    {
        return pNetworkCache()->outTieValue(alter);
    }

    bool tieExists(int alter, bool out) const
    {
        return out ? outTieExists(alter) : inTieExists(alter);
    }
};

class OneModeProbe : public OneModeNetworkAlterFunction
{
public:
    explicit OneModeProbe(std::string name) : OneModeNetworkAlterFunction(std::move(name))
    {
    }

    double value(int) const override
    {
        return 0;
    }
};

// The variable "net" on four actors with two states that hold different
// networks under its name, the first state also holding "small" on three
// actors; a two-mode variable "visits" from the actors to two events.
class TwoStates
{
public:
    TwoStates() :
        ldata(2), lfirst(4, false), lsecond(4, false), lsmall(3, false), lvisits(4, 2),
        linfo("net", "generic", "eval", 1, 0, "", "", "")
    {
        ActorSet* pActors = ldata.createActorSet("actors", 4);
        lpNetworkData = ldata.createOneModeNetworkData("net", pActors);
        ldata.createNetworkData("visits", pActors, ldata.createActorSet("events", 2));
        lfirst.setTieValue(0, 1, 1);
        lfirst.setTieValue(0, 2, 1);
        // The one tie not sent by actor 0: it gives actor 0 an in-tie and lets a statistic over
        // all senders differ from a sum over ego 0.
        lfirst.setTieValue(3, 0, 1);
        // Value 2 and not 1, so a read from this network shows in the value as well as in which
        // ties exist.
        lsecond.setTieValue(0, 2, 2);
        lsecond.setTieValue(0, 3, 1);
        // The states receive the addresses of the fixture's own networks, so effects and functions
        // bound through them must not be used after the fixture is gone.
        lfirstState.pNetwork("net", &lfirst);
        lfirstState.pNetwork("small", &lsmall);
        lfirstState.pNetwork("visits", &lvisits);
        lsecondState.pNetwork("net", &lsecond);
    }

    // The new effect takes over pFunction and deletes it at its end. It is given the address of
    // linfo, so it must not be used after the fixture is gone.
    std::unique_ptr<GenericNetworkEffect> effect(AlterFunction* pFunction)
    {
        return std::unique_ptr<GenericNetworkEffect>(new GenericNetworkEffect(&linfo, pFunction));
    }

    void bind(NetworkEffect& rEffect)
    {
        rEffect.initialize(&ldata, &lfirstState, 0, &lcache);
    }

    void bindBoth(NetworkEffect& rEffect)
    {
        rEffect.initialize(&ldata, &lfirstState, &lsecondState, 0, &lcache);
    }

    // Runs the five-argument form first in either case. Without the flag the four-argument form
    // follows, so the later binding, to the first state alone, is the one that stands.
    void bind(AlterFunction& rFunction, bool second = false)
    {
        rFunction.initialize(&ldata, &lfirstState, &lsecondState, 0, &lcache);
        if (!second)
            rFunction.initialize(&ldata, &lfirstState, 0, &lcache);
    }

    // The cache moves to the ego before the preprocessing, so that whatever the effect reads from
    // it while preprocessing already belongs to that ego.
    void prepare(NetworkEffect& rEffect, int ego)
    {
        lcache.initialize(ego);
        rEffect.preprocessEgo(ego);
    }

    void prepare(AlterFunction& rFunction, int ego)
    {
        lcache.initialize(ego);
        rFunction.preprocessEgo(ego);
    }

    const Data* pData() const
    {
        return &ldata;
    }

    NetworkLongitudinalData& networkData()
    {
        return *lpNetworkData;
    }

    OneModeNetwork& first()
    {
        return lfirst;
    }

    State& firstState()
    {
        return lfirstState;
    }

    Cache& cache()
    {
        return lcache;
    }

private:
    Data ldata;
    NetworkLongitudinalData* lpNetworkData;
    OneModeNetwork lfirst;
    OneModeNetwork lsecond;
    OneModeNetwork lsmall;
    Network lvisits;
    State lfirstState;
    State lsecondState;
    Cache lcache;
    EffectInfo linfo;
};

} // namespace

// Built with one function, the function gives contribution and statistic and
// is reached once per call; built with two, each gives its own.
TEST(GenericNetworkEffectTest, FunctionsAreReachedOnceAndGiveContributionAndStatistic)
{
    TwoStates setup;
    EffectInfo info("net", "generic", "eval", 1, 0, "", "", "");
    for (bool two : {false, true})
    {
        SCOPED_TRACE(two ? "two functions" : "one function");
        ProbeLog log;
        // The values are indexed by alter, so reading alter 2 gives 3. This function supplies the
        // statistic in both rounds and the contribution only when it is alone.
        AlterFunction* pFunction = new ProbeFunction(log, {0.5, 2, 3, 7});
        std::unique_ptr<GenericNetworkEffect> effect(two ?
            new GenericNetworkEffect(&info, new ProbeFunction(log, {1, 1, 1, 1}), pFunction) :
            new GenericNetworkEffect(&info, pFunction));
        const int functions = two ? 2 : 1;
        setup.bind(*effect);
        EXPECT_EQ(log.fourArgumentInitializations, functions);
        setup.bindBoth(*effect);
        // Binding to two states raises both counts: with two functions the four-argument count
        // goes from 2 to 4 while the five-argument count becomes 2.
        EXPECT_EQ(log.fourArgumentInitializations, 2 * functions);
        EXPECT_EQ(log.fiveArgumentInitializations, functions);
        setup.prepare(*effect, 0);
        EXPECT_EQ(log.preprocessed, functions);
        EXPECT_EQ(effect->calculateContribution(2), two ? 1 : 3);
        EXPECT_EQ(effect->tieStatistic(2), 3);
        // Ties 0 -> 1, 0 -> 2 and 3 -> 0 of the first network.
        EXPECT_EQ(effect->evaluationStatistic(), 2 + 3 + 0.5);
        effect.reset();
        EXPECT_EQ(log.live, 0);
    }
}

TEST(GenericNetworkEffectTest, NullFunctionIsRefusedAndTheOtherDeleted)
{
    ProbeLog log;
    EffectInfo info("net", "generic", "eval", 1, 0, "", "", "");
    // The constructor owns what it is passed even when it throws: the caller has no pointer left
    // to the other function, so a live count above 0 would mean a leak.
    EXPECT_THROW(GenericNetworkEffect(&info, nullptr, new ProbeFunction(log, {})),
        std::invalid_argument);
    EXPECT_THROW(GenericNetworkEffect(&info, new ProbeFunction(log, {}), nullptr),
        std::invalid_argument);
    EXPECT_EQ(log.live, 0);
}

// The function with the second-state flag reads the other state's network;
// the effect and its statistic loop keep to the first.
TEST(GenericNetworkEffectTest, SecondStateFlagBindsTheFunctionToTheOtherNetwork)
{
    TwoStates setup;
    for (bool second : {true, false})
    {
        SCOPED_TRACE(second ? "second state" : "first state");
        std::unique_ptr<GenericNetworkEffect> effect = setup.effect(new TieProbe("net", second));
        setup.bindBoth(*effect);
        setup.prepare(*effect, 0);
        const std::vector<double> expected =
            second ? std::vector<double>{0, 0, 2, 1} : std::vector<double>{0, 1, 1, 0};
        for (int j = 1; j < 4; j++)
            EXPECT_EQ(effect->calculateContribution(j), expected[j]) << "alter " << j;
        // The first network's ties 0 -> 1, 0 -> 2 and 3 -> 0, each weighed by
        // the tie's value in the network the function reads.
        EXPECT_EQ(effect->evaluationStatistic(), second ? 0 + 2 + 0 : 1 + 1 + 1);
    }
}

TEST(GenericNetworkEffectTest, TieQueriesSeeTiesOfAnyValue)
{
    TwoStates setup;
    // A tie of value 2 beside those of value 1, so an existence test written as "equals 1" would
    // miss actor 3.
    setup.first().setTieValue(0, 3, 2);
    TieProbe probe("net", false);
    setup.bind(probe);
    setup.prepare(probe, 0);
    EXPECT_TRUE(probe.tieExists(3, true));
    EXPECT_TRUE(probe.tieExists(1, true));
    EXPECT_FALSE(probe.tieExists(0, true));
    EXPECT_TRUE(probe.tieExists(3, false));
    EXPECT_FALSE(probe.tieExists(1, false));
}

TEST(GenericNetworkEffectTest, BindingFailuresNameWhatIsMissing)
{
    TwoStates setup;
    TieProbe missing("friends", false);
    for (bool fiveArguments : {false, true})
    {
        EXPECT_EQ(errorOf<std::logic_error>([&] { setup.bind(missing, fiveArguments); }),
            "Network 'friends' expected.");
    }
    OneModeProbe twoMode("visits");
    EXPECT_EQ(errorOf<std::logic_error>([&] { setup.bind(twoMode); }),
        "One-mode network expected.");
    OneModeProbe oneMode("net");
    EXPECT_NO_THROW(setup.bind(oneMode));
}

// Functions read another network by the effect's alters, so one of other
// sizes is refused before any is read.
TEST(GenericNetworkEffectTest, InteractionNetworkMustMatchTheEffectsNetwork)
{
    TwoStates setup;
    std::unique_ptr<GenericNetworkEffect> effect = setup.effect(new TieProbe("small", false));
    // Registered before binding because the sizes are compared during initialize: "small" has
    // three actors, "net" has four.
    effect->requireMatchingNetwork("small");
    EXPECT_EQ(errorOf<std::logic_error>([&] { setup.bind(*effect); }),
        "Effect 'generic' expects the networks 'net' and 'small' on the same senders and "
        "receivers");
    std::unique_ptr<GenericNetworkEffect> matching = setup.effect(new TieProbe("net", false));
    matching->requireMatchingNetwork("net");
    EXPECT_NO_THROW(setup.bindBoth(*matching));
}

// ---------------------------------------------------------------------------
// Combinators

namespace
{

const double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// f and g over four alters; h fails when read.
struct CombinatorCase
{
    const char* label;
    // A factory taking the log, since a row is built anew on the log of the test that runs it; the
    // caller owns the top of the returned tree.
    std::function<AlterFunction*(ProbeLog&)> build;
    std::vector<double> expected;
};

// The values cover zero, a fraction, a negative number and a positive whole number. With g the
// product is 0 * 3, 2.9 * 0.5, -1.5 * 2 and 4 * -2.
AlterFunction* f(ProbeLog& log)
{
    return new ProbeFunction(log, {0, 2.9, -1.5, 4});
}

AlterFunction* g(ProbeLog& log)
{
    return new ProbeFunction(log, {3, 0.5, 2, -2});
}

// No values, and a last argument that makes a read throw: a result obtained from a tree with h in
// it proves that h was not asked.
AlterFunction* h(ProbeLog& log)
{
    return new ProbeFunction(log, {}, "", true);
}

// The fraction tells truncation from rounding: 2.9 counts as 2, so its root is sqrt(2) and not
// sqrt(3).
AlterFunction* counts(ProbeLog& log)
{
    return new ProbeFunction(log, {0, 2.9, 4, 1500});
}

const CombinatorCase COMBINATOR_CASES[] = {
    {"product", [](ProbeLog& l) { return new ProductFunction(f(l), g(l)); },
        {0, 1.45, -3, -8}},
    {"sum", [](ProbeLog& l) { return new SumFunction(f(l), g(l)); }, {3, 3.4, 0.5, 2}},
    {"difference", [](ProbeLog& l) { return new DifferenceFunction(f(l), g(l)); },
        {-3, 2.4, -3.5, 6}},
    {"absolute difference", [](ProbeLog& l) { return new AbsDiffFunction(f(l), g(l)); },
        {3, 2.4, 3.5, 6}},
    {"reciprocal: 0 stays 0", [](ProbeLog& l) { return new ReciprocalFunction(f(l)); },
        {0, 1 / 2.9, -1 / 1.5, 0.25}},
    {"square root of the truncated count",
        [](ProbeLog& l) { return new IntSqrtFunction(counts(l)); },
        {0, std::sqrt(2.0), 2, std::sqrt(1500.0)}},
    {"logarithm of the truncated count, 0 at 0",
        [](ProbeLog& l) { return new IntLogFunction(counts(l)); },
        {0, std::log(2.0), std::log(4.0), std::log(1500.0)}},
    {"conditional with a null first part",
        [](ProbeLog& l) {
            // True selects the first part and false the second. The null first part counts as 0 at
            // alters 0 and 2, and g supplies 0.5 and -2 at alters 1 and 3.
            return new ConditionalFunction(new ProbePredicate(l, {true, false, true, false}),
                nullptr, g(l));
        },
        {0, 0.5, 0, -2}},
    {"conditional with a null second part",
        [](ProbeLog& l) {
            return new ConditionalFunction(new ProbePredicate(l, {true, false, true, false}),
                f(l), nullptr);
        },
        {0, 0, -1.5, 0}},
    {"ego value: f at the ego 1", [](ProbeLog& l) { return new EgoFunction(f(l)); },
        {2.9, 2.9, 2.9, 2.9}},
    {"constant", [](ProbeLog&) { return new ConstantFunction(-0.25); },
        {-0.25, -0.25, -0.25, -0.25}},
    {"the product skips a failing second factor where the first is 0, at 0 only",
        [](ProbeLog& l) {
            // The second factor would fail at alter 0, where the predicate selects h, but f is 0
            // there and the factor is left unread. Elsewhere the predicate selects g, so the
            // values equal the plain product's.
            return new ProductFunction(f(l), new ConditionalFunction(
                new ProbePredicate(l, {true, false, false, false}), h(l), g(l)));
        },
        {0, 1.45, -3, -8}},
};

} // namespace

TEST(AlterFunctionCombinatorTest, ValuesFollowTheirRules)
{
    TwoStates setup;
    for (const CombinatorCase& row : COMBINATOR_CASES)
    {
        SCOPED_TRACE(row.label);
        ProbeLog log;
        std::unique_ptr<AlterFunction> function(row.build(log));
        function->initialize(setup.pData(), &setup.firstState(), 0, &setup.cache());
        // Ego 1 matters to the ego-value row: f is 2.9 at actor 1, and that value is expected at
        // all four alters.
        function->preprocessEgo(1);
        for (int a = 0; a < 4; a++)
            EXPECT_DOUBLE_EQ(function->value(a), row.expected[a]) << "alter " << a;
        function.reset();
        EXPECT_EQ(log.live, 0) << "the tree is deleted with its top";
    }
}

TEST(AlterFunctionCombinatorTest, ProductWithZeroFirstFactorNeverReadsTheSecond)
{
    ProbeLog log;
    ProductFunction product(new ProbeFunction(log, {0, NOT_A_NUMBER}), h(log));
    EXPECT_EQ(product.value(0), 0);
    // A NaN is not 0: the second factor is read.
    EXPECT_THROW(product.value(1), std::logic_error);
    // The zero test is false for a NaN here too, so the reciprocal passes the NaN on in place of
    // returning 0.
    ReciprocalFunction reciprocal(new ProbeFunction(log, {NOT_A_NUMBER}));
    EXPECT_TRUE(std::isnan(reciprocal.value(0)));
}

TEST(AlterFunctionCombinatorTest, PartsAreInitialisedAndPreparedInOrder)
{
    TwoStates setup;
    ProbeLog log;
    ConditionalFunction function(new ProbePredicate(log, {true}),
        new ProbeFunction(log, {1}, "first"),
        new EgoFunction(new SumFunction(new ProbeFunction(log, {1}, "left"),
            new ProbeFunction(log, {1}, "right"))));
    function.initialize(setup.pData(), &setup.firstState(), 1, &setup.cache());
    function.initialize(setup.pData(), &setup.firstState(), &setup.firstState(), 1,
        &setup.cache());
    function.preprocessEgo(3);
    // Predicate first, then the first part, then the second part from left to right. Each
    // initialize appears once although initialize was called in two forms, and the ego 3 reaches
    // the leaves through EgoFunction and SumFunction.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"initialize predicate 1", "initialize first",
        "initialize left", "initialize right", "preprocess predicate 3", "preprocess first 3",
        "preprocess left 3", "preprocess right 3"}));
    // The combinators' five-argument form reaches no part.
    EXPECT_EQ(log.fiveArgumentInitializations, 0);
}

TEST(AlterFunctionCombinatorTest, ConstantsReadTheObservedAveragesOncePerInitialize)
{
    TwoStates setup;
    setup.networkData().averageInDegree(1.5);
    setup.networkData().averageOutDegree(2.25);
    setup.networkData().averageReciprocalDegree(0.75);
    struct ConstantCase
    {
        ConstantType type;
        double (*transform)(double);
        double expected;
    };
    const ConstantCase cases[] = {
        {AVERAGE_IN_DEGREE, nullptr, 1.5},
        {AVERAGE_OUT_DEGREE, nullptr, 2.25},
        {AVERAGE_OUT_DEGREE, [](double x) { return std::sqrt(x); }, 1.5},
        {AVERAGE_RECIPROCAL_DEGREE, [](double x) { return std::log(x); }, std::log(0.75)},
    };
    for (const ConstantCase& row : cases)
    {
        ConstantFunction constant("net", row.type);
        EXPECT_TRUE(constant.networkConstant());
        constant.pFunction(row.transform);
        // The second round shows that initialize starts from the observed average again:
        // sqrt(2.25) is 1.5 both times, where transforming the stored result once more would give
        // about 1.22.
        for (int round = 0; round < 2; round++)
        {
            constant.initialize(setup.pData(), &setup.firstState(), round, &setup.cache());
            EXPECT_DOUBLE_EQ(constant.value(2), row.expected) << "type " << row.type;
        }
    }
    ConstantFunction fixed(3.5);
    EXPECT_FALSE(fixed.networkConstant());
    fixed.initialize(setup.pData(), &setup.firstState(), 0, &setup.cache());
    EXPECT_EQ(fixed.value(0), 3.5);
    ConstantFunction missing("friends", AVERAGE_IN_DEGREE);
    EXPECT_EQ(errorOf<std::logic_error>([&] {
        missing.initialize(setup.pData(), &setup.firstState(), 0, &setup.cache());
    }), "Network data for friends expected.");
}
