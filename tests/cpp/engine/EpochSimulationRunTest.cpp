// Running periods of a simulation: the distribution of the end state against
// a closed form, reproducibility from R's seed, the exact draws of a step,
// the step bound, composition changes, conditional runs, the chain's
// bookkeeping, rate scores and the likelihood of the chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../RTestSupport.h"
#include "data/ActorSet.h"
#include "data/Data.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "engine/EpochSimulation.h"
#include "engine/NetworkVariable.h"
#include "engine/SimulationActorSet.h"
#include "ml/Chain.h"
#include "ml/MiniStep.h"
#include "ml/NetworkChange.h"
#include "model/EffectInfo.h"
#include "model/Model.h"
#include "network/Network.h"
#include "network/TieIterator.h"
#include "utils/RError.h"

namespace
{

using korva::EpochSimulation;

typedef std::set<std::pair<int, int>> TieSet;

const double LOG_SQRT_2PI = 0.5 * std::log(2 * 3.14159265358979323846);

// log of the normal density at 1.
double logNormalAtOne(double mu, double s)
{
    return -LOG_SQRT_2PI - std::log(s) - (1 - mu) * (1 - mu) / (2 * s * s);
}

// One group of two observations with one one-mode network "net" on n
// actors whose only effect is the density of the evaluation function.
struct Group
{
    korva::Data data;
    korva::Model model;
    korva::ActorSet* pActors;
    korva::OneModeNetworkLongitudinalData* pNet;
    std::unique_ptr<EpochSimulation> pSimulation;

    Group(int n, double rate, double density = 0, const TieSet& start = TieSet()) : data(2)
    {
        pActors = data.createActorSet("actors", n);
        pNet = data.createOneModeNetworkData("net", pActors);
        for (const auto& tie : start)
        {
            pNet->tieValue(tie.first, tie.second, 0, 1);
        }
        model.addEffect("net", "density", "eval", density, 0, "", "", "");
        model.basicRateParameter(pNet, 0, rate);
    }

    EpochSimulation& build()
    {
        pNet->calculateProperties();
        pSimulation.reset(new EpochSimulation(&data, &model));
        return *pSimulation;
    }

    korva::NetworkVariable* variable() const
    {
        return dynamic_cast<korva::NetworkVariable*>(pSimulation->pVariable("net"));
    }

    TieSet ties() const
    {
        TieSet result;
        for (korva::TieIterator iter = variable()->pNetwork()->ties(); iter.valid(); iter.next())
        {
            result.insert({iter.ego(), iter.alter()});
        }
        return result;
    }
};

// The real ministeps of the chain, in order.
std::vector<korva::MiniStep*> steps(const korva::Chain* pChain)
{
    std::vector<korva::MiniStep*> result;
    for (korva::MiniStep* pStep = pChain->pFirst()->pNext(); pStep != pChain->pLast();
         pStep = pStep->pNext())
    {
        result.push_back(pStep);
    }
    return result;
}

// R's generator state after set.seed(seed) and `uniforms` uniform draws;
// it replaces the current state.
std::vector<double> seedAfter(int seed, long uniforms)
{
    return testsupport::evalRDoubles("{set.seed(" + std::to_string(seed) + "); invisible(runif(" +
        std::to_string(uniforms) + ")); .Random.seed}");
}

std::vector<double> currentSeed()
{
    return testsupport::evalRDoubles(".Random.seed");
}

// Every tie variable of a density-0 model is a two-state chain: actor i acts
// at rate lambda and picks each of its n - 1 alters and the no-change option
// with probability 1 / n, so each tie flips at rate r = lambda / n,
// independently of the others (thinning of i's opportunities). After time 1
// a tie is present with probability (1 + e^(-2r)) / 2 if it was present at
// the start, (1 - e^(-2r)) / 2 otherwise.
TEST(EpochSimulationRunTest, DensityZeroMatchesTheTwoStateChain)
{
    const int n = 6;
    const double lambda = 3;
    const TieSet start = {{0, 1}, {1, 0}, {2, 3}, {3, 5}, {4, 0}, {5, 2}, {1, 4}, {2, 0}};
    Group group(n, lambda, 0, start);
    group.model.needChain(true);
    group.model.needScores(true);
    EpochSimulation& simulation = group.build();

    const int runs = 4000;
    double sumTies = 0;
    double sumSteps = 0;
    testsupport::withRSeed(31, [&]
    {
        for (int run = 0; run < runs; run++)
        {
            simulation.clearChain();
            simulation.runEpoch(0);
            ASSERT_EQ(simulation.time(), 1.0);
            sumTies += group.variable()->pNetwork()->tieCount();
            const std::vector<korva::MiniStep*> ministeps = steps(simulation.pChain());
            const int k = static_cast<int>(ministeps.size());
            sumSteps += k;

            // Every ministep has the option-set probability of a uniform actor
            // and the reciprocal of the constant total rate; scores only count
            // the ministeps against the whole period's waiting time.
            for (const korva::MiniStep* pStep : ministeps)
            {
                ASSERT_NEAR(pStep->logOptionSetProbability(), -std::log(n), 1e-12);
                ASSERT_NEAR(pStep->reciprocalRate(), 1 / (n * lambda), 1e-15);
                ASSERT_NEAR(pStep->logChoiceProbability(), -std::log(n), 1e-12);
            }
            ASSERT_NEAR(simulation.pChain()->finalReciprocalRate(), 1 / (n * lambda), 1e-15);
            ASSERT_NEAR(simulation.pChain()->mu(), k / (n * lambda), 1e-12);
            ASSERT_NEAR(group.variable()->basicRateScore(), k / lambda - n, 1e-9);

            if (run < 20)
            {
                // The log-likelihood in both forms, from the closed form of
                // the choices.
                double lnK = 0;
                for (int i = 2; i <= k; i++)
                {
                    lnK += std::log(i);
                }
                simulation.simpleRates(true);
                EXPECT_NEAR(simulation.calculateLikelihood(),
                    k * (std::log(lambda) - std::log(n)) - n * lambda - lnK, 1e-9);
                simulation.simpleRates(false);
                const double mu = k / (n * lambda);
                const double s = std::sqrt(k) / (n * lambda);
                const double logNormal = logNormalAtOne(mu, s);
                EXPECT_NEAR(simulation.calculateLikelihood(),
                    -2 * k * std::log(n) + logNormal + std::log(1 / (n * lambda)), 1e-9);
            }
        }
    });

    const double r = lambda / n;
    const double stay = (1 + std::exp(-2 * r)) / 2;
    const double appear = (1 - std::exp(-2 * r)) / 2;
    const int t0 = static_cast<int>(start.size());
    const int pairs = n * (n - 1);
    const double expected = t0 * stay + (pairs - t0) * appear;
    const double variance = t0 * stay * (1 - stay) + (pairs - t0) * appear * (1 - appear);
    EXPECT_NEAR(sumTies / runs, expected, 4 * std::sqrt(variance / runs));
    // The number of ministeps is Poisson with mean n lambda.
    EXPECT_NEAR(sumSteps / runs, n * lambda, 4 * std::sqrt(n * lambda / runs));
}

TEST(EpochSimulationRunTest, SameSeedGivesTheSamePeriod)
{
    auto runOnce = [](EpochSimulation& simulation, Group& group)
    {
        std::vector<std::pair<int, int>> path;
        testsupport::withRSeed(5, [&]
        {
            simulation.clearChain();
            simulation.runEpoch(0);
        });
        for (const korva::MiniStep* pStep : steps(simulation.pChain()))
        {
            path.push_back({pStep->ego(), dynamic_cast<const korva::NetworkChange*>(pStep)->alter()});
        }
        return std::make_pair(group.ties(), path);
    };
    Group first(7, 4, -0.5, {{0, 1}, {2, 3}});
    first.model.needChain(true);
    EpochSimulation& simulation = first.build();
    const auto a = runOnce(simulation, first);
    // Again on the same simulation: the period starts anew from the data.
    const auto b = runOnce(simulation, first);
    Group second(7, 4, -0.5, {{0, 1}, {2, 3}});
    second.model.needChain(true);
    const auto c = runOnce(second.build(), second);
    EXPECT_GT(a.second.size(), 5u);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
}

// Draws of a step in a parallel run: one uniform for the waiting time, one
// for the actor, one for the choice of alter and, for a double-step model,
// one more every step plus one for the alter's ministep. The end-of-period
// step draws only its waiting time.
TEST(EpochSimulationRunTest, EachStepMakesExactlyItsDraws)
{
    struct Case
    {
        int modelType;
        double density;
    };
    for (const Case& c : {Case{1, 0}, Case{1, -1000}, Case{10, -1000}, Case{10, 0}})
    {
        SCOPED_TRACE("model type " + std::to_string(c.modelType) + ", density " +
            std::to_string(c.density));
        Group group(5, 2, c.density);
        group.pNet->modelType(c.modelType);
        group.model.parallelRun(true);
        group.model.needChain(true);
        EpochSimulation& simulation = group.build();
        testsupport::withRSeed(17, [&] { simulation.runEpoch(0); });
        const std::vector<double> seed = currentSeed();

        // A non-diagonal first ministep of a type-10 step is always followed
        // by the alter's ministep; only the last ministep of a step takes the
        // step's rates.
        const std::vector<korva::MiniStep*> ministeps = steps(simulation.pChain());
        long stepCount = 0;
        long secondSteps = 0;
        for (std::size_t p = 0; p < ministeps.size(); p++)
        {
            stepCount++;
            const korva::NetworkChange* pStep =
                dynamic_cast<const korva::NetworkChange*>(ministeps[p]);
            if (c.modelType == 10 && !pStep->diagonal())
            {
                ASSERT_LT(p + 1, ministeps.size());
                EXPECT_EQ(ministeps[p + 1]->ego(), pStep->alter());
                EXPECT_EQ(pStep->reciprocalRate(), 0.0);
                p++;
                secondSteps++;
            }
            EXPECT_NEAR(ministeps[p]->reciprocalRate(), 1 / 10.0, 1e-15);
        }
        if (c.density != 0)
        {
            EXPECT_EQ(group.variable()->pNetwork()->tieCount(), 0);
            EXPECT_EQ(secondSteps, 0);
        }
        const long perStep = c.modelType == 10 ? 4 : 3;
        EXPECT_GT(stepCount, 3);
        EXPECT_EQ(seed, seedAfter(17, 1 + perStep * stepCount + secondSteps));
    }
}

// A conditional run whose target cannot be reached (no tie is ever made) is
// abandoned when the 1000002nd step has not ended the period: 3 uniforms a
// step in a parallel run.
TEST(EpochSimulationRunTest, StepBoundEndsThePeriodWithItsMessage)
{
    Group group(2, 1, -1000);
    group.model.parallelRun(true);
    group.model.conditional(true);
    group.model.conditionalDependentVariable("net");
    group.model.targetChange(&group.data, 0, 1);
    EpochSimulation& simulation = group.build();
    std::string message;
    bool raised = false;
    testsupport::withRSeed(3, [&]
    {
        try
        {
            simulation.runEpoch(0);
        }
        catch (const korva::RError& e)
        {
            raised = true;
            message = e.what();
        }
    });
    EXPECT_TRUE(raised);
    EXPECT_EQ(message, "Unlikely to terminate this epoch:  more than 1000000 steps");
    // Read before seedAfter sets a new seed.
    const std::vector<double> seed = currentSeed();
    EXPECT_EQ(seed, seedAfter(3, 3L * 1000002));
}

TEST(EpochSimulationRunTest, ConditionalRunStopsAtTheTargetDistance)
{
    for (int target : {0, 1, 5, 12})
    {
        SCOPED_TRACE("target " + std::to_string(target));
        Group group(6, 1, 0, {{0, 1}, {3, 4}});
        group.model.conditional(true);
        group.model.conditionalDependentVariable("net");
        group.model.targetChange(&group.data, 0, target);
        group.model.needChain(true);
        EpochSimulation& simulation = group.build();
        testsupport::withRSeed(11 + target, [&] { simulation.runEpoch(0); });

        // Each ministep changes the distance by at most one, so the run stops
        // exactly at the target; a target of 0 still makes one step, which
        // may change a tie. Recount the distance from the networks.
        const std::vector<korva::MiniStep*> ministeps = steps(simulation.pChain());
        ASSERT_FALSE(ministeps.empty());
        const int expected = target > 0 ? target : (ministeps[0]->diagonal() ? 0 : 1);
        EXPECT_EQ(group.variable()->simulatedDistance(), expected);
        const TieSet start = {{0, 1}, {3, 4}};
        const TieSet end = group.ties();
        int distance = 0;
        for (int i = 0; i < 6; i++)
        {
            for (int j = 0; j < 6; j++)
            {
                distance += start.count({i, j}) != end.count({i, j});
            }
        }
        EXPECT_EQ(distance, expected);
        if (target == 0)
        {
            EXPECT_EQ(ministeps.size(), 1u);
        }
        else
        {
            EXPECT_FALSE(ministeps.back()->diagonal());
        }
        EXPECT_GT(simulation.time(), 0.0);
    }

    Group group(3, 1);
    group.model.conditional(true);
    group.model.conditionalDependentVariable("nothing");
    EpochSimulation& simulation = group.build();
    try
    {
        simulation.runEpoch(0);
        FAIL() << "expected an error";
    }
    catch (const korva::RError& e)
    {
        EXPECT_EQ(std::string(e.what()), "EpochSimulation: the conditional variable 'nothing' "
            "is no network or behavior variable of the group.");
    }
}

// Nobody can act until the second actor joins at 0.5: the infinite waits
// carry out the event, then the run goes on to its target; without any
// event left it can only end at the step bound, with no ministep made.
TEST(EpochSimulationRunTest, ConditionalRunWithoutRatesWaitsForEvents)
{
    for (bool joiner : {true, false})
    {
        SCOPED_TRACE(joiner ? "joiner" : "no joiner");
        Group group(2, 1);
        group.data.active(group.pActors, 1, 0, false);
        if (joiner)
        {
            group.data.addJoiningEvent(0, group.pActors, 1, 0.5);
        }
        group.model.conditional(true);
        group.model.conditionalDependentVariable("net");
        group.model.targetChange(&group.data, 0, 1);
        group.model.needChain(true);
        EpochSimulation& simulation = group.build();
        bool raised = false;
        testsupport::withRSeed(4, [&]
        {
            try
            {
                simulation.runEpoch(0);
            }
            catch (const korva::RError&)
            {
                raised = true;
            }
        });
        EXPECT_EQ(raised, !joiner);
        if (joiner)
        {
            EXPECT_GE(simulation.time(), 0.5);
            EXPECT_EQ(group.variable()->simulatedDistance(), 1);
        }
        else
        {
            EXPECT_TRUE(steps(simulation.pChain()).empty());
            EXPECT_EQ(group.variable()->pNetwork()->tieCount(), 0);
        }
    }
}

// Actor 1 leaves at 0.4 and actor 2, absent at the start, joins at 0.6.
TEST(EpochSimulationRunTest, CompositionChangesHappenAtTheirTimes)
{
    const TieSet start = {{1, 0}, {1, 3}, {0, 1}, {2, 3}, {3, 2}, {0, 3}};
    for (bool parallel : {false, true})
    {
        SCOPED_TRACE(parallel ? "parallel" : "not parallel");
        Group group(4, 2, 0, start);
        group.data.active(group.pActors, 2, 0, false);
        group.data.addLeavingEvent(0, group.pActors, 1, 0.4);
        group.data.addJoiningEvent(0, group.pActors, 2, 0.6);
        group.model.needChain(true);
        group.model.needScores(true);
        group.model.parallelRun(parallel);
        EpochSimulation& simulation = group.build();
        korva::SimulationActorSet* pSet = simulation.pSimulationActorSet(group.pActors);
        korva::NetworkVariable* pVariable = group.variable();

        testsupport::withRSeed(parallel ? 8 : 9, [&]
        {
            simulation.initialize(0);
            EXPECT_TRUE(pSet->active(1));
            EXPECT_FALSE(pSet->active(2));
            int events = 0;
            // The active actors times the interval, for the steps that end
            // at an event.
            double eventExposure = 0;
            while (simulation.time() < 1)
            {
                const double before = simulation.time();
                const bool wasActive1 = pSet->active(1);
                const bool wasActive2 = pSet->active(2);
                simulation.runStep();
                if (wasActive1 != pSet->active(1))
                {
                    events++;
                    EXPECT_EQ(simulation.time(), 0.4);
                    EXPECT_EQ(simulation.tau(), 0.4 - before);
                    eventExposure += 3 * simulation.tau();
                    EXPECT_EQ(pVariable->pNetwork()->outDegree(1), 0);
                    EXPECT_EQ(pVariable->pNetwork()->inDegree(1), 0);
                }
                else if (wasActive2 != pSet->active(2))
                {
                    events++;
                    EXPECT_EQ(simulation.time(), 0.6);
                    EXPECT_EQ(simulation.tau(), 0.6 - before);
                    eventExposure += 2 * simulation.tau();
                    // The joiner arrives with its observed ties to the actors
                    // present.
                    EXPECT_EQ(pVariable->pNetwork()->tieValue(2, 3), 1);
                    EXPECT_EQ(pVariable->pNetwork()->tieValue(3, 2), 1);
                }
                else if (!pSet->active(1))
                {
                    EXPECT_EQ(pVariable->pNetwork()->outDegree(1), 0);
                }
            }
            EXPECT_EQ(events, 2);

            // Basic rate score: the ministeps' jumps minus the integral of the
            // total rate (3 actors, then 2, then 3) over the basic rate; a
            // parallel run leaves out the intervals that end at an event.
            const int k = static_cast<int>(steps(simulation.pChain()).size());
            const double exposure =
                3 * 0.4 + 2 * 0.2 + 3 * 0.4 - (parallel ? eventExposure : 0);
            EXPECT_GT(eventExposure, 0);
            EXPECT_NEAR(pVariable->basicRateScore(), k / 2.0 - exposure, 1e-9);
        });

        // A whole period ends with the leaver set back to its observed ties.
        testsupport::withRSeed(10, [&] { simulation.runEpoch(0); });
        EXPECT_FALSE(pSet->active(1));
        EXPECT_TRUE(pSet->active(2));
        EXPECT_EQ(pVariable->pNetwork()->tieValue(1, 0), 1);
        EXPECT_EQ(pVariable->pNetwork()->tieValue(1, 3), 1);
        EXPECT_EQ(pVariable->pNetwork()->tieValue(0, 1), 1);
        EXPECT_EQ(pVariable->pNetwork()->inDegree(1), 1);
        EXPECT_EQ(pVariable->pNetwork()->outDegree(1), 2);
    }
}

// With no rate at all the first waiting time is not a number or infinite:
// the period ends at once, and a pending event is not carried out.
TEST(EpochSimulationRunTest, NoRateEndsThePeriodBeforePendingEvents)
{
    Group group(3, 0, 0, {{0, 1}});
    group.data.addLeavingEvent(0, group.pActors, 1, 0.5);
    group.model.needChain(true);
    EpochSimulation& simulation = group.build();
    testsupport::withRSeed(2, [&] { simulation.runEpoch(0); });
    EXPECT_EQ(simulation.time(), 1.0);
    EXPECT_TRUE(simulation.pSimulationActorSet(group.pActors)->active(1));
    EXPECT_TRUE(steps(simulation.pChain()).empty());
    EXPECT_EQ(group.ties(), TieSet({{0, 1}}));
}

TEST(EpochSimulationRunTest, LikelihoodOfHandMadeChains)
{
    Group group(4, 0.5);
    group.pNet->structural(2, 3, 0, true);
    group.pNet->tieValue(2, 3, 0, 1);
    EpochSimulation& simulation = group.build();
    simulation.initialize(0);
    korva::Chain* pChain = simulation.pChain();

    // An empty chain: only the waiting terms with simple rates, minus
    // infinity otherwise.
    simulation.simpleRates(true);
    EXPECT_DOUBLE_EQ(simulation.calculateLikelihood(), -4 * 0.5);
    simulation.simpleRates(false);
    pChain->finalReciprocalRate(0.5);
    EXPECT_EQ(simulation.calculateLikelihood(), -INFINITY);

    // Two ordinary ministeps and one of a structural tie, which counts in the
    // probabilities but not in k.
    struct Step
    {
        int ego;
        int alter;
        double logChoice;
        double logOptionSet;
        double reciprocalRate;
    };
    const Step made[] = {{0, 1, -1.5, -1.2, 0.3}, {2, 3, -0.25, -1.4, 0.2}, {1, 2, -2, -1.3, 0.4}};
    for (const Step& s : made)
    {
        korva::NetworkChange* pStep = new korva::NetworkChange(group.pNet, s.ego, s.alter, false);
        pStep->logChoiceProbability(s.logChoice);
        pStep->logOptionSetProbability(s.logOptionSet);
        pChain->insertBefore(pStep, pChain->pLast());
        pStep->reciprocalRate(s.reciprocalRate);
    }
    simulation.simpleRates(true);
    EXPECT_NEAR(simulation.calculateLikelihood(), -3.75 + 2 * std::log(0.5) - 2 - std::log(2),
        1e-12);
    simulation.simpleRates(false);
    const double mu = 0.9;
    const double s = std::sqrt(0.09 + 0.04 + 0.16);
    const double logNormal = logNormalAtOne(mu, s);
    EXPECT_NEAR(simulation.calculateLikelihood(), -3.75 - 3.9 + logNormal + std::log(0.5), 1e-12);

    EXPECT_EQ(simulation.lnFactorial(-1), 0.0);
    EXPECT_EQ(simulation.lnFactorial(1), 0.0);
    EXPECT_NEAR(simulation.lnFactorial(5), std::log(120.0), 1e-12);
}

TEST(EpochSimulationRunTest, ScoresAndDerivativesStartEmptyEachPeriod)
{
    Group group(3, 1);
    EpochSimulation& simulation = group.build();
    korva::EffectInfo* pInfo = group.model.rEvaluationEffects("net")[0];
    simulation.score(pInfo, 2.5);
    simulation.derivative(pInfo, pInfo, 1.5);
    std::map<const korva::EffectInfo*, double> row = simulation.derivative(pInfo);
    simulation.initialize(0);
    EXPECT_EQ(simulation.score(pInfo), 0.0);
    EXPECT_EQ(simulation.derivative(pInfo, pInfo), 0.0);
    EXPECT_TRUE(simulation.derivative(pInfo).empty());
    EXPECT_EQ(row.at(pInfo), 1.5);
}

} // namespace
