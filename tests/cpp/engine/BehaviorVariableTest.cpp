// The simulated behaviour variable: choice probabilities at the ends of the
// range, in the absorbing model and in up-only and down-only periods, the
// contribution rows, scores and derivatives against finite differences of
// the log-probability, the score errors, the ministep with its distance and
// chain entry, and what the likelihood sampler asks of the variable.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "RTestSupport.h"
#include "data/ActorSet.h"
#include "data/BehaviorLongitudinalData.h"
#include "data/Data.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "effects/Effect.h"
#include "engine/BehaviorVariable.h"
#include "engine/EpochSimulation.h"
#include "engine/NetworkVariable.h"
#include "engine/SimulationActorSet.h"
#include "ml/BehaviorChange.h"
#include "ml/Chain.h"
#include "ml/NetworkChange.h"
#include "model/EffectInfo.h"
#include "model/Function.h"
#include "model/Model.h"
#include "model/State.h"
#include "model/tables/Cache.h"
#include "network/Network.h"
#include "utils/RError.h"

using namespace korva;

namespace
{

// Checks a simulated behaviour variable against results worked out separately in the tests:
// closed-form probabilities, finite differences, exposures summed over the ties and, for random
// draws, expected counts. BehaviorGroup owns the data, the model and the simulation. A test adds
// effects and flags, then calls build(), which computes the data properties, starts a period and
// returns the variable. Current values are changed only after that, because starting a period
// loads the observed ones. Choice probabilities are read after probabilities(ego) and rates after
// calculateRates(), while scores and derivatives add up until a period is initialised again.
const int N = 5;

// Values of "beh" at the three observations: the range is 1 .. 5.
const int VALUES[3][N] = {
    {1, 2, 3, 4, 5},
    {2, 2, 3, 5, 5},
    {1, 3, 3, 5, 4},
};

// One group of five actors with the behaviour variable "beh" and, on
// request, the network "net" (ties 0->1, 0->2, 1->2). Effects and flags are
// set before build().
struct BehaviorGroup
{
    std::unique_ptr<Data> pData;
    Model model;
    ActorSet* pActors;
    BehaviorLongitudinalData* pBeh;
    OneModeNetworkLongitudinalData* pNet;
    // Declared last so that it is destroyed first: the simulation is built on raw pointers to
    // pData and model, which must outlive it.
    std::unique_ptr<EpochSimulation> pSimulation;

    // Three observations give two periods, 0 and 1. pNet stays null without a network, so only
    // tests that pass true may use it.
    explicit BehaviorGroup(bool withNetwork = false) : pData(new Data(3)), pNet(nullptr)
    {
        pActors = pData->createActorSet("actors", N);
        if (withNetwork)
        {
            pNet = pData->createOneModeNetworkData("net", pActors);
            pNet->tieValue(0, 1, 0, 1);
            pNet->tieValue(0, 2, 0, 1);
            pNet->tieValue(1, 2, 0, 1);
            // The network is complete at this point, so its properties are computed here. Those of
            // "beh" wait for build(), since tests still set flags on it.
            pNet->calculateProperties();
        }
        pBeh = pData->createBehaviorData("beh", pActors);
        for (int t = 0; t < 3; t++)
            for (int i = 0; i < N; i++)
                pBeh->value(t, i, VALUES[t][i]);
    }

    // The evaluation, endowment or creation function is chosen by type. The returned info is the
    // key under which the simulation later reports scores, derivatives and change contributions.
    EffectInfo* effect(const std::string& name, const std::string& type, double parameter)
    {
        return model.addEffect("beh", name, type, parameter, 0, "", "", "");
    }

    // The returned reference belongs to pSimulation. A second call would destroy that simulation
    // and leave earlier references dangling, so each group is built once.
    BehaviorVariable& build(int period = 0)
    {
        // Must come after the test has marked missing values or restricted periods, and before the
        // simulation that is constructed from these data.
        pBeh->calculateProperties();
        pSimulation.reset(new EpochSimulation(pData.get(), &model));
        pSimulation->initialize(period);
        return *variable();
    }

    BehaviorVariable* variable() const
    {
        // Yields null if the simulation's variable is not a behaviour variable; build()
        // dereferences the result without testing it.
        return dynamic_cast<BehaviorVariable*>(pSimulation->pVariable("beh"));
    }

    // What the simulation does before a variable computes the ego's choice.
    void probabilities(int ego)
    {
        pSimulation->pCache()->initialize(ego);
        variable()->calculateProbabilities(ego);
    }
};

// The three probabilities from the three utilities of the options that are
// possible (NaN marks an option that is not).
std::vector<double> softmax(double down, double up)
{
    // Staying has utility 0 and so weight exp(0) = 1. With down = -0.7 and up = 0.8 the weights
    // are 0.497, 1 and 2.226, which gives probabilities of about 0.133, 0.269 and 0.598. An
    // impossible option gets weight 0, so the others share its probability.
    const double wDown = std::isnan(down) ? 0 : std::exp(down);
    const double wUp = std::isnan(up) ? 0 : std::exp(up);
    const double sum = wDown + 1 + wUp;
    return {wDown / sum, 1 / sum, wUp / sum};
}

const double NaN = std::nan("");

// ---------------------------------------------------------------------------
// Probabilities and contribution rows

TEST(BehaviorVariableTest, ProbabilitiesAtTheEndsOfTheRangeAndInRestrictedPeriods)
{
    // Linear effects in all three functions: u(-1) = -(evaluation +
    // endowment parameter), u(+1) = evaluation + creation parameter.
    const double down = -0.7;
    // With an evaluation parameter of 0.5, endowment 0.2 and creation 0.3, the utilities are -(0.5
    // + 0.2) = -0.7 and 0.5 + 0.3 = 0.8.
    const double up = 0.8;
    const double e = std::exp(down);
    struct Case
    {
        const char* label;
        int value;
        int modelType;
        bool upOnly;
        bool downOnly;
        double evaluation;
        std::vector<double> expected;
    };
    // In the absorbing model (type 2) a step blocked by the end of the range keeps its weight of 1
    // and adds it to staying. At the maximum that gives weights 0.497, 2 and 0, so staying has
    // probability 2 / 2.497, about 0.80. The huge utility has its result written out because
    // exp(1000) overflows to infinity and softmax() would return NaN for it.
    const Case cases[] = {
        {"interior", 3, 1, false, false, 0.5, softmax(down, up)},
        {"at the maximum", 5, 1, false, false, 0.5, softmax(down, NaN)},
        {"at the minimum", 1, 1, false, false, 0.5, softmax(NaN, up)},
        {"absorbing interior", 3, 2, false, false, 0.5, softmax(down, up)},
        {"absorbing at the maximum", 5, 2, false, false, 0.5, {e / (e + 2), 2 / (e + 2), 0}},
        {"absorbing at the maximum, no utility", 5, 2, false, false, 0.0,
            {1.0 / 3, 2.0 / 3, 0}},
        {"absorbing at the minimum, no utility", 1, 2, false, false, 0.0,
            {0, 2.0 / 3, 1.0 / 3}},
        {"up-only interior", 3, 1, true, false, 0.5, softmax(NaN, up)},
        {"up-only at the maximum", 5, 1, true, false, 0.5, {0, 1, 0}},
        {"down-only interior", 3, 1, false, true, 0.5, softmax(down, NaN)},
        {"huge utility", 3, 1, false, false, 1000, {0, 0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        BehaviorGroup group;
        group.pBeh->behModelType(c.modelType);
        group.pBeh->upOnly(0, c.upOnly);
        group.pBeh->downOnly(0, c.downOnly);
        // Without utility the other two parameters are 0 too.
        const double rest = c.evaluation == 0.5 ? 1 : 0;
        group.effect("linear", "eval", c.evaluation);
        group.effect("linear", "endow", 0.2 * rest);
        group.effect("linear", "creation", 0.3 * rest);
        BehaviorVariable& variable = group.build();
        // Set after build(), which loads the observed start value 3 for this actor. The range
        // stays 1 .. 5, as it comes from the observations.
        variable.value(2, c.value);
        group.probabilities(2);

        for (int d = -1; d <= 1; d++)
        {
            // Options are stored in the order down, stay, up, so difference d is found at index d
            // + 1.
            EXPECT_NEAR(c.expected[d + 1], variable.choiceProbability(d), 1e-12) << "d " << d;
        }
        // The flags follow the range and the period alone. They are false at an end of the range
        // in the absorbing model too, although the blocked option's weight still counts there, as
        // part of staying.
        const bool downPossible = c.value > 1 && !c.upOnly;
        const bool upPossible = c.value < 5 && !c.downOnly;
        EXPECT_EQ(downPossible, variable.downPossible());
        EXPECT_EQ(upPossible, variable.upPossible());
        // Rows that do not apply hold 0; rows of impossible options NaN.
        EXPECT_EQ(0, variable.evaluationContribution(0, 0));
        EXPECT_EQ(0, variable.endowmentContribution(0, 0));
        EXPECT_EQ(0, variable.creationContribution(0, 0));
        // Endowment applies to decreases only and creation to increases only. A decrease therefore
        // has a creation contribution of 0, which is a real value and differs from the NaN of an
        // option that cannot be chosen.
        if (downPossible)
        {
            EXPECT_EQ(-1, variable.evaluationContribution(-1, 0));
            EXPECT_EQ(-1, variable.endowmentContribution(-1, 0));
            EXPECT_EQ(0, variable.creationContribution(-1, 0));
        }
        else
        {
            EXPECT_TRUE(std::isnan(variable.evaluationContribution(-1, 0)));
            EXPECT_TRUE(std::isnan(variable.endowmentContribution(-1, 0)));
            EXPECT_TRUE(std::isnan(variable.creationContribution(-1, 0)));
        }
        if (upPossible)
        {
            EXPECT_EQ(1, variable.evaluationContribution(1, 0));
            EXPECT_EQ(0, variable.endowmentContribution(1, 0));
            EXPECT_EQ(1, variable.creationContribution(1, 0));
        }
        else
        {
            EXPECT_TRUE(std::isnan(variable.evaluationContribution(1, 0)));
            EXPECT_TRUE(std::isnan(variable.endowmentContribution(1, 0)));
            EXPECT_TRUE(std::isnan(variable.creationContribution(1, 0)));
        }
    }
}

// ---------------------------------------------------------------------------
// Scores and derivatives

// log P(d) of the ego with the effects' parameters set to theta.
double logProbability(BehaviorGroup& group, const std::vector<Effect*>& effects,
    const std::vector<double>& theta, int ego, int difference)
{
    // The effects keep these parameters after the call, so a caller that needs the original ones
    // must set them again.
    for (std::size_t k = 0; k < effects.size(); k++)
        effects[k]->parameter(theta[k]);
    group.probabilities(ego);
    return std::log(group.variable()->choiceProbability(difference));
}

// Compares the analytic scores and derivatives that probability() adds to the simulation with
// central differences of log P, for an evaluation, an endowment and a creation effect together.
TEST(BehaviorVariableTest, ScoresAndDerivativesAreThoseOfTheLogProbability)
{
    BehaviorGroup group;
    const std::vector<EffectInfo*> infos = {
        group.effect("linear", "eval", 0.4),
        group.effect("quad", "eval", -0.3),
        group.effect("linear", "endow", 0.6),
        group.effect("linear", "creation", -0.2),
    };
    // Both flags are set before build(), so that the simulation starts with scores and derivatives
    // switched on.
    group.model.needScores(true);
    group.model.needDerivatives(true);
    BehaviorVariable& variable = group.build();
    // Collected function by function, so that effects[k] belongs to infos[k] and theta[k]. Adding
    // an effect to infos in another order would pair the wrong scores.
    std::vector<Effect*> effects;
    for (const Function* pFunction : {variable.pEvaluationFunction(),
             variable.pEndowmentFunction(), variable.pCreationFunction()})
        effects.insert(effects.end(), pFunction->rEffects().begin(), pFunction->rEffects().end());
    const std::vector<double> theta = {0.4, -0.3, 0.6, -0.2};
    const double h = 1e-5;

    // These actors start at 2, 3 and 4, so all three options are possible. At an end of the range
    // log P of the blocked option would be the log of 0.
    for (int ego : {1, 2, 3})
    {
        for (int d = -1; d <= 1; d++)
        {
            SCOPED_TRACE("ego " + std::to_string(ego) + " difference " + std::to_string(d));
            // Clears the scores and derivatives of the previous pass, so that the sums hold
            // exactly one step. The parameters are then set back to theta, since the last finite
            // difference left them shifted.
            group.pSimulation->initialize(0);
            for (std::size_t k = 0; k < effects.size(); k++)
                effects[k]->parameter(theta[k]);
            BehaviorChange step(group.pBeh, ego, d);
            // This call adds the step's score and derivatives. The later logProbability() calls
            // only recompute probabilities and must leave those sums alone, because they are read
            // in between.
            const double probability = variable.probability(&step);
            EXPECT_NEAR(std::log(probability),
                logProbability(group, effects, theta, ego, d), 1e-12);
            // probability() changes no value.
            EXPECT_EQ(VALUES[0][ego], variable.value(ego));

            for (std::size_t l = 0; l < effects.size(); l++)
            {
                std::vector<double> plus = theta;
                std::vector<double> minus = theta;
                plus[l] += h;
                minus[l] -= h;
                // The central difference has an error of order h squared, about 1e-10 here, far
                // below the tolerance of 1e-6.
                const double score = (logProbability(group, effects, plus, ego, d) -
                    logProbability(group, effects, minus, ego, d)) / (2 * h);
                EXPECT_NEAR(score, group.pSimulation->score(infos[l]), 1e-6) << "effect " << l;
                // Starts at l because second derivatives are symmetric; only pairs with j >= l are
                // asked of the simulation.
                for (std::size_t j = l; j < effects.size(); j++)
                {
                    // The second derivative of log P by central differences.
                    auto shifted = [&](double a, double b) {
                        std::vector<double> t = theta;
                        t[l] += a;
                        t[j] += b;
                        return logProbability(group, effects, t, ego, d);
                    };
                    // Larger than h because the rounding error of log P is divided by 4 * k * k =
                    // 4e-8. With 1e-5 the divisor would be 4e-10 and the noise a hundred times
                    // larger. For j == l the formula still holds, with shifts of 2k, 0, 0 and -2k.
                    const double k = 1e-4;
                    const double second = (shifted(k, k) - shifted(k, -k) - shifted(-k, k) +
                        shifted(-k, -k)) / (4 * k * k);
                    EXPECT_NEAR(second, group.pSimulation->derivative(infos[l], infos[j]), 1e-5)
                        << "effects " << l << ", " << j;
                }
            }
        }
    }
}

// The contributions of an impossible option are NaN, and the score sums must stop with an error
// instead of taking them in. Each case puts its single effect in one function, so the number in
// the message shows which of the three sums noticed it.
TEST(BehaviorVariableTest, ScoresOfAnImpossibleChoiceEndTheCall)
{
    struct Case
    {
        const char* label;
        const char* type;
        int value;
        int difference;
        const char* message;
    };
    const Case cases[] = {
        {"evaluation, decrease at the minimum", "eval", 1, -1, "nan in accumulateScores1"},
        {"endowment, decrease at the minimum", "endow", 1, -1, "nan in accumulateScores2"},
        {"creation, increase at the maximum", "creation", 5, 1, "nan in accumulateScores3"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        BehaviorGroup group;
        group.effect("linear", c.type, 0.5);
        group.model.needScores(true);
        BehaviorVariable& variable = group.build();
        // Moves actor 0 to the end of the range that blocks the step; it starts at 1, so only the
        // creation case changes its value.
        variable.value(0, c.value);
        BehaviorChange step(group.pBeh, 0, c.difference);
        try
        {
            variable.probability(&step);
            ADD_FAILURE() << "no error";
        }
        catch (const RError& error)
        {
            EXPECT_STREQ(c.message, error.what());
        }
    }
}

// Actor 2 has value 3, so steps of 2 and -2 would land on 5 and 1, inside the range. They are
// refused for their size, not for where they lead.
TEST(BehaviorVariableTest, ProbabilityRefusesADifferenceOutsideOneStep)
{
    BehaviorGroup group;
    group.effect("linear", "eval", 0.5);
    BehaviorVariable& variable = group.build();
    for (int difference : {2, -2})
    {
        BehaviorChange step(group.pBeh, 2, difference);
        try
        {
            variable.probability(&step);
            ADD_FAILURE() << "no exception";
        }
        catch (const std::invalid_argument& error)
        {
            EXPECT_STREQ("MiniStep difference out of range [-1,1].", error.what());
        }
    }
    // An ego outside the actor set is refused.
    BehaviorChange outside(group.pBeh, N, 1);
    EXPECT_THROW(variable.probability(&outside), std::out_of_range);
}

// ---------------------------------------------------------------------------
// The ministep

TEST(BehaviorVariableTest, MakeChangeKeepsTheDistanceAndRecordsTheStep)
{
    BehaviorGroup group;
    EffectInfo* pLinear = group.effect("linear", "eval", 0.3);
    group.effect("quad", "eval", -0.4);
    // Actor 4 is missing at the end of the period: its changes do not count.
    group.pBeh->missing(1, 4, true);
    // Recording must be on before build(): the loop reads each step back from the chain, together
    // with the contributions stored in it.
    group.model.needChain(true);
    group.model.needChangeContributions(true);
    BehaviorVariable& variable = group.build();
    Chain* pChain = group.pSimulation->pChain();

    for (int step = 0; step < 60; step++)
    {
        // Takes the actors in turn, so each gets 12 of the 60 steps, including actor 4, whose
        // moves must leave the distance unchanged.
        const int ego = step % N;
        const int before = variable.value(ego);
        group.probabilities(ego);
        // Copied before makeChange(), since the recorded log probability refers to the value
        // before the step.
        const std::vector<double> p = {variable.choiceProbability(-1),
            variable.choiceProbability(0), variable.choiceProbability(1)};
        // A seed of its own for each step makes the draws repeatable.
        testsupport::withRSeed(step, [&] { variable.makeChange(ego); });

        // The last element of the chain is an end marker, so the newest step is the one before it.
        const BehaviorChange* pStep =
            dynamic_cast<const BehaviorChange*>(pChain->pLast()->pPrevious());
        ASSERT_NE(nullptr, pStep);
        EXPECT_EQ(ego, pStep->ego());
        EXPECT_EQ(before + pStep->difference(), variable.value(ego));
        EXPECT_DOUBLE_EQ(std::log(p[pStep->difference() + 1]), pStep->logChoiceProbability());
        // Holds for a drawn difference of 0 too: staying counts as a successful change and is
        // recorded in the chain.
        EXPECT_TRUE(variable.successfulChange());
        EXPECT_GE(variable.value(ego), 1);
        EXPECT_LE(variable.value(ego), 5);
        // The contributions of the linear effect: -1 and +1 where possible.
        const std::vector<double>& rLinear = pStep->changeContributions()->at(pLinear);
        // The recorded contributions hold 0 for an impossible option, unlike the variable's own
        // rows, which hold NaN there.
        EXPECT_EQ(before > 1 ? -1 : 0, rLinear[0]);
        EXPECT_EQ(0, rLinear[1]);
        EXPECT_EQ(before < 5 ? 1 : 0, rLinear[2]);

        // Recomputed from scratch as the sum of absolute deviations from the start values. The
        // loop leaves out actor 4, the last one, because of its missing value.
        int distance = 0;
        for (int i = 0; i < N - 1; i++)
            distance += std::abs(variable.value(i) - VALUES[0][i]);
        EXPECT_EQ(distance, variable.simulatedDistance()) << "step " << step;
    }
    int steps = 0;
    // The first and last elements are markers, so the count runs strictly between them and finds
    // one entry for each makeChange() call, stays included.
    for (MiniStep* pStep = pChain->pFirst()->pNext(); pStep != pChain->pLast();
         pStep = pStep->pNext())
        steps++;
    EXPECT_EQ(60, steps);
}

// Drawing a step for the sampler must not carry it out: value, distance and score stay as they
// were, even with scores switched on.
TEST(BehaviorVariableTest, RandomMiniStepsFollowTheProbabilitiesAndChangeNothing)
{
    BehaviorGroup group;
    group.effect("linear", "eval", 0.4);
    group.model.needScores(true);
    BehaviorVariable& variable = group.build();
    group.probabilities(2);
    const std::vector<double> p = {variable.choiceProbability(-1),
        variable.choiceProbability(0), variable.choiceProbability(1)};

    const int draws = 3000;
    std::vector<int> counts(3, 0);
    testsupport::withRSeed(5, [&] {
        for (int k = 0; k < draws; k++)
        {
            // The caller owns the returned step, so it is held by a unique_ptr and freed in each
            // pass.
            std::unique_ptr<MiniStep> pStep(variable.randomMiniStep(2));
            const BehaviorChange* pChange = dynamic_cast<const BehaviorChange*>(pStep.get());
            // A failed ASSERT leaves only the lambda, not the whole test; the counts below are
            // still checked.
            ASSERT_NE(nullptr, pChange);
            EXPECT_DOUBLE_EQ(std::log(p[pChange->difference() + 1]),
                pChange->logChoiceProbability());
            counts[pChange->difference() + 1]++;
        }
    });
    for (int k = 0; k < 3; k++)
    {
        // Binomial standard error of a count. For staying, p is about 0.316, so 949 of the 3000
        // draws are expected, with a standard error of about 25. A deviation of 4 standard errors,
        // about 102 draws, is the limit.
        const double se = std::sqrt(draws * p[k] * (1 - p[k]));
        EXPECT_LT(std::fabs(counts[k] - draws * p[k]) / se, 4) << "option " << k;
    }
    EXPECT_EQ(VALUES[0][2], variable.value(2));
    EXPECT_EQ(0, variable.simulatedDistance());
    EXPECT_EQ(0, group.pSimulation->score(group.model.rEvaluationEffects("beh")[0]));
}

// A step may fail because it leaves the range, because the value is structural or, only when
// checkUpDown is set, because it goes against a restricted period.
TEST(BehaviorVariableTest, ValidMiniSteps)
{
    BehaviorGroup group;
    group.pBeh->upOnly(1, true);
    group.pBeh->structural(1, 2, true);
    BehaviorVariable& variable = group.build(1);
    // Period 1 starts at the observation 2 2 3 5 5.
    struct Case
    {
        int ego;
        int difference;
        bool checkUpDown;
        bool valid;
    };
    // Actor 3 starts at 5, so a step up would reach 6 and fails with or without the check. Actor 0
    // starts at 2, and 2 - 2 = 0 lies below the minimum of 1. Actor 1 goes from 2 to 1, inside the
    // range, so only the up-only check can reject it.
    const Case cases[] = {
        {2, 0, true, true},   // diagonal, even for a structural value
        {2, 1, true, false},  // structural
        {3, 1, true, false},  // above the maximum
        {3, 1, false, false},
        {1, -1, false, true}, // up-only is not checked
        {1, -1, true, false}, // a decrease in an up-only period
        {1, 1, true, true},
        {0, -2, false, false}, // below the minimum
    };
    for (const Case& c : cases)
    {
        BehaviorChange step(group.pBeh, c.ego, c.difference);
        EXPECT_EQ(c.valid, variable.validMiniStep(&step, c.checkUpDown))
            << "ego " << c.ego << " difference " << c.difference;
    }
    BehaviorChange structuralStep(group.pBeh, 2, 1);
    // The behaviour variable reads the structural flag at the start of the period, observation 1,
    // where it was set for actor 2.
    EXPECT_TRUE(variable.structural(&structuralStep));
    // Missing at observation 1 or 2 of period 1.
    group.pBeh->missing(2, 4, true);
    BehaviorChange missingStep(group.pBeh, 4, 1);
    EXPECT_TRUE(variable.missing(&missingStep));
    EXPECT_FALSE(variable.missing(&structuralStep));
}

// Covers restoring an actor that leaves, sharing values with the state, and applying steps
// directly to a variable.
TEST(BehaviorVariableTest, LeaversChangesAndTheState)
{
    BehaviorGroup group(true);
    ActorSet* pOthers = group.pData->createActorSet("others", 2);
    BehaviorVariable& variable = group.build(1);
    variable.value(3, 1);
    // Actor 3 was moved from 5 to 1. The call for another actor set must leave it at 1, though the
    // index is the same; only the call for the variable's own set brings back the start value of
    // period 1.
    variable.setLeaverBack(group.pSimulation->pSimulationActorSet(pOthers), 3);
    EXPECT_EQ(1, variable.value(3));
    variable.setLeaverBack(variable.pActorSet(), 3);
    EXPECT_EQ(VALUES[1][3], variable.value(3));

    // The simulation's state reads the variable's own values.
    EXPECT_EQ(variable.values(), group.pSimulation->pState()->behaviorValues("beh"));

    BehaviorChange up(group.pBeh, 0, 1);
    up.makeChange(&variable);
    EXPECT_EQ(VALUES[1][0] + 1, variable.value(0));
    BehaviorChange stay(group.pBeh, 0, 0);
    stay.makeChange(&variable);
    EXPECT_EQ(VALUES[1][0] + 1, variable.value(0));
    // A behaviour step checks the kind of variable it is applied to and refuses the network.
    EXPECT_THROW(up.makeChange(group.pSimulation->pVariable("net")), std::invalid_argument);
}

// ---------------------------------------------------------------------------
// Rates that involve a behaviour variable

TEST(BehaviorVariableTest, BehaviorValuesAndDegreesInRates)
{
    BehaviorGroup group(true);
    const double beta = 0.3;
    const double gamma = -0.5;
    group.model.basicRateParameter(group.pNet, 0, 2.0);
    group.model.basicRateParameter(group.pBeh, 0, 1.5);
    // The network's rate depends on the behaviour values and the behaviour's rate on the network's
    // out-degrees, so each variable must read the current state of the other.
    group.model.addEffect("net", "beh", "rate", beta, 0, "beh", "", "covariate");
    group.model.addEffect("beh", "outRate", "rate", gamma, 0, "net", "", "structural");
    group.model.needScores(true);
    BehaviorVariable& variable = group.build();
    DependentVariable* pNet = group.pSimulation->pVariable("net");
    const int outDegrees[N] = {2, 1, 0, 0, 0};

    // Differs from the observed 5, so the rate checks fail if the start values are used instead of
    // the current ones.
    variable.value(4, 2);
    group.pSimulation->calculateRates();
    double netTotal = 0;
    double netSum = 0;
    double behSum = 0;
    for (int i = 0; i < N; i++)
    {
        const double value = variable.value(i);
        EXPECT_DOUBLE_EQ(2.0 * std::exp(beta * value), pNet->rate(i)) << "actor " << i;
        // Actor 0 has two outgoing ties, so its rate is 1.5 * exp(-0.5 * 2), about 0.552; actors
        // without ties keep the basic rate of 1.5.
        EXPECT_DOUBLE_EQ(1.5 * std::exp(gamma * outDegrees[i]), variable.rate(i)) << "actor " << i;
        netTotal += pNet->rate(i);
        netSum += value * pNet->rate(i);
        behSum += outDegrees[i] * variable.rate(i);
    }
    EXPECT_DOUBLE_EQ(netTotal, pNet->totalRate());
    EXPECT_FALSE(pNet->constantRates());

    // A step of the network by actor 1 after a wait of 0.25, then a step of
    // the behaviour variable by actor 0: jump term minus waiting term.
    group.pSimulation->accumulateRateScores(0.25, pNet, 1);
    const BehaviorVariable* pKey = &variable;
    EXPECT_NEAR(VALUES[0][1] - 0.25 * netSum, pNet->behaviorVariableScore(pKey), 1e-12);
    EXPECT_NEAR(-0.25 * behSum, variable.outDegreeScore(
        dynamic_cast<const NetworkVariable*>(pNet)), 1e-12);
    group.pSimulation->accumulateRateScores(0.5, &variable, 0);
    EXPECT_NEAR(VALUES[0][1] - 0.75 * netSum, pNet->behaviorVariableScore(pKey), 1e-12);
    // The waits add up to 0.25 + 0.5 = 0.75. behSum is about 2.013, so the score is 2 - 1.510,
    // about 0.490.
    EXPECT_NEAR(outDegrees[0] - 0.75 * behSum, variable.outDegreeScore(
        dynamic_cast<const NetworkVariable*>(pNet)), 1e-12);
    try
    {
        // The behaviour's own rate has no effect of a behaviour variable, so asking for such a
        // score must throw instead of returning 0.
        variable.behaviorVariableScore(pKey);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ("Unknown behavior variable: The given covariate rate effect is not part "
                     "of the model.", error.what());
    }
}

// Diffusion rate factors follow the current values and the current network;
// their scores are jump terms of the chosen actor minus waiting terms, and
// start again with every period.
TEST(BehaviorVariableTest, DiffusionRateFactorsAndScores)
{
    BehaviorGroup group(true);
    const double theta = 0.2;
    const double eta = -0.3;
    group.model.basicRateParameter(group.pBeh, 0, 1.5);
    group.model.basicRateParameter(group.pBeh, 1, 1.5);
    const EffectInfo* pTotal =
        group.model.addEffect("beh", "totExposure", "rate", theta, 0, "net", "", "diffusion");
    // At least two exposing alters, else no exposure.
    const EffectInfo* pAverage =
        group.model.addEffect("beh", "avExposure", "rate", eta, 2, "net", "", "diffusion");
    group.model.needScores(true);
    BehaviorVariable& variable = group.build();
    Network* pNetwork = dynamic_cast<NetworkVariable*>(
        group.pSimulation->pVariable("net"))->pNetwork();

    // Total and thresholded average exposure from the dense ties.
    auto exposures = [&](std::vector<double>& total, std::vector<double>& average) {
        total.assign(N, 0);
        average.assign(N, 0);
        for (int i = 0; i < N; i++)
        {
            int degree = 0;
            int exposed = 0;
            for (int j = 0; j < N; j++)
            {
                if (i == j || !pNetwork->tieValue(i, j))
                    continue;
                degree++;
                total[i] += variable.value(j);
                exposed += variable.value(j) > 0;
            }
            // The threshold counts alters with a positive value, but the mean is taken over all
            // alters. At the start actor 0 has alters with values 2 and 3, so its total is 5 and
            // its average 2.5. Actor 1 has a single alter, so its average is 0 though its total is
            // 3.
            average[i] = exposed >= 2 ? total[i] / degree : 0;
        }
    };
    auto expectRates = [&](const char* when) {
        SCOPED_TRACE(when);
        std::vector<double> total;
        std::vector<double> average;
        exposures(total, average);
        // Rates are recomputed on each call, as changing a value or a tie does not refresh them by
        // itself.
        group.pSimulation->calculateRates();
        double sum = 0;
        for (int i = 0; i < N; i++)
        {
            EXPECT_NEAR(1.5 * std::exp(theta * total[i] + eta * average[i]), variable.rate(i),
                1e-12) << "actor " << i;
            sum += variable.rate(i);
        }
        EXPECT_NEAR(sum, variable.totalRate(), 1e-12);
    };
    expectRates("start");
    EXPECT_FALSE(variable.constantRates());
    variable.value(2, 1);
    expectRates("after a change of value");
    // Changes the simulated network, not the data. Actor 3 gains alters with values 5 and 1, so
    // its total is 6, its average 3 and its rate 1.5 * exp(0.2 * 6 - 0.3 * 3), about 2.02.
    pNetwork->setTieValue(3, 4, 1);
    pNetwork->setTieValue(3, 2, 1);
    expectRates("after new ties");

    // Waiting terms of the rates of this state; actor 3 steps after 0.25.
    std::vector<double> total;
    std::vector<double> average;
    exposures(total, average);
    double totalSum = 0;
    double averageSum = 0;
    for (int i = 0; i < N; i++)
    {
        // These are the derivatives of the total rate for theta and eta, as each rate is an
        // exponential of the weighted exposures. Times the waiting time they form the waiting
        // terms of the scores.
        totalSum += total[i] * variable.rate(i);
        averageSum += average[i] * variable.rate(i);
    }
    group.pSimulation->accumulateRateScores(0.25, &variable, 3);
    // Without a stepping variable only the waiting term is added and the actor index has no
    // effect, so the total wait is 0.75 with a single jump term, that of actor 3.
    group.pSimulation->accumulateRateScores(0.5, nullptr, 0);
    EXPECT_NEAR(total[3] - 0.75 * totalSum, group.pSimulation->score(pTotal), 1e-12);
    EXPECT_NEAR(average[3] - 0.75 * averageSum, group.pSimulation->score(pAverage), 1e-12);

    // A new period binds its start values and its scores start at 0.
    group.pSimulation->initialize(1);
    // Fetched again from the re-initialised simulation; exposures() sees the new pointer through
    // its reference capture.
    pNetwork = dynamic_cast<NetworkVariable*>(group.pSimulation->pVariable("net"))->pNetwork();
    expectRates("second period");
    exposures(total, average);
    totalSum = 0;
    for (int i = 0; i < N; i++)
        totalSum += total[i] * variable.rate(i);
    group.pSimulation->accumulateRateScores(0.1, nullptr, 0);
    // The score holds only the wait of 0.1, so nothing from the first period, neither its jump
    // term nor its waiting terms, may remain.
    EXPECT_NEAR(-0.1 * totalSum, group.pSimulation->score(pTotal), 1e-12);
}

} // namespace
