/*
 * Tests how a network variable chooses and carries out ministeps: which alters are open to an ego,
 * how likely each choice is, what a step changes and records, and the scores and derivatives it
 * adds. A test fills a Group with actor sets, networks and restrictions, adds effects, builds the
 * simulation and then fetches the variable by name. Choice probabilities belong to one ego at a
 * time, so the tests call prepare() for the ego before the calculation and read the rows before
 * the next one. Expected values come from a direct computation, from hand arithmetic, from finite
 * differences, or from replaying the same R random stream under the same seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/ConstantCovariate.h"
#include "data/ConstantDyadicCovariate.h"
#include "data/NetworkLongitudinalData.h"
#include "engine/EpochSimulation.h"
#include "engine/NetworkVariable.h"
#include "engine/NetworkVariableTestSupport.h"
#include "engine/Setting.h"
#include "engine/SimulationActorSet.h"
#include "ml/Chain.h"
#include "ml/MiniStep.h"
#include "ml/NetworkChange.h"
#include "model/EffectInfo.h"
#include "model/Model.h"
#include "network/Network.h"
#include "RTestSupport.h"
#include "utils/RError.h"

using namespace korva;
using netvartest::EffectTerm;
using netvartest::Group;

namespace
{

// The two-mode network "bip" from the senders to the receivers.
NetworkLongitudinalData* bipartite(Group& group, int senders, int receivers)
{
    // The senders get a statement of their own, which fixes that they are created before the
    // receivers. As two nested arguments of one call, the order of the two actors() calls would be
    // unspecified in C++.
    ActorSet* pSenders = group.actors("senders", senders);
    return group.twoMode("bip", pSenders, group.actors("receivers", receivers));
}

// Order and size matter to the tests: one reads the first evaluation effect as the density and
// expects five effects in the contributions of a step. The list mixes evaluation, endowment and
// creation effects, so the value of dropping a tie is not simply the negative of the value of
// creating it.
const std::vector<EffectTerm> kDirectedEffects = {
    {"density", "eval", -1.3},
    {"recip", "eval", 0.9},
    {"transTrip", "eval", 0.35},
    {"recip", "endow", 0.6},
    {"transTrip", "creation", -0.25},
};

// The ministeps of the chain after its first sentinel, in order.
std::vector<NetworkChange*> recordedSteps(const Chain* pChain)
{
    std::vector<NetworkChange*> steps;
    // The loop stops at the closing sentinel, so a chain without steps gives an empty vector.
    for (MiniStep* pStep = pChain->pFirst()->pNext(); pStep != pChain->pLast();
         pStep = pStep->pNext())
    {
        // A ministep of another kind would enter the vector as a null pointer, because the cast of
        // a pointer does not throw. The tests that use this have one network variable and
        // dereference the entries directly.
        steps.push_back(dynamic_cast<NetworkChange*>(pStep));
    }
    return steps;
}

// The first index whose cumulative probability reaches u times the total,
// as the library draws an index from probabilities.
int indexOfUniform(const std::vector<double>& p, double u)
{
    // The probabilities must add up to 1, since u is compared with the running sum itself. With p
    // = {0.2, 0, 0.5, 0.3} and u = 0.6 the sums run 0.2, 0.2, 0.7, and the result is index 2.
    double sum = 0;
    for (size_t i = 0; i < p.size(); i++)
    {
        sum += p[i];
        // A row of probability 0 leaves the sum as it was, so any u it could satisfy has already
        // stopped at an earlier row. A zero in the first row would need u = 0, which R's runif
        // does not return.
        if (u <= sum)
        {
            return static_cast<int>(i);
        }
    }
    // Rounding can leave the full sum a little below 1; a u above it then falls to the last row.
    // An empty vector would give -1.
    return static_cast<int>(p.size()) - 1;
}

// Lets a test change the direction of the next choice on a variable that is already built, since
// the parameters are read again at the next calculation.
void allEffectsParameter(NetworkVariable* pVariable, double value)
{
    for (Effect* pEffect : netvartest::allEffects(pVariable))
    {
        pEffect->parameter(value);
    }
}

// Copies the rows the last calculation left in the variable, so they can still be compared after a
// later calculation or a ministep. For a two-mode variable rowCount() is one more than the number
// of receivers, and the extra row is the no-change choice.
std::vector<double> rowProbabilities(const NetworkVariable* pVariable)
{
    std::vector<double> p(pVariable->rowCount());
    for (int r = 0; r < pVariable->rowCount(); r++)
    {
        p[r] = pVariable->choiceProbability(r);
    }
    return p;
}

} // namespace

// ---------------------------------------------------------------------------
// Permitted set, contributions and probabilities

struct RestrictionCase
{
    // Doubles as the suffix of the generated test name, so it must be unique in the list and
    // consist of characters GoogleTest accepts in a name.
    const char* label;
    bool upOnly;
    bool downOnly;
    // The highest out-degree a choice may lead to. A value above the number of actors works as no
    // limit.
    int maxDegree;
};

class NetworkVariableChoiceTest : public ::testing::TestWithParam<RestrictionCase>
{
};

// Effects that do and do not reduce to counts of the ego's neighbourhood,
// interleaved, so that the ministep sums them by both ways at once.
const std::vector<EffectTerm> kMixedEffects = {
    {"outPop", "eval", 0.05},
    {"density", "eval", -1.1},
    {"inPopSqrt", "eval", 0.3},
    {"recip", "eval", 0.9},
    {"inPop", "eval", 0.07},
    {"transTies", "eval", 0.2},
    {"outAct", "eval", -0.08},
    {"transTrip", "eval", 0.35},
    {"recip", "endow", 0.6},
    {"transTrip", "creation", -0.25},
};

// Random ties, structural ties of the egos 2 and 3, and the case's
// restrictions, under the given effects.
NetworkVariable* restrictedVariable(Group& group, const RestrictionCase& c, int n,
    const std::vector<EffectTerm>& effects = kDirectedEffects)
{
    ActorSet* pActors = group.actors("actors", n);
    OneModeNetworkLongitudinalData* pData = group.oneMode("net", pActors);
    netvartest::randomTies(*pData->pNetwork(0), 40, 11);
    netvartest::randomTies(*pData->pNetwork(1), 45, 12);
    // The third argument is the observation, here the start of the period. Ego 2 gets one
    // structural alter and ego 3 gets two, while the other egos have none, so a loop over the egos
    // meets both kinds.
    pData->structural(2, 5, 0, true);
    pData->structural(3, 7, 0, true);
    pData->structural(3, 8, 0, true);
    // The two direction flags are set for period 0, whereas the maximum degree below takes no
    // period and belongs to the whole network.
    pData->upOnly(0, c.upOnly);
    pData->downOnly(0, c.downOnly);
    pData->maxDegree(c.maxDegree);
    group.effects("net", effects);
    group.build();
    return group.variable("net");
}

// Every ego's probabilities against the computation from scratch, with
// structural ties and the period's restrictions; non-permitted rows have
// probability 0 and NaN contributions.
TEST_P(NetworkVariableChoiceTest, ProbabilitiesMatchADirectComputation)
{
    const RestrictionCase& c = GetParam();
    const int n = 14;
    Group group;
    NetworkVariable* pVariable = restrictedVariable(group, c, n);
    // Computes the same probabilities by a separate route from the group's data, model and
    // variable. It marks a row that is not permitted by NaN, which is why the tests branch on
    // isnan rather than on a probability of 0.
    netvartest::DirectChoice direct(&group.data(), group.model(), pVariable);

    for (int ego = 0; ego < n; ego++)
    {
        // The variable holds the rows of one ego, so each pass prepares and calculates again
        // before anything is read.
        group.prepare(pVariable, ego);
        ASSERT_TRUE(pVariable->calculateTieFlipProbabilities());
        std::vector<double> expected = direct.probabilities(ego, 0);
        double sum = 0;
        for (int j = 0; j < n; j++)
        {
            SCOPED_TRACE(testing::Message() << c.label << " ego " << ego << " alter " << j);
            sum += pVariable->choiceProbability(j);
            if (std::isnan(expected[j]))
            {
                EXPECT_FALSE(pVariable->permitted(j));
                // Compared exactly, since a closed row must hold a true 0 and not a small
                // remainder. Open rows are compared within a tolerance because the two
                // computations round differently.
                EXPECT_EQ(pVariable->choiceProbability(j), 0);
                EXPECT_TRUE(std::isnan(pVariable->evaluationContribution(j, 0)));
                EXPECT_TRUE(std::isnan(pVariable->creationContribution(j, 0)));
            }
            else
            {
                EXPECT_TRUE(pVariable->permitted(j));
                EXPECT_NEAR(pVariable->choiceProbability(j), expected[j], 1e-12);
            }
        }
        EXPECT_NEAR(sum, 1, 1e-12);
        // The ego's own row is the no-change choice. It stays open under every restriction case,
        // and its contribution is exactly 0 since no tie changes.
        EXPECT_TRUE(pVariable->permitted(ego));
        EXPECT_EQ(pVariable->evaluationContribution(ego, 1), 0);
        // A structural tie is never permitted.
        if (ego == 3)
        {
            EXPECT_FALSE(pVariable->permitted(7));
            EXPECT_FALSE(pVariable->permitted(8));
        }
    }
}

// The same choice when no contribution row is kept, as in a ministep that
// records nothing: restricted and unrestricted egos alternate, so permitted
// flags left from one ego must not leak into the next.
TEST_P(NetworkVariableChoiceTest, UnkeptRowsGiveTheSameProbabilities)
{
    const RestrictionCase& c = GetParam();
    const int n = 14;
    // Each set of effects gets a group of its own, so no parameter, flag or network state carries
    // over from the first set to the second.
    for (const std::vector<EffectTerm>* pEffects : {&kDirectedEffects, &kMixedEffects})
    {
        Group group;
        NetworkVariable* pVariable = restrictedVariable(group, c, n, *pEffects);
        netvartest::DirectChoice direct(&group.data(), group.model(), pVariable);

        // Egos 2 and 3, which have structural ties, come between egos without them, and both come
        // up a second time after others. As no step is taken, the network stays the same and a
        // repeated ego must give its earlier result again.
        for (int ego : {0, 2, 1, 3, 4, 3, 5, 2, 6})
        {
            group.prepare(pVariable, ego);
            // The argument false asks for the probabilities without keeping contribution rows, so
            // this test reads flags and probabilities but no contributions.
            ASSERT_TRUE(pVariable->calculateTieFlipProbabilities(false));
            std::vector<double> expected = direct.probabilities(ego, 0);
            for (int j = 0; j < n; j++)
            {
                SCOPED_TRACE(testing::Message() << c.label << " ego " << ego << " alter " << j
                                                << (pEffects == &kMixedEffects ? " mixed" : ""));
                // The ego's own row must be permitted whatever the direct result holds for it; for
                // the other rows, NaN and a closed row must coincide.
                EXPECT_EQ(pVariable->permitted(j), !std::isnan(expected[j]) || j == ego);
                EXPECT_NEAR(pVariable->choiceProbability(j),
                    std::isnan(expected[j]) ? 0 : expected[j], 1e-12);
            }
        }
    }
}

// The networks have 14 actors, so a maximum of 1000 cannot be reached and the first three cases
// test the direction flags alone. A maximum of 3 can be reached, and then an ego may drop ties but
// not add any. The last argument turns each label into the test's name.
INSTANTIATE_TEST_SUITE_P(Restrictions, NetworkVariableChoiceTest,
    ::testing::Values(RestrictionCase{"free", false, false, 1000},
        RestrictionCase{"upOnly", true, false, 1000},
        RestrictionCase{"downOnly", false, true, 1000},
        RestrictionCase{"maxDegree", false, false, 3}),
    [](const ::testing::TestParamInfo<RestrictionCase>& info) { return info.param.label; });

TEST(NetworkVariableTest, UpOnlyAndDownOnlyLeaveOnlyNoChange)
{
    Group group;
    ActorSet* pActors = group.actors("actors", 6);
    OneModeNetworkLongitudinalData* pData = group.oneMode("net", pActors);
    netvartest::randomTies(*pData->pNetwork(0), 10, 3);
    // Up-only closes the rows that would drop a tie and down-only those that would create one.
    // Every alter falls under one of the two, which leaves the ego's own row.
    pData->upOnly(0, true);
    pData->downOnly(0, true);
    group.effects("net", kDirectedEffects);
    group.build();
    NetworkVariable* pVariable = group.variable("net");
    group.prepare(pVariable, 2);
    pVariable->calculateTieFlipProbabilities();
    for (int j = 0; j < 6; j++)
    {
        // An exact comparison is possible here because a single open row takes the whole
        // probability.
        EXPECT_EQ(pVariable->choiceProbability(j), j == 2 ? 1.0 : 0.0) << j;
    }
}

TEST(NetworkVariableTest, TwoModeNoChangeRowTakesTheRest)
{
    Group group;
    NetworkLongitudinalData* pData = bipartite(group, 3, 4);
    // Sender 0 has no tie and sender 1 has one, which gives the two situations tested below under
    // the same down-only flag.
    pData->pNetwork(0)->setTieValue(1, 2, 1);
    pData->downOnly(0, true);
    group.effects("bip", {{"density", "eval", 0.7}});
    group.build();
    NetworkVariable* pVariable = group.variable("bip");
    // Four receivers in rows 0 to 3 and the no-change choice in row 4.
    ASSERT_EQ(pVariable->rowCount(), 5);

    // No tie and down-only: only the dummy row m.
    group.prepare(pVariable, 0);
    pVariable->calculateTieFlipProbabilities();
    EXPECT_EQ(rowProbabilities(pVariable), (std::vector<double>{0, 0, 0, 0, 1}));

    // One tie to dissolve, of value u = -0.7.
    group.prepare(pVariable, 1);
    pVariable->calculateTieFlipProbabilities();
    // Dropping the tie has weight exp(-0.7) and no change has weight 1, so the first has
    // probability exp(-0.7) / (1 + exp(-0.7)) = 1 / (1 + exp(0.7)), about 0.332, and the no-change
    // row gets the other 0.668.
    double logistic = 1 / (1 + std::exp(0.7));
    EXPECT_NEAR(pVariable->choiceProbability(2), logistic, 1e-14);
    EXPECT_NEAR(pVariable->choiceProbability(4), 1 - logistic, 1e-14);
    // In a two-mode network the diagonal step is the one to row m, here 4. Alter 1 is a receiver
    // that merely shares its index with sender 1, so the step from 1 to 1 is a real tie change.
    EXPECT_TRUE(pVariable->diagonalMiniStep(1, 4));
    EXPECT_FALSE(pVariable->diagonalMiniStep(1, 1));
}

// A two-mode ministep that records nothing: receivers send no ties back, and
// the no-change row takes exp(-h).
TEST(NetworkVariableTest, TwoModeUnkeptRowsGiveTheDirectProbabilities)
{
    Group group;
    NetworkLongitudinalData* pData = bipartite(group, 6, 9);
    netvartest::randomTies(*pData->pNetwork(0), 20, 5);
    netvartest::randomTies(*pData->pNetwork(1), 22, 6);
    group.effects("bip", {{"inPop", "eval", 0.4}, {"density", "eval", -0.6},
                             {"inPopSqrt", "eval", -0.3}, {"outAct", "eval", 0.1}});
    group.build();
    NetworkVariable* pVariable = group.variable("bip");
    netvartest::DirectChoice direct(&group.data(), group.model(), pVariable);
    for (int ego = 0; ego < 6; ego++)
    {
        group.prepare(pVariable, ego);
        ASSERT_TRUE(pVariable->calculateTieFlipProbabilities(false));
        std::vector<double> expected = direct.probabilities(ego, 0);
        // The bound includes row 9, the no-change row after the receivers 0 to 8. No restriction
        // is set in this test, so an expected value of NaN would rightly fail the comparison.
        for (int j = 0; j <= 9; j++)
        {
            EXPECT_NEAR(pVariable->choiceProbability(j), expected[j], 1e-12)
                << "ego " << ego << " row " << j;
        }
    }
}

TEST(NetworkVariableTest, LargeValuesDoNotOverflow)
{
    Group group;
    bipartite(group, 2, 3);
    // exp(800) exceeds the range of a double, which ends near exp(709). The probabilities can come
    // out finite only if the weights are taken relative to a large value before they are
    // exponentiated.
    group.effects("bip", {{"density", "eval", 800}});
    group.build();
    NetworkVariable* pVariable = group.variable("bip");
    group.prepare(pVariable, 0);
    pVariable->calculateTieFlipProbabilities();
    for (int j = 0; j < 3; j++)
    {
        EXPECT_NEAR(pVariable->choiceProbability(j), 1.0 / 3, 1e-15);
    }
    // Relative to the three creations, no change has weight exp(-800), which is below the smallest
    // positive double and becomes exactly 0. The three equal rows then share the whole
    // probability.
    EXPECT_EQ(pVariable->choiceProbability(3), 0.0);
}

TEST(NetworkVariableTest, NonPositiveTotalIsAnRError)
{
    Group group;
    ActorSet* pActors = group.actors("actors", 4);
    group.oneMode("net", pActors);
    // NaN spreads from the parameter to the values and their sum. It compares false with
    // everything, so a plain test for total <= 0 would let it pass; this test pins down that it is
    // reported.
    group.effects("net", {{"density", "eval", NAN}});
    group.build();
    NetworkVariable* pVariable = group.variable("net");
    group.prepare(pVariable, 1);
    // The capture starts before the call and is read after the error has been caught, because the
    // details go to the console while the error itself carries just the short message.
    testing::internal::CaptureStdout();
    testsupport::RErrorResult result =
        testsupport::catchRError([&] { pVariable->calculateTieFlipProbabilities(); });
    std::string console = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(result.raised);
    EXPECT_EQ(result.message, "total probability non-positive");
    // The console counts from 1 as R does: ego 1 is printed as actor 2 and period 0 as period 1.
    EXPECT_NE(console.find("total = nan\nthis actor = 2\nthis period = 1\n"), std::string::npos)
        << console;
}

TEST(NetworkVariableTest, FiltersOfAConstraintRestrictBothNetworks)
{
    Group group;
    ActorSet* pActors = group.actors("actors", 7);
    OneModeNetworkLongitudinalData* pHigh = group.oneMode("high", pActors);
    OneModeNetworkLongitudinalData* pLow = group.oneMode("low", pActors);
    pHigh->pNetwork(0)->setTieValue(0, 3, 1);
    pLow->pNetwork(0)->setTieValue(0, 3, 1);
    pHigh->structural(0, 4, 0, true);
    // With HIGHER, the network "high" must have a tie wherever "low" has one. So "high" may not
    // drop a tie that "low" has, and "low" may not create a tie that "high" lacks.
    group.data().addNetworkConstraint("high", "low", HIGHER);
    group.effects("high", {{"density", "eval", 0}});
    group.effects("low", {{"density", "eval", 0}});
    group.build();
    NetworkVariable* pHighVariable = group.variable("high");
    NetworkVariable* pLowVariable = group.variable("low");
    EXPECT_TRUE(pHighVariable->constrained());

    group.prepare(pHighVariable, 0);
    pHighVariable->calculateTieFlipProbabilities();
    // Alter 3 is closed because "low" has that tie too, and alter 4 because it is structural.
    // Alter 5 is a new tie in the higher network, which the constraint allows.
    EXPECT_FALSE(pHighVariable->permitted(3));
    EXPECT_FALSE(pHighVariable->permitted(4));
    EXPECT_TRUE(pHighVariable->permitted(5));
    EXPECT_TRUE(pHighVariable->permitted(0));

    group.prepare(pLowVariable, 0);
    pLowVariable->calculateTieFlipProbabilities();
    EXPECT_FALSE(pLowVariable->permitted(5));
    EXPECT_TRUE(pLowVariable->permitted(3));
    EXPECT_TRUE(pLowVariable->permitted(0));
    // "high" has a tie to 3 alone, so creating any other tie in "low" is closed. Dropping the tie
    // to 3 and no change remain, both of value 0, hence one half each.
    EXPECT_NEAR(pLowVariable->choiceProbability(3), 0.5, 1e-15);
}

// The universal offset enters every choice without a tie, the one-mode
// no-change row included: with a meeting of the universal setting the ego
// chooses between the met alter and no change.
TEST(NetworkVariableTest, UniversalSettingAddsTheOffsetToChoicesWithoutTie)
{
    const double offset = 1.7;
    const double beta = 0.4;
    Group group;
    ActorSet* pActors = group.actors("actors", 6);
    OneModeNetworkLongitudinalData* pData = group.oneMode("net", pActors);
    pData->addSettingName("universal", "universal", "", Permission_Type::BOTH);
    pData->universalOffset(offset);
    // Ego 0 starts with ties to 1, 3 and 5 and none to 2 and 4, so a meeting can lead to either
    // kind of choice.
    for (int j = 1; j < 6; j += 2)
    {
        pData->pNetwork(0)->setTieValue(0, j, 1);
    }
    group.effects("net", {{"density", "eval", beta}});
    group.build();
    NetworkVariable* pVariable = group.variable("net");
    ASSERT_EQ(pVariable->numberSettings(), 1);

    for (int trial = 0; trial < 6; trial++)
    {
        group.prepare(pVariable, 0);
        // The meeting draws its alter at random, so each trial has a seed of its own, which makes
        // the alters repeatable from run to run.
        testsupport::withRSeed(100 + trial, [&] { pVariable->calculateTieFlipProbabilities(); });
        EXPECT_EQ(pVariable->stepType(), 0);
        int met = -1;
        for (int j = 1; j < 6; j++)
        {
            // The met alter is not asked for directly but recognised as the one other row with a
            // positive probability. If no row qualifies, met stays -1 and the assertion below ends
            // the test.
            if (pVariable->choiceProbability(j) > 0)
            {
                met = j;
            }
        }
        ASSERT_GE(met, 1);
        bool tie = pData->pNetwork(0)->tieValue(0, met) != 0;
        // No change weighs exp(1.7). With a tie the alternative is exp(-0.4), which gives 1 / (1 +
        // exp(2.1)), about 0.109. Without one it is exp(0.4 + 1.7), and the offset cancels: 1 / (1
        // + exp(-0.4)), about 0.599.
        double u = tie ? -beta : beta + offset;
        double expected = std::exp(u) / (std::exp(u) + std::exp(offset));
        EXPECT_NEAR(pVariable->choiceProbability(met), expected, 1e-14) << met;
        EXPECT_NEAR(pVariable->choiceProbability(0), 1 - expected, 1e-14);
        // The trial calculates probabilities but makes no ministep, so the setting is ended by
        // hand before the next trial has a new meeting.
        pVariable->setting(0)->terminateSetting(0);
    }
}

// ---------------------------------------------------------------------------
// The ministep

// A ministep that records nothing draws its alter from the running sums of
// unnormalised weights; for the same uniform it must choose the row the
// scan over the normalised probabilities chooses, and toggle that tie.
TEST(NetworkVariableTest, UnrecordedMakeChangeChoosesTheScannedRow)
{
    const int n = 30;
    Group group;
    ActorSet* pActors = group.actors("actors", n);
    OneModeNetworkLongitudinalData* pData = group.oneMode("net", pActors);
    netvartest::randomTies(*pData->pNetwork(0), 150, 3);
    group.effects("net", kDirectedEffects);
    group.build();
    NetworkVariable* pVariable = group.variable("net");

    for (int seed = 1; seed <= 60; seed++)
    {
        // Sixty seeds over thirty actors let every ego act twice, the second time on a network
        // that the earlier steps have changed.
        int ego = seed % n;
        group.prepare(pVariable, ego);
        ASSERT_TRUE(pVariable->calculateTieFlipProbabilities());
        std::vector<double> p = rowProbabilities(pVariable);
        // Takes the first uniform after set.seed(seed), which is the draw makeChange() will use
        // when it runs under the same seed below. The prediction holds only as long as the choice
        // of the alter is the first draw of the step.
        double u = testsupport::evalRDoubles("{set.seed(" + std::to_string(seed) +
            "); runif(1)}")[0];
        int expectedAlter = indexOfUniform(p, u);
        // Tie value and tie count have to be read before makeChange(), which toggles the tie in
        // this same network.
        int before = pVariable->pNetwork()->tieValue(ego, expectedAlter);
        int ties = pVariable->pNetwork()->tieCount();

        // The calculation above was made for the prediction. Preparing again lets makeChange()
        // start as an ordinary step does, with a calculation of its own that keeps no rows.
        group.prepare(pVariable, ego);
        testsupport::withRSeed(seed, [&] { pVariable->makeChange(ego); });

        SCOPED_TRACE(testing::Message() << "seed " << seed << " ego " << ego);
        if (expectedAlter == ego)
        {
            EXPECT_EQ(pVariable->pNetwork()->tieCount(), ties);
        }
        else
        {
            EXPECT_EQ(pVariable->pNetwork()->tieValue(ego, expectedAlter), 1 - before);
            EXPECT_EQ(pVariable->pNetwork()->tieCount(), ties + (before ? -1 : 1));
        }
    }
}

TEST(NetworkVariableTest, MakeChangeDrawsFromRStreamAndRecordsTheStep)
{
    Group group;
    ActorSet* pActors = group.actors("actors", 9);
    OneModeNetworkLongitudinalData* pData = group.oneMode("net", pActors);
    netvartest::randomTies(*pData->pNetwork(0), 20, 5);
    group.effects("net", kDirectedEffects);
    // Both flags are set before build(): the first makes the simulation keep its chain of steps,
    // the second makes each step carry its contributions.
    group.model().needChain(true);
    group.model().needChangeContributions(true);
    EpochSimulation& simulation = group.build();
    NetworkVariable* pVariable = group.variable("net");

    for (int seed = 1; seed <= 8; seed++)
    {
        int ego = seed % 9;
        group.prepare(pVariable, ego);
        pVariable->calculateTieFlipProbabilities();
        std::vector<double> p = rowProbabilities(pVariable);
        double u = testsupport::evalRDoubles("{set.seed(" + std::to_string(seed) +
            "); runif(1)}")[0];
        int expectedAlter = indexOfUniform(p, u);
        int before = pVariable->pNetwork()->tieValue(ego, expectedAlter);
        // The chain is shared by all seeds and keeps growing, so a step counts as recorded if the
        // length goes up by one, not if it equals one.
        size_t recorded = recordedSteps(simulation.pChain()).size();

        testsupport::withRSeed(seed, [&] { pVariable->makeChange(ego); });

        std::vector<NetworkChange*> steps = recordedSteps(simulation.pChain());
        ASSERT_EQ(steps.size(), recorded + 1);
        NetworkChange* pStep = steps.back();
        EXPECT_EQ(pStep->ego(), ego);
        EXPECT_EQ(pStep->alter(), expectedAlter);
        EXPECT_EQ(pStep->diagonal(), expectedAlter == ego);
        // The recorded value is the log of the choice probability alone, since the rate at which
        // the ego gets its turn is not part of it.
        EXPECT_NEAR(pStep->logChoiceProbability(), std::log(p[expectedAlter]), 1e-12);
        EXPECT_TRUE(pVariable->successfulChange());
        if (expectedAlter != ego)
        {
            EXPECT_EQ(pVariable->pNetwork()->tieValue(ego, expectedAlter), 1 - before);
        }
        // The contributions recorded: the unweighted entries per effect.
        ChangeContributionMap* pMap = pStep->changeContributions();
        ASSERT_NE(pMap, nullptr);
        const EffectInfo* pDensity = group.model().rEvaluationEffects("net")[0];
        ASSERT_EQ(pMap->at(pDensity).size(), 9u);
        // The vector has one entry per actor, and the entry of the ego stands for no change, which
        // contributes 0 to the density.
        EXPECT_EQ(pMap->at(pDensity)[ego], 0);
        EXPECT_EQ(pMap->size(), 5u);
    }
}

TEST(NetworkVariableTest, SimulatedDistanceFollowsTheObservedStart)
{
    struct Case
    {
        const char* label;
        bool symmetric;
        bool missingAtEnd;
        // The simulated distance after the tie from 0 to 1 was created, and below it the distance
        // after it was dropped again. The start has no tie, so a directed tie counts 1 and a
        // symmetric one 2, once in each direction. A tie that is missing at the end of the period
        // counts 0.
        int afterFirst;
        int afterSecond;
    };
    for (const Case& c : {Case{"directed", false, false, 1, 0},
             Case{"symmetric", true, false, 2, 0}, Case{"missing", false, true, 0, 0}})
    {
        SCOPED_TRACE(c.label);
        Group group;
        ActorSet* pActors = group.actors("actors", 2);
        OneModeNetworkLongitudinalData* pData = group.oneMode("net", pActors, c.symmetric);
        pData->missing(0, 1, 1, c.missingAtEnd);
        // With two actors the choice is between one tie and no change. A parameter of 60 gives no
        // change a probability near exp(-60), so the tie is created whatever the seed.
        group.effects("net", {{"density", "eval", 60}});
        group.build();
        NetworkVariable* pVariable = group.variable("net");
        group.prepare(pVariable, 0);
        testsupport::withRSeed(1, [&] { pVariable->makeChange(0); });
        EXPECT_EQ(pVariable->pNetwork()->tieValue(0, 1), 1);
        EXPECT_EQ(pVariable->pNetwork()->tieValue(1, 0), c.symmetric ? 1 : 0);
        EXPECT_EQ(pVariable->simulatedDistance(), c.afterFirst);

        // With the sign reversed, dropping the tie has value 60 and is now the practically certain
        // choice.
        allEffectsParameter(pVariable, -60);
        group.prepare(pVariable, 0);
        testsupport::withRSeed(1, [&] { pVariable->makeChange(0); });
        EXPECT_EQ(pVariable->pNetwork()->tieValue(0, 1), 0);
        EXPECT_EQ(pVariable->simulatedDistance(), c.afterSecond);
    }
}

// ---------------------------------------------------------------------------
// Scores and derivatives against finite differences

namespace
{

// The log probability of one ministep of the ego with its scores (and, when
// derivatives are collected, derivatives) as the variable adds them.
struct StepEvaluation
{
    // The scores and derivatives below are what this one step added, not the running totals of the
    // simulation. Their indices follow the harness's list of effects, and of the derivatives only
    // the entries with row <= column are filled.
    double logProbability;
    std::vector<double> scores;
    std::vector<std::vector<double>> derivatives;
};

// Checks the analytic scores and derivatives by central differences. evaluate() runs one step and
// returns its log probability with the amounts it added; check() repeats this with each parameter
// moved slightly up and down and compares the slopes. Neither makes the step, so the network stays
// the same and evaluations can be compared.
class ScoreHarness
{
public:
    // The harness keeps a reference and a plain pointer, so the group must outlive it. The effects
    // are listed once, which fixes the index that scores, derivatives and failure messages share.
    ScoreHarness(Group& rGroup, NetworkVariable* pVariable) :
        lrGroup(rGroup),
        lpVariable(pVariable),
        leffects(netvartest::allEffects(pVariable))
    {
    }

    // Either through probability(step), or for the agreement model by the
    // choice and the agreement of the alter.
    StepEvaluation evaluate(int ego, int alter, bool accepted, bool agreement)
    {
        EpochSimulation& rSimulation = lrGroup.simulation();
        // The simulation sums scores and derivatives over all steps and the harness does not reset
        // them, so the part of one step is the difference between the totals before and after it.
        std::vector<double> scoresBefore = scores();
        std::vector<std::vector<double>> derivativesBefore = derivatives();
        StepEvaluation result;
        if (agreement)
        {
            lrGroup.prepare(lpVariable, ego);
            lpVariable->calculateTieFlipProbabilities();
            double p = lpVariable->choiceProbability(alter);
            // The acceptance probability read next is that of this alter, so the agreement has to
            // be worked out first.
            lpVariable->checkAlterAgreement(alter);
            double q = lpVariable->acceptanceProbability();
            // The step is two independent events, the ego's choice and the alter's answer, so
            // their logs add. With p = 0.2 and q = 0.6, a refusal gives log(0.2) + log(0.4).
            result.logProbability = std::log(p) + std::log(accepted ? q : 1 - q);
            // The score of the answer and the score of the choice are added separately, matching
            // the two terms of the log probability. Leaving out either one would break the
            // comparison with the numeric slope.
            lpVariable->addAlterAgreementScores(accepted);
            lpVariable->accumulateScores(alter);
            lpVariable->accumulateDerivatives();
        }
        else
        {
            // A refused step is a diagonal one although its alter differs from the ego, and so is
            // a step to the no-change row. probability() tells acceptance from refusal by this
            // flag.
            NetworkChange step(lpVariable->pNetworkData(), ego, alter,
                !accepted || lpVariable->diagonalMiniStep(ego, alter));
            // The body is one lambda so that it runs unchanged with or without a seed. It captures
            // by reference, which is how the log probability gets into the result.
            auto body = [&] { result.logProbability = std::log(lpVariable->probability(&step)); };
            // Zero, the initial value, means that no seed was set and the R stream is left as it
            // is.
            if (lseed > 0)
            {
                testsupport::withRSeed(lseed, body);
            }
            else
            {
                body();
            }
        }
        std::vector<double> scoresAfter = scores();
        std::vector<std::vector<double>> derivativesAfter = derivatives();
        for (size_t l = 0; l < leffects.size(); l++)
        {
            result.scores.push_back(scoresAfter[l] - scoresBefore[l]);
            result.derivatives.emplace_back();
            for (size_t l2 = 0; l2 < leffects.size(); l2++)
            {
                result.derivatives[l].push_back(derivativesAfter[l][l2] -
                    derivativesBefore[l][l2]);
            }
        }
        (void) rSimulation;
        return result;
    }

    // With a seed, every evaluation starts from the same random state, so
    // that a setting draws the same step type and alter each time.
    void seed(int value)
    {
        lseed = value;
    }

    void check(int ego, int alter, bool accepted, bool agreement, bool withDerivatives)
    {
        SCOPED_TRACE(testing::Message() << "ego " << ego << " alter " << alter << " accepted "
                                        << accepted);
        // The error of a central difference shrinks with the square of the step, while rounding
        // grows as the step gets smaller. At 1e-5 both stay well within the tolerance of 1e-6 used
        // below.
        const double h = 1e-5;
        StepEvaluation base = evaluate(ego, alter, accepted, agreement);
        // An impossible step has log probability minus infinity, and the difference of two such
        // values is NaN. The assertion leaves check() alone; the calling test goes on with its
        // next step.
        ASSERT_TRUE(std::isfinite(base.logProbability));
        for (size_t l = 0; l < leffects.size(); l++)
        {
            double beta = leffects[l]->parameter();
            leffects[l]->parameter(beta + h);
            StepEvaluation up = evaluate(ego, alter, accepted, agreement);
            leffects[l]->parameter(beta - h);
            StepEvaluation down = evaluate(ego, alter, accepted, agreement);
            // The parameter must be back at its value before the next effect is moved, or the
            // later slopes would be taken at a different point.
            leffects[l]->parameter(beta);
            double numeric = (up.logProbability - down.logProbability) / (2 * h);
            EXPECT_NEAR(base.scores[l], numeric, 1e-6) << "score of effect " << l;
            if (withDerivatives)
            {
                for (size_t l2 = 0; l2 < leffects.size(); l2++)
                {
                    // Differentiating the score of effect l2 by the parameter of effect l gives
                    // the second derivative of the log probability, so the analytic scores serve
                    // here as the function to be differenced.
                    double numericDerivative = (up.scores[l2] - down.scores[l2]) / (2 * h);
                    // Only the upper triangle is accumulated.
                    double reported = l <= l2 ? base.derivatives[l][l2] :
                        base.derivatives[l2][l];
                    EXPECT_NEAR(reported, numericDerivative, 1e-6)
                        << "derivative " << l << ", " << l2;
                }
            }
        }
    }

private:
    // Reads the running totals from the simulation, which files them by EffectInfo, and puts them
    // in the order of the effect list.
    std::vector<double> scores() const
    {
        std::vector<double> values;
        for (Effect* pEffect : leffects)
        {
            values.push_back(lrGroup.simulation().score(pEffect->pEffectInfo()));
        }
        return values;
    }

    // Reads the full square, lower triangle included, so that the indices stay plain; check()
    // picks the entry with row <= column.
    std::vector<std::vector<double>> derivatives() const
    {
        std::vector<std::vector<double>> values;
        for (Effect* pRow : leffects)
        {
            values.emplace_back();
            for (Effect* pColumn : leffects)
            {
                values.back().push_back(lrGroup.simulation().derivative(pRow->pEffectInfo(), pColumn->pEffectInfo()));
            }
        }
        return values;
    }

    Group& lrGroup;
    NetworkVariable* lpVariable;
    std::vector<Effect*> leffects;
    int lseed = 0;
};

struct ModelTypeCase
{
    const char* label;
    // Types 3 to 6 are used here with symmetric networks, and the test takes its path from both
    // fields: 3 is the ego's choice with the alter's agreement, 4 to 6 are the pair-based types.
    int modelType;
    bool symmetric;
};

} // namespace

class NetworkVariableScoreTest : public ::testing::TestWithParam<ModelTypeCase>
{
};

TEST_P(NetworkVariableScoreTest, ScoresAreDerivativesOfTheLogProbability)
{
    const ModelTypeCase& c = GetParam();
    const int n = 10;
    Group group;
    ActorSet* pActors = group.actors("actors", n);
    OneModeNetworkLongitudinalData* pData = group.oneMode("net", pActors, c.symmetric);
    if (c.symmetric)
    {
        // The C++ standard fixes the output of mt19937, so this seed and the plain remainder give
        // the same ties on every platform. A library distribution would not promise that.
        std::mt19937 rng(21);
        for (int k = 0; k < 18; k++)
        {
            int i = static_cast<int>(rng() % n);
            int j = static_cast<int>(rng() % n);
            if (i != j)
            {
                // A symmetric network needs both directions written. Repeated pairs do no harm, so
                // there are at most 18 ties and possibly fewer.
                pData->pNetwork(0)->setTieValue(i, j, 1);
                pData->pNetwork(0)->setTieValue(j, i, 1);
            }
        }
    }
    else
    {
        netvartest::randomTies(*pData->pNetwork(0), 25, 21);
    }
    pData->modelType(c.modelType);
    pData->universalOffset(0.3);
    group.effects("net", kDirectedEffects);
    group.model().needScores(true);
    group.model().needDerivatives(true);
    group.build();
    NetworkVariable* pVariable = group.variable("net");
    // The probability of a pair-based step includes the alter's share of the rates, so the rates
    // must exist before the first evaluation.
    pVariable->calculateRates();
    ScoreHarness harness(group, pVariable);

    bool pair = c.symmetric && c.modelType >= 4 && c.modelType <= 6;
    bool agreement = c.symmetric && c.modelType == 3;
    const Network* pStart = pData->pNetwork(0);
    for (int ego : {0, 3, 7})
    {
        for (int alter = 0; alter < n; alter++)
        {
            // In the pair-based models an actor cannot be its own alter, and in the agreement
            // model the ego's own row has no answer to give, so both skip it. For the other types
            // this row is the no-change step and is checked.
            if (alter == ego && (pair || agreement))
            {
                continue;
            }
            bool tie = pStart->tieValue(ego, alter) != 0;
            if (pair)
            {
                // A pair-based step has two outcomes, toggled or refused, with different log
                // probabilities. Each is checked for its scores, without derivatives.
                harness.check(ego, alter, true, false, false);
                harness.check(ego, alter, false, false, false);
            }
            else if (agreement && !tie)
            {
                // The derivatives cover the ego's choice only.
                harness.check(ego, alter, true, true, false);
                harness.check(ego, alter, false, true, false);
            }
            else
            {
                // Ordinary and double-step choices come here, and also the dropping of an existing
                // tie in the agreement model, which needs no consent from the alter.
                harness.check(ego, alter, true, false, true);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ModelTypes, NetworkVariableScoreTest,
    ::testing::Values(ModelTypeCase{"ordinary", 1, false},
        ModelTypeCase{"ordinarySymmetric", 1, true}, ModelTypeCase{"agreement", 3, true},
        ModelTypeCase{"egoDecides", 4, true}, ModelTypeCase{"bothDecide", 5, true},
        ModelTypeCase{"sumDecides", 6, true}, ModelTypeCase{"doubleStep", 8, false}),
    [](const ::testing::TestParamInfo<ModelTypeCase>& info) { return info.param.label; });

TEST(NetworkVariableTest, TwoModeScoresAndDerivatives)
{
    Group group;
    NetworkLongitudinalData* pData = bipartite(group, 4, 5);
    netvartest::randomTies(*pData->pNetwork(0), 8, 4);
    // The density appears in three roles. The evaluation effect bears on creating and dropping
    // alike, the endowment effect on dropping and the creation effect on creating, so the
    // derivatives include pairs of effects that do not act on the same rows.
    group.effects("bip", {{"density", "eval", -0.4}, {"density", "endow", 0.8},
                             {"density", "creation", 0.2}});
    group.model().needScores(true);
    group.model().needDerivatives(true);
    group.build();
    NetworkVariable* pVariable = group.variable("bip");
    ScoreHarness harness(group, pVariable);
    for (int ego = 0; ego < 4; ego++)
    {
        // Alter 5 is the no-change row after the receivers 0 to 4, so the step that changes
        // nothing has its scores checked too.
        for (int alter = 0; alter <= 5; alter++)
        {
            harness.check(ego, alter, true, false, true);
        }
    }
}

TEST(NetworkVariableTest, ScoresWithAUniversalMeeting)
{
    Group group;
    ActorSet* pActors = group.actors("actors", 8);
    OneModeNetworkLongitudinalData* pData = group.oneMode("net", pActors);
    pData->addSettingName("universal", "universal", "", Permission_Type::BOTH);
    pData->universalOffset(0.8);
    netvartest::randomTies(*pData->pNetwork(0), 20, 8);
    group.effects("net", kDirectedEffects);
    group.model().needScores(true);
    group.model().needDerivatives(true);
    group.build();
    NetworkVariable* pVariable = group.variable("net");
    ScoreHarness harness(group, pVariable);
    for (int seed = 1; seed <= 4; seed++)
    {
        const int ego = seed;
        group.prepare(pVariable, ego);
        testsupport::withRSeed(seed, [&] { pVariable->calculateTieFlipProbabilities(); });
        int met = -1;
        for (int j = 0; j < 8; j++)
        {
            if (j != ego && pVariable->choiceProbability(j) > 0)
            {
                met = j;
            }
        }
        // This first calculation served to find out whom the seed lets the ego meet. Its setting
        // is ended so that the harness can have the same meeting again.
        pVariable->setting(0)->terminateSetting(ego);
        ASSERT_GE(met, 0);
        // Every evaluation now replays the same meeting. With a different alter in the up and down
        // runs, the numeric slope would compare two different sets of choices.
        harness.seed(seed);
        harness.check(ego, met, true, false, true);
        harness.check(ego, ego, true, false, true);
    }
}

// A primary setting with a covariate: the ego chooses among its primary
// partners, the covariate's row and no change, without the universal offset.
// The setting effects read the primary network the simulation's state holds.
TEST(NetworkVariableTest, ScoresInAPrimarySettingWithACovariate)
{
    const int n = 8;
    Group group;
    ActorSet* pActors = group.actors("actors", n);
    OneModeNetworkLongitudinalData* pData = group.oneMode("net", pActors);
    pData->addSettingName("universal", "universal", "", Permission_Type::BOTH);
    pData->addSettingName("primary", "primary", "w", Permission_Type::BOTH);
    pData->universalOffset(0.8);
    Network* pStart = pData->pNetwork(0);
    // Primary partners are reached over one or two ties in either direction. Ego 0 has 1 directly
    // and 2 because 2 also chooses 1; ego 3 has 4 and 5 directly and 6 through 5.
    for (auto tie : std::vector<std::pair<int, int>>{{0, 1}, {2, 1}, {3, 4}, {5, 3}, {6, 5}})
    {
        pStart->setTieValue(tie.first, tie.second, 1);
    }
    ConstantDyadicCovariate* pRow = group.data().createConstantDyadicCovariate("w", pActors, pActors);
    // The covariate opens alter 6 to ego 0, who has no short path to it. The entry of ego 0 with
    // itself must add nothing, since the ego's own row is a choice already. The third entry opens
    // 7 to ego 3.
    pRow->value(0, 6, 1);
    pRow->value(0, 0, 1);
    pRow->value(3, 7, 1);
    group.effects("net", {{"density", "eval", -0.7}, {"recip", "eval", 0.5},
                             {"primary", "eval", 0.4}, {"settingSizeAct", "eval", 0.2},
                             {"recip", "endow", 0.3}});
    // With a rate of 0 for the universal setting, a step falls in the primary one. This is why the
    // step type can be asserted without a seed and the evaluations need none either.
    group.model().settingRateParameter(pData, "universal", 0, 0.0);
    group.model().settingRateParameter(pData, "primary", 0, 2.0);
    group.model().needScores(true);
    group.model().needDerivatives(true);
    group.build();
    NetworkVariable* pVariable = group.variable("net");
    ScoreHarness harness(group, pVariable);
    struct Case
    {
        int ego;
        std::vector<int> choices;
    };
    // Ego 0: partners 1, 2, row 6 and itself; ego 3: partners 4, 5, 6, row 7.
    for (const Case& c : {Case{0, {0, 1, 2, 6}}, Case{3, {3, 4, 5, 6, 7}}})
    {
        group.prepare(pVariable, c.ego);
        pVariable->calculateTieFlipProbabilities();
        ASSERT_EQ(pVariable->stepType(), 1);
        double total = 0;
        for (int j = 0; j < n; j++)
        {
            bool choice = std::find(c.choices.begin(), c.choices.end(), j) != c.choices.end();
            // Tests both directions at once: each listed row must have a positive probability and
            // each other row must have none.
            EXPECT_EQ(choice, pVariable->choiceProbability(j) > 0) << c.ego << " " << j;
            total += pVariable->choiceProbability(j);
        }
        EXPECT_NEAR(total, 1, 1e-14);
        pVariable->setting(1)->terminateSetting(c.ego);
        for (int alter : c.choices)
        {
            harness.check(c.ego, alter, true, false, true);
        }
    }
}

// Without derivatives the scores come from the one sweep over the alters and
// weighted counts, not from contribution rows: effects in the sweep, a second
// covariate's term and effects without a term (columns of their own), with
// structural and missing ties restricting the choices.
TEST(NetworkVariableTest, ScoresWithoutDerivativesComeFromTheSweep)
{
    const int n = 12;
    Group group;
    ActorSet* pActors = group.actors("actors", n);
    OneModeNetworkLongitudinalData* pData = group.oneMode("net", pActors);
    netvartest::randomTies(*pData->pNetwork(0), 40, 31);
    pData->structural(0, 5, 0, true);
    pData->structural(3, 7, 0, true);
    pData->missing(7, 2, 0, true);
    ConstantCovariate* pFirst = group.data().createConstantCovariate("v", pActors);
    ConstantCovariate* pSecond = group.data().createConstantCovariate("u", pActors);
    ConstantDyadicCovariate* pDyadic =
        group.data().createConstantDyadicCovariate("w", pActors, pActors);
    for (int i = 0; i < n; i++)
    {
        // These values run over 0 to 4 and those of the second covariate over 0, 0.5, 1 and 1.5.
        // The ranges set by hand below, 4 and 1.5, are the differences between the largest and the
        // smallest value and have to follow any change here.
        pFirst->value(i, (i * 7) % 5);
        pSecond->value(i, 0.5 * ((i * 3) % 4));
        pDyadic->value(i, (i + 2) % n, 1.5);
    }
    pFirst->missing(4, true);
    pFirst->range(4);
    pSecond->range(1.5);
    struct Term
    {
        const char* name;
        double parameter;
        double internal;
        const char* covariate;
    };
    for (const Term& t : std::vector<Term>{{"density", -1.1, 0, ""}, {"recip", 0.8, 0, ""},
             {"transTrip", 0.3, 0, ""}, {"transRecTrip", -0.2, 0, ""}, {"cycle3", -0.15, 0, ""},
             {"inPop", 0.05, 0, ""}, {"outAct", -0.04, 0, ""}, {"egoX", 0.2, 0, "v"},
             {"altX", 0.25, 0, "v"}, {"simX", 0.7, 0, "v"}, {"altX", -0.3, 0, "u"},
             {"gwespFF", 0.4, 69, ""}, {"X", 0.6, 0, "w"}})
    {
        // The terms are added one by one through the model because each brings an internal
        // parameter and the name of its covariate along with its own parameter.
        group.model().addEffect("net", t.name, "eval", t.parameter, t.internal, t.covariate, "",
            "");
    }
    // Scores are requested but derivatives are not, and this is what selects the computation
    // tested here. Asking for derivatives too would test the other one.
    group.model().needScores(true);
    group.build();
    NetworkVariable* pVariable = group.variable("net");
    ScoreHarness harness(group, pVariable);
    int checked = 0;
    for (int ego : {0, 3, 7, 10})
    {
        group.prepare(pVariable, ego);
        pVariable->calculateTieFlipProbabilities();
        // The open alters are collected before any check, because every check calculates again and
        // overwrites the flags this loop reads. The ego's own row is among them.
        std::vector<int> alters;
        for (int alter = 0; alter < n; alter++)
        {
            if (pVariable->permitted(alter))
            {
                alters.push_back(alter);
            }
        }
        for (int alter : alters)
        {
            harness.check(ego, alter, true, false, false);
            checked++;
        }
    }
    // Guards against an empty pass: if the restrictions closed most rows, the loops would check
    // little and still succeed. Four egos with 12 rows each give at most 48 checks.
    EXPECT_GT(checked, 30);
}

// Two rows of equal probability with contributions 1 and -1: the diagonal
// derivative grows by 0 - 1.
TEST(NetworkVariableTest, DerivativeOfAnEvenChoice)
{
    Group group;
    NetworkLongitudinalData* pData = bipartite(group, 1, 2);
    pData->pNetwork(0)->setTieValue(0, 0, 1);
    // The structural tie closes row 1. What remains is row 0, which drops the existing tie with
    // contribution -1, and row 2, which changes nothing.
    pData->structural(0, 1, 0, true);
    group.effects("bip", {{"density", "eval", 0}});
    group.model().needDerivatives(true);
    EpochSimulation& simulation = group.build();
    NetworkVariable* pVariable = group.variable("bip");
    group.prepare(pVariable, 0);
    pVariable->calculateTieFlipProbabilities();
    EXPECT_EQ(pVariable->choiceProbability(0), 0.5);
    EXPECT_EQ(pVariable->choiceProbability(2), 0.5);
    // Called without a step, because the derivative averages over all rows and does not depend on
    // which one is chosen.
    pVariable->accumulateDerivatives();
    const EffectInfo* pDensity = group.model().rEvaluationEffects("bip")[0];
    // Only the dissolution row counts among 0 .. m - 1: E = -0.5, second
    // moment 0.5.
    EXPECT_DOUBLE_EQ(simulation.derivative(pDensity, pDensity), 0.25 - 0.5);
}

// ---------------------------------------------------------------------------
// Agreement and pair-based ministeps

// Model type 3: the ego's choice, then the alter's agreement to a new tie,
// drawn from the next uniform; a refusal is a diagonal step whose log
// probability includes log(1 - acceptance).
TEST(NetworkVariableTest, AgreementStepRecordsChoiceAndAgreement)
{
    const int n = 6;
    Group group;
    ActorSet* pActors = group.actors("actors", n);
    OneModeNetworkLongitudinalData* pData = group.oneMode("net", pActors, true);
    pData->modelType(3);
    group.effects("net", {{"density", "eval", -0.2}, {"transTrip", "eval", 0.4}});
    group.model().needChain(true);
    EpochSimulation& simulation = group.build();
    NetworkVariable* pVariable = group.variable("net");
    int accepted = 0;
    int refused = 0;
    for (int seed = 1; seed <= 30; seed++)
    {
        const int ego = seed % n;
        group.prepare(pVariable, ego);
        pVariable->calculateTieFlipProbabilities();
        std::vector<double> p = rowProbabilities(pVariable);
        // Two uniforms are drawn in advance: the first picks the alter and the second decides on
        // the agreement.
        std::vector<double> u = testsupport::evalRDoubles("{set.seed(" +
            std::to_string(seed) + "); runif(2)}");
        int alter = indexOfUniform(p, u[0]);
        // Only a new tie needs the alter's consent. For no change and for dropping a tie, q stays
        // 1 and the second uniform plays no part.
        bool newTie = alter != ego && pVariable->pNetwork()->tieValue(ego, alter) == 0;
        double q = 1;
        if (newTie)
        {
            pVariable->checkAlterAgreement(alter);
            q = pVariable->acceptanceProbability();
        }
        bool agrees = !newTie || u[1] < q;

        // Working out the prediction has used the variable's state, so the ego is prepared again
        // for the real step.
        group.prepare(pVariable, ego);
        testsupport::withRSeed(seed, [&] { pVariable->makeChange(ego); });
        NetworkChange* pStep = recordedSteps(simulation.pChain()).back();
        EXPECT_EQ(pStep->alter(), alter);
        EXPECT_EQ(pStep->diagonal(), !agrees || alter == ego);
        // A refused step keeps the alter it was proposed to, and its probability is that of
        // choosing the alter times that of the refusal. With p = 0.15 and q = 0.45 the log is
        // log(0.15) + log(0.55).
        double expected = std::log(p[alter]) + (newTie ? std::log(agrees ? q : 1 - q) : 0);
        EXPECT_NEAR(pStep->logChoiceProbability(), expected, 1e-12);
        if (newTie)
        {
            (agrees ? accepted : refused)++;
            // Looks at the direction from the alter to the ego, because a step in a symmetric
            // network must write both directions.
            EXPECT_EQ(pVariable->pNetwork()->tieValue(alter, ego), agrees ? 1 : 0);
        }
    }
    // Both outcomes have to occur among the 30 seeds, or one side of the expectations above would
    // pass without having been tested.
    EXPECT_GT(accepted, 0);
    EXPECT_GT(refused, 0);
}

// Pair-based models: the alter is drawn in proportion to the rates (the ego
// drawn again), the toggle with the acceptance probability; the record agrees
// with probability() of the same step.
TEST(NetworkVariableTest, PairBasedStepsDrawAsStated)
{
    for (int modelType : {4, 5, 6})
    {
        SCOPED_TRACE(modelType);
        const int n = 7;
        Group group;
        ActorSet* pActors = group.actors("actors", n);
        OneModeNetworkLongitudinalData* pData = group.oneMode("net", pActors, true);
        pData->modelType(modelType);
        pData->pNetwork(0)->setTieValue(0, 2, 1);
        pData->pNetwork(0)->setTieValue(2, 0, 1);
        group.effects("net", {{"density", "eval", 0.3}, {"transTrip", "eval", 0.2}});
        group.model().needChain(true);
        EpochSimulation& simulation = group.build();
        NetworkVariable* pVariable = group.variable("net");
        EXPECT_TRUE(pVariable->networkModelTypeB());
        pVariable->calculateRates();
        // With every actor's rate equal to 1, each ordered pair of different actors contributes 1:
        // 7 * 7 - 7 = 42.
        EXPECT_EQ(pVariable->totalRate(), n * n - n);
        for (int seed = 1; seed <= 12; seed++)
        {
            const int ego = seed % n;
            // Twenty uniforms leave ample room for repeated draws, as each draw hits the ego with
            // probability 1/7.
            std::vector<double> u = testsupport::evalRDoubles("{set.seed(" +
                std::to_string(seed) + "); runif(20)}");
            // Equal rates: the bisection over 1, 2, ..., n picks ceil(u n) - 1.
            size_t draw = 0;
            int alter;
            do
            {
                // With n = 7 and u = 0.5, ceil(3.5) - 1 gives actor 3. Each rejected draw uses up
                // a uniform, so the position in the stream has to be followed as well.
                alter = static_cast<int>(std::ceil(u[draw++] * n)) - 1;
            } while (alter == ego);

            group.prepare(pVariable, ego);
            testsupport::withRSeed(seed, [&] { pVariable->makeChange(ego); });
            ASSERT_TRUE(pVariable->successfulChange());
            EXPECT_EQ(pVariable->alter(), alter);
            // The expected value is the alter's share of the rates in a single draw; the repeated
            // draws that skip the ego do not enter it.
            EXPECT_NEAR(pVariable->alterProbability(), 1.0 / n, 1e-15);
            // Has to be read here, since the call of probability() further down works out the
            // acceptance again.
            double acceptance = pVariable->acceptanceProbability();
            // After the loop, draw points at the first uniform not used for the alter, and that is
            // the one the acceptance is compared with.
            bool accepted = u[draw] < acceptance;
            NetworkChange* pStep = recordedSteps(simulation.pChain()).back();
            EXPECT_EQ(pStep->alter(), alter);
            EXPECT_EQ(pStep->diagonal(), !accepted);
            EXPECT_NEAR(pStep->logChoiceProbability(),
                std::log(1.0 / n) + std::log(accepted ? acceptance : 1 - acceptance), 1e-12);

            // The same step evaluated on the network before the toggle.
            if (accepted)
            {
                // Takes the toggle back in both directions, because probability() values a step on
                // the network it is about to change. After the toggle it would see the opposite
                // change.
                pVariable->pNetwork()->setTieValue(ego, alter, 1 - pVariable->pNetwork()->tieValue(ego, alter));
                pVariable->pNetwork()->setTieValue(alter, ego, 1 - pVariable->pNetwork()->tieValue(alter, ego));
            }
            EXPECT_NEAR(std::log(pVariable->probability(pStep)), pStep->logChoiceProbability(),
                1e-12);
            if (accepted)
            {
                // Repeats the toggle so that the next seed goes on from the network the step
                // really left.
                pVariable->pNetwork()->setTieValue(ego, alter, 1 - pVariable->pNetwork()->tieValue(ego, alter));
                pVariable->pNetwork()->setTieValue(alter, ego, 1 - pVariable->pNetwork()->tieValue(alter, ego));
            }
        }
    }
}

TEST(NetworkVariableTest, BothDecideWithEvenOdds)
{
    Group group;
    ActorSet* pActors = group.actors("actors", 4);
    OneModeNetworkLongitudinalData* pData = group.oneMode("net", pActors, true);
    pData->modelType(5);
    pData->pNetwork(0)->setTieValue(0, 1, 1);
    pData->pNetwork(0)->setTieValue(1, 0, 1);
    group.effects("net", {{"density", "eval", 0}});
    group.model().needScores(true);
    EpochSimulation& simulation = group.build();
    NetworkVariable* pVariable = group.variable("net");
    pVariable->calculateRates();
    const EffectInfo* pDensity = group.model().rEvaluationEffects("net")[0];

    NetworkChange dissolve(pData, 0, 1, false);
    // At parameter 0 each of the two actors favours the tie with probability 0.5. A tie stands if
    // both want it, 0.25, so it is dropped with 0.75. The factor 1/4 is the alter's share of four
    // equal rates.
    EXPECT_DOUBLE_EQ(pVariable->probability(&dissolve), 0.75 / 4);
    NetworkChange create(pData, 0, 2, false);
    // Each call of probability() adds to the same running score, so the part of a single step is
    // the difference around its call.
    double before = simulation.score(pDensity);
    EXPECT_DOUBLE_EQ(pVariable->probability(&create), 0.25 / 4);
    // Accepted creation: 0.5 (e + a) with e = a = 1.
    EXPECT_DOUBLE_EQ(simulation.score(pDensity) - before, 1.0);
    NetworkChange refuse(pData, 0, 2, true);
    before = simulation.score(pDensity);
    EXPECT_DOUBLE_EQ(pVariable->probability(&refuse), 0.75 / 4);
    // A refusal has probability 1 - q with q = 0.25, so its score is -q / (1 - q) times the score
    // of an acceptance, which is 1: -1/3 in all.
    EXPECT_DOUBLE_EQ(simulation.score(pDensity) - before, -(0.25 / 0.75) * 0.5 * 2);
}

TEST(NetworkVariableTest, DoubleStepCodesAndTheirProbabilities)
{
    for (int code : {1, 7, 8, 9, 10})
    {
        Group group;
        ActorSet* pActors = group.actors("actors", 3);
        ActorSet* pOthers = group.actors("others", 2);
        group.oneMode("net", pActors)->modelType(code);
        // The two-mode network gets the same code, to show that the code has no such effect there:
        // it is expected to report no double step for any of the values.
        group.twoMode("bip", pActors, pOthers)->modelType(code);
        group.effects("net", {{"density", "eval", 0}});
        group.effects("bip", {{"density", "eval", 0}});
        group.build();
        NetworkVariable* pOneMode = group.variable("net");
        EXPECT_EQ(pOneMode->networkModelTypeDoubleStep(), code != 1) << code;
        // Codes 7, 8, 9 and 10 stand for the probabilities 0.25, 0.5, 0.75 and 1; code 1 is the
        // ordinary step with 0.
        EXPECT_DOUBLE_EQ(pOneMode->networkDoubleStepProb(), code == 1 ? 0 : 0.25 * (code - 6));
        EXPECT_FALSE(group.variable("bip")->networkModelTypeDoubleStep());
        if (code != 1)
        {
            group.prepare(pOneMode, 1);
            testsupport::withRSeed(3, [&] { pOneMode->makeChange(1); });
            int chosen = pOneMode->alter();
            // The network starts empty, so a chosen alter other than the ego must have its tie
            // from actor 1 afterwards.
            EXPECT_TRUE(chosen == 1 || pOneMode->pNetwork()->tieValue(1, chosen) == 1);
        }
    }
}

// ---------------------------------------------------------------------------
// Likelihood operations

TEST(NetworkVariableTest, RandomMiniStepDrawsFromTheChoiceProbabilities)
{
    Group group;
    ActorSet* pActors = group.actors("actors", 8);
    OneModeNetworkLongitudinalData* pData = group.oneMode("net", pActors);
    netvartest::randomTies(*pData->pNetwork(0), 16, 9);
    group.effects("net", kDirectedEffects);
    group.build();
    NetworkVariable* pVariable = group.variable("net");
    for (int seed = 1; seed <= 6; seed++)
    {
        int ego = seed;
        group.prepare(pVariable, ego);
        pVariable->calculateTieFlipProbabilities();
        std::vector<double> p = rowProbabilities(pVariable);
        double u = testsupport::evalRDoubles("{set.seed(" + std::to_string(seed) +
            "); runif(1)}")[0];
        // The caller owns the step that randomMiniStep() returns, and the smart pointer frees it
        // on every way out, failed assertions included.
        std::unique_ptr<MiniStep> pStep;
        testsupport::withRSeed(seed, [&] { pStep.reset(pVariable->randomMiniStep(ego)); });
        NetworkChange* pChange = dynamic_cast<NetworkChange*>(pStep.get());
        ASSERT_NE(pChange, nullptr);
        EXPECT_EQ(pChange->alter(), indexOfUniform(p, u));
        EXPECT_EQ(pChange->diagonal(), pChange->alter() == ego);
        EXPECT_NEAR(pChange->logChoiceProbability(), std::log(p[pChange->alter()]), 1e-12);
        // Valuing the returned step gives the probability from before the draw, which shows that
        // randomMiniStep() proposes a step without changing the network.
        EXPECT_NEAR(pVariable->probability(pChange), p[pChange->alter()], 1e-14);
    }
}

TEST(NetworkVariableTest, ValidMissingAndStructuralMiniSteps)
{
    Group group(3);
    ActorSet* pActors = group.actors("actors", 6);
    OneModeNetworkLongitudinalData* pData = group.oneMode("net", pActors);
    Network* pStart = pData->pNetwork(0);
    pStart->setTieValue(0, 1, 1);
    pStart->setTieValue(0, 2, 1);
    pData->structural(0, 3, 0, true);
    pData->missing(1, 2, 1, true);
    pData->maxDegree(3);
    group.data().active(pActors, 4, 0, false);
    group.effects("net", {{"density", "eval", 0}});
    group.build();
    NetworkVariable* pVariable = group.variable("net");

    struct Case
    {
        int ego;
        int alter;
        bool upOnly;
        bool downOnly;
        // Passed on to validMiniStep(). If it is false, the up-only and down-only flags are left
        // out of the judgement, so a step they forbid counts as valid.
        bool check;
        bool valid;
    };
    // Actor 0 has ties to 1 and 2. Dropping the tie to 1 fails under up-only, and creating 1 -> 2
    // fails under down-only, each passing when the check is off. The tie 0 -> 3 is structural and
    // actor 4 is absent, so those fail without any flag. The diagonal step of actor 2 passes even
    // with both flags set.
    for (const Case& c : {Case{0, 1, false, false, true, true}, Case{0, 1, true, false, true, false},
             Case{0, 1, true, false, false, true}, Case{1, 2, false, true, true, false},
             Case{1, 2, false, true, false, true}, Case{0, 3, false, false, true, false},
             Case{1, 4, false, false, true, false}, Case{2, 2, true, true, true, true}})
    {
        SCOPED_TRACE(testing::Message() << c.ego << " -> " << c.alter);
        // The flags are changed after build() and take effect at once, so the variable reads them
        // from the data at each call.
        pData->upOnly(0, c.upOnly);
        pData->downOnly(0, c.downOnly);
        NetworkChange step(pData, c.ego, c.alter, c.ego == c.alter);
        EXPECT_EQ(pVariable->validMiniStep(&step, c.check), c.valid);
    }
    pData->upOnly(0, false);
    pData->downOnly(0, false);
    // Out-degree at the maximum: existing ties may go, no new tie may come.
    NetworkChange toFive(pData, 0, 5, false);
    NetworkChange dissolve(pData, 0, 2, false);
    EXPECT_TRUE(pVariable->validMiniStep(&toFive));
    // The direct change raises the out-degree of actor 0 from 2 to 3, the maximum. It is undone
    // below so that the later checks see the starting network.
    pVariable->pNetwork()->setTieValue(0, 4, 1);
    EXPECT_FALSE(pVariable->validMiniStep(&toFive));
    EXPECT_TRUE(pVariable->validMiniStep(&dissolve));
    pVariable->pNetwork()->setTieValue(0, 4, 0);

    NetworkChange missingAtEnd(pData, 1, 2, false);
    NetworkChange plain(pData, 0, 1, false);
    NetworkChange structural(pData, 0, 3, false);
    NetworkChange diagonal(pData, 0, 0, true);
    // The tie from 1 to 2 is missing at the end of the period but not at its start, and that is
    // enough for the step to count as missing.
    EXPECT_TRUE(pVariable->missing(&missingAtEnd));
    EXPECT_FALSE(pVariable->missing(&plain));
    EXPECT_TRUE(pVariable->structural(&structural));
    EXPECT_FALSE(pVariable->structural(&plain));
    EXPECT_FALSE(pVariable->structural(&diagonal));
}

// ---------------------------------------------------------------------------
// Composition change

TEST(NetworkVariableTest, LeaversAndJoinersFollowTheObservedStart)
{
    Group group;
    ActorSet* pActors = group.actors("actors", 4);
    OneModeNetworkLongitudinalData* pData = group.oneMode("net", pActors);
    Network* pStart = pData->pNetwork(0);
    pStart->setTieValue(0, 1, 1);
    pStart->setTieValue(1, 2, 1);
    pStart->setTieValue(2, 1, 1);
    // Actor 3's possible ties are all structural but the one to actor 2.
    pData->structural(3, 0, 0, true);
    pData->structural(3, 1, 0, true);
    group.effects("net", {{"density", "eval", 0}});
    EpochSimulation& simulation = group.build();
    NetworkVariable* pVariable = group.variable("net");
    SimulationActorSet* pSet = simulation.pSimulationActorSet(pActors);
    // Three other actors are present and two of the ties to them are structural, so one alter is
    // left to choose.
    EXPECT_TRUE(pVariable->canMakeChange(3));
    EXPECT_EQ(pVariable->structuralTieCount(3), 2);

    // The actor set is updated before the variable is told, for the leaver here and for the joiner
    // below, so that the variable counts possible alters with the new composition.
    pSet->active(2, false);
    pVariable->actOnLeaver(pSet, 2);
    // The ties 1 -> 2 and 2 -> 1 go with actor 2, incoming as well as outgoing, and 0 -> 1
    // remains.
    EXPECT_EQ(pVariable->pNetwork()->tieCount(), 1);
    // Two structural ties among two possible ones: no opportunity.
    EXPECT_FALSE(pVariable->canMakeChange(3));
    EXPECT_FALSE(pVariable->canMakeChange(2));

    pSet->active(2, true);
    pVariable->actOnJoiner(pSet, 2);
    // On return the actor gets back the ties of the observed start in both directions, which makes
    // three again.
    EXPECT_EQ(pVariable->pNetwork()->tieCount(), 3);
    EXPECT_TRUE(pVariable->canMakeChange(3));

    // Two outgoing ties of actor 1 are moved away from the observed start, one added and one
    // removed, and setLeaverBack() must reverse both.
    pVariable->pNetwork()->setTieValue(1, 3, 1);
    pVariable->pNetwork()->setTieValue(1, 2, 0);
    pVariable->setLeaverBack(pSet, 1);
    EXPECT_EQ(pVariable->pNetwork()->tieValue(1, 2), 1);
    EXPECT_EQ(pVariable->pNetwork()->tieValue(1, 3), 0);
    EXPECT_EQ(pVariable->pNetwork()->tieValue(0, 1), 1);
}

TEST(NetworkVariableTest, InactiveReceiversTakeNoNewTie)
{
    Group group;
    ActorSet* pActors = group.actors("actors", 5);
    OneModeNetworkLongitudinalData* pData = group.oneMode("net", pActors);
    pData->pNetwork(0)->setTieValue(0, 3, 1);
    group.data().active(pActors, 3, 0, false);
    group.data().active(pActors, 4, 0, false);
    group.effects("net", {{"density", "eval", 0.4}});
    group.model().needScores(true);
    group.model().needDerivatives(true);
    group.build();
    NetworkVariable* pVariable = group.variable("net");
    group.prepare(pVariable, 0);
    pVariable->calculateTieFlipProbabilities();

    // The tie to the absent actor 3 may still be dropped; none to 4 may come.
    const std::vector<bool> permitted = {true, true, true, true, false};
    const double create = std::exp(0.4);
    // The four open choices weigh 1 for no change, about 1.492 for each new tie to 1 or 2, and
    // about 0.670 for dropping the tie to 3, in all about 4.654. The probabilities are roughly
    // 0.215, 0.321, 0.321 and 0.144.
    const double total = 1 + 2 * create + std::exp(-0.4);
    const std::vector<double> p = {1 / total, create / total, create / total,
        std::exp(-0.4) / total, 0};
    for (int j = 0; j < 5; j++)
    {
        EXPECT_EQ(pVariable->permitted(j), permitted[j]) << j;
        EXPECT_NEAR(pVariable->choiceProbability(j), p[j], 1e-14) << j;
    }

    // A proposal may ask for the probability of a new tie to 4: none, and
    // neither the score nor the derivative moves.
    const EffectInfo* pDensity = netvartest::allEffects(pVariable)[0]->pEffectInfo();
    EpochSimulation& rSimulation = group.simulation();
    NetworkChange absent(pData, 0, 4, false);
    EXPECT_EQ(pVariable->probability(&absent), 0.0);
    // Exact zeros can be expected because nothing has been accumulated on this simulation so far.
    // An impossible step that still added its terms would show up here at once.
    EXPECT_EQ(rSimulation.score(pDensity), 0.0);
    EXPECT_EQ(rSimulation.derivative(pDensity, pDensity), 0.0);

    // A possible choice scores its contribution less the expected one: +1
    // for the new ties to 1 and 2, -1 for dropping the tie to 3, 0 for no
    // change.
    const double expected = (2 * create - std::exp(-0.4)) / total;
    // The expected contribution is about 0.497 and the expected square about 0.785. That gives a
    // score of about 0.503 for the new tie and a derivative of minus the variance, about -0.538.
    const double square = (2 * create + std::exp(-0.4)) / total;
    NetworkChange present(pData, 0, 1, false);
    EXPECT_NEAR(pVariable->probability(&present), p[1], 1e-14);
    // Compared with the total itself and not with a difference, which works because the impossible
    // step before it added nothing.
    EXPECT_NEAR(rSimulation.score(pDensity), 1 - expected, 1e-12);
    EXPECT_NEAR(rSimulation.derivative(pDensity, pDensity), -(square - expected * expected),
        1e-12);
}
