// The steps of the Metropolis-Hastings sampler one by one: the step
// probabilities, the adaptation of the permutation length, the ratio and
// the counts of cancelling a diagonal ministep, rejections and aborts, the
// refusals of the pair steps, local updates and the neighbourhood of a
// change, and the burn-in of a new chain.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "RTestSupport.h"
#include "ml/MLTestSupport.h"
#include "model/State.h"

using namespace korva;
using namespace mltest;

namespace
{

// The chain's ministeps with the values they hold.
struct Snapshot
{
    std::vector<MiniStep*> order;
    std::map<MiniStep*, double> keys;
};

Snapshot snapshot(const Chain* pChain)
{
    Snapshot result;
    result.order = steps(pChain);
    for (MiniStep* pStep : result.order)
    {
        result.keys[pStep] = pStep->orderingKey();
    }
    return result;
}

int outcomes(const DependentVariable* pVariable, const MLSimulation& rSimulation, int index)
{
    return pVariable->acceptances(index) + pVariable->rejections(index) +
        rSimulation.aborts(index);
}

} // namespace

TEST(MLStepsTest, StepProbabilitiesAndThePermutationLength)
{
    MLGroup group(3, {}, {{0, 1}});
    group.effect("net", "density", "eval", 0);
    // Seven distinct values: each must reach the kind of its own name.
    const double probabilities[7] = {0.1, 0.05, 0.2, 0.15, 0.25, 0.03, 0.02};
    group.model.insertDiagonalProbability(probabilities[0]);
    group.model.cancelDiagonalProbability(probabilities[1]);
    group.model.permuteProbability(probabilities[2]);
    group.model.insertPermuteProbability(probabilities[3]);
    group.model.deletePermuteProbability(probabilities[4]);
    group.model.insertRandomMissingProbability(probabilities[5]);
    group.model.deleteRandomMissingProbability(probabilities[6]);
    MLSimulation& simulation = group.build();
    simulation.incrementAborts(4);
    simulation.setUpProbabilityArray();
    for (int kind = 0; kind < 7; kind++)
    {
        EXPECT_EQ(simulation.moveProbability(kind), probabilities[kind]);
    }
    EXPECT_NEAR(simulation.moveProbability(MLSimulation::MOVE), 0.2, 1e-15);
    EXPECT_EQ(simulation.aborts(4), 0);

    struct Case
    {
        double current;
        double maximum;
        int actual;
        bool accepted;
        double expected;
    };
    const std::vector<Case> cases = {
        {3.5, 5, 3, true, 4.0},
        {3.5, 5, 3, false, 3.0},
        // The stretch reached the end of the chain: no adaptation.
        {3.5, 5, 2, true, 3.5},
        {4.8, 5, 4, true, 5.0},
        {1.2, 5, 1, false, 1.0},
    };
    group.model.minimumPermutationLength(1);
    for (const Case& c : cases)
    {
        group.model.maximumPermutationLength(c.maximum);
        simulation.currentPermutationLength(c.current);
        simulation.actualPermutationLength(c.actual);
        simulation.updateCurrentPermutationLength(c.accepted);
        EXPECT_DOUBLE_EQ(simulation.currentPermutationLength(), c.expected)
            << c.current << " " << c.actual << " " << c.accepted;
    }
}

TEST(MLStepsTest, DiagonalStepsRatiosAndCounts)
{
    // Ten real ministeps, one of them diagonal with reciprocal rate 0.1 and
    // choice probability 0.5: with simple rates the ratio of cancelling it
    // is 10 * 0.1 * 2 * 1 * pInsert / (10 * pCancel).
    MLGroup group(6, {}, {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}, {3, 4}, {4, 5}, {5, 0}});
    group.effect("net", "density", "eval", -0.5);
    group.model.insertDiagonalProbability(0.3);
    group.model.cancelDiagonalProbability(0.6);
    MLSimulation& simulation = group.build();
    simulation.simpleRates(true);
    testsupport::withRSeed(8, [&] { simulation.connect(0); });
    MiniStep* pDiagonal = group.append(group.toggle(2, 2));
    pDiagonal->reciprocalRate(0.1);
    pDiagonal->logChoiceProbability(std::log(0.5));
    ASSERT_EQ(group.chain()->ministepCount(), 11);
    testsupport::withRSeed(9, [&] { simulation.cancelDiagonalMiniStep(); });
    EXPECT_NEAR(simulation.proposalProbability(), 0.2 * 0.3 / 0.6, 1e-14);
    EXPECT_EQ(outcomes(group.net(), simulation, 1), 1);
    EXPECT_EQ(group.chain()->diagonalMinistepCount(), 1 - group.net()->acceptances(1));

    // A rejected insertion has its ratio computed: it counts as a rejection.
    simulation.updateProbabilities();
    const int diagonals = group.chain()->diagonalMinistepCount();
    testsupport::withRSeed(10, [&]
    {
        for (int i = 0; i < 200; i++)
        {
            simulation.insertDiagonalMiniStep();
        }
    });
    EXPECT_EQ(group.net()->acceptances(0) + group.net()->rejections(0), 200);
    EXPECT_GT(group.net()->rejections(0), 0);
    EXPECT_EQ(simulation.aborts(0), 0);
    EXPECT_EQ(group.chain()->diagonalMinistepCount(), diagonals + group.net()->acceptances(0));
}

TEST(MLStepsTest, PermuteRecordsAbortsAndKeepsShortStretches)
{
    MLGroup group(4, {}, {{0, 1}, {1, 2}, {2, 3}, {3, 0}});
    group.effect("net", "density", "eval", 0);
    MLSimulation& simulation = group.build();
    testsupport::withRSeed(4, [&] { simulation.connect(0); });
    const Snapshot before = snapshot(group.chain());

    // A stretch of one is no permutation.
    testsupport::withRSeed(5, [&]
    {
        for (int i = 0; i < 20; i++)
        {
            EXPECT_FALSE(simulation.permute(1));
        }
    });
    EXPECT_EQ(outcomes(group.net(), simulation, 2), 0);

    // In a down-only period the creations are invalid: every permutation
    // that gets to its stretch is abandoned as an abort.
    group.pNet->downOnly(0, true);
    testsupport::withRSeed(6, [&]
    {
        for (int i = 0; i < 20; i++)
        {
            EXPECT_FALSE(simulation.permute(3));
        }
    });
    EXPECT_GT(simulation.aborts(2), 0);
    EXPECT_EQ(group.net()->acceptances(2) + group.net()->rejections(2), 0);
    const Snapshot after = snapshot(group.chain());
    EXPECT_EQ(after.order, before.order);
    EXPECT_EQ(after.keys, before.keys);
}

TEST(MLStepsTest, PairStepsRefuseWhatTheirReverseCannotPropose)
{
    // No pair is inserted in an up-only period.
    {
        MLGroup group(4, {}, {{0, 1}, {1, 2}, {2, 3}});
        group.effect("net", "density", "eval", 0);
        group.model.insertPermuteProbability(0.5);
        group.model.deletePermuteProbability(0.5);
        group.pNet->upOnly(0, true);
        MLSimulation& simulation = group.build();
        testsupport::withRSeed(4, [&] { simulation.connect(0); });
        testsupport::withRSeed(5, [&]
        {
            for (int i = 0; i < 50; i++)
            {
                EXPECT_FALSE(simulation.insertPermute(2));
            }
        });
        EXPECT_EQ(group.chain()->ministepCount(), 4);
        EXPECT_EQ(outcomes(group.net(), simulation, 3), 0);
        EXPECT_EQ(outcomes(group.net(), simulation, 7), 0);
    }

    // The steps for values missing at the end: actor 0's value is missing
    // there. Neither the last real ministep nor a diagonal one is deleted:
    // the insertion proposes neither.
    MLGroup group(3, {}, {{1, 2}}, true);
    for (int i = 0; i < 3; i++)
    {
        group.pBeh->value(0, i, 1 + i);
        group.pBeh->value(1, i, 1 + i);
    }
    group.pBeh->value(1, 0, 2);
    group.pBeh->missing(1, 0, true);
    group.effect("net", "density", "eval", 0);
    group.effect("beh", "linear", "eval", 0);
    group.model.insertPermuteProbability(0.5);
    group.model.deletePermuteProbability(0.5);
    MLSimulation& simulation = group.build();
    simulation.missingBehaviorProbability(1);
    testsupport::withRSeed(4, [&] { simulation.connect(0); });
    Chain* pChain = group.chain();
    pChain->insertBefore(group.step(0, 0), pChain->pFirst()->pNext());
    // The step up of actor 0 last.
    for (MiniStep* pStep : steps(pChain))
    {
        if (pStep->behaviorMiniStep() && !pStep->diagonal())
        {
            pChain->remove(pStep);
            group.append(pStep);
        }
    }
    simulation.updateProbabilities();
    ASSERT_EQ(pChain->missingBehaviorMiniStepCount(), 2);
    const Snapshot before = snapshot(pChain);
    testsupport::withRSeed(5, [&]
    {
        for (int i = 0; i < 50; i++)
        {
            EXPECT_FALSE(simulation.deletePermute(2));
        }
    });
    EXPECT_EQ(snapshot(pChain).order, before.order);
    EXPECT_EQ(outcomes(group.beh(), simulation, 8), 0);
}

TEST(MLStepsTest, LocalUpdatesEvaluateOnlyTheNeighbourhoodOfTheInsertedPair)
{
    // One behaviour variable: behind the shuffled part only the ministeps
    // of the inserted ministep's ego depend on it. Stored probabilities
    // that are not the chain's show which ministeps were evaluated.
    for (bool local : {false, true})
    {
        Data data(2);
        ActorSet* pActors = data.createActorSet("actors", 4);
        BehaviorLongitudinalData* pBeh = data.createBehaviorData("beh", pActors);
        const int start[4] = {1, 3, 1, 3};
        const int end[4] = {3, 1, 3, 1};
        for (int i = 0; i < 4; i++)
        {
            pBeh->value(0, i, start[i]);
            pBeh->value(1, i, end[i]);
        }
        pBeh->calculateProperties();
        Model model;
        model.addEffect("beh", "linear", "eval", 0.3, 0, "", "", "");
        model.localML(local);
        model.insertPermuteProbability(0.5);
        model.deletePermuteProbability(0.5);
        MLSimulation simulation(&data, &model);
        testsupport::withRSeed(21, [&] { simulation.connect(0); });
        Chain* pChain = simulation.pChain();
        const std::vector<MiniStep*> original = steps(pChain);
        const std::set<MiniStep*> originalSet(original.begin(), original.end());
        const double unset = -123;

        bool inserted = false;
        testsupport::withRSeed(22, [&]
        {
            for (int attempt = 0; attempt < 200 && !inserted; attempt++)
            {
                for (MiniStep* pStep : original)
                {
                    pStep->logOptionSetProbability(unset);
                }
                inserted = simulation.insertPermute(1);
            }
        });
        ASSERT_TRUE(inserted);
        const std::vector<MiniStep*> after = steps(pChain);
        std::vector<int> newPositions;
        for (int i = 0; i < static_cast<int>(after.size()); i++)
        {
            if (!originalSet.count(after[i]))
            {
                newPositions.push_back(i);
            }
        }
        ASSERT_EQ(newPositions.size(), 2u);
        const int ego = after[newPositions[0]]->ego();
        int kept = 0;
        for (int i = newPositions[0] + 1; i < newPositions[1]; i++)
        {
            const bool evaluated = after[i]->logOptionSetProbability() != unset;
            const bool expected = !local || i == newPositions[0] + 1 || after[i]->ego() == ego;
            EXPECT_EQ(evaluated, expected) << "local " << local << ", position " << i;
            kept += evaluated ? 0 : 1;
        }
        EXPECT_EQ(kept > 0, local);
    }
}

TEST(MLStepsTest, NeighbourhoodOfAChange)
{
    // "net" has the ties 1 -> 0 and 2 -> 1.
    MLGroup group(4, {{1, 0}, {2, 1}}, {{1, 0}, {2, 1}}, true);
    for (int i = 0; i < 4; i++)
    {
        group.pBeh->value(0, i, 1 + i % 2);
        group.pBeh->value(1, i, 1 + i % 2);
    }
    group.effect("net", "density", "eval", 0);
    group.effect("beh", "linear", "eval", 0);
    MLSimulation& simulation = group.build();
    simulation.initialize(0);
    DependentVariable* pNet = group.net();
    DependentVariable* pBeh = group.beh();

    struct Case
    {
        const char* name;
        bool xNetwork;
        int a;
        int b;
        bool yNetwork;
        int c;
        int d;
        bool expected;
    };
    const std::vector<Case> cases = {
        // Behaviour after behaviour: the same ego, or a tie from y's ego to x's.
        {"beh 0, beh 1: tie 1 -> 0", false, 0, 0, false, 1, 0, true},
        {"beh 1, beh 3: no tie", false, 1, 0, false, 3, 0, false},
        {"beh 2, beh 2", false, 2, 0, false, 2, 0, true},
        // Behaviour before a toggle: always.
        {"beh 3, toggle 0 -> 2", false, 3, 0, true, 0, 2, true},
        // A toggle before behaviour: its ego or alter, or a tie to its alter.
        {"toggle 0 -> 3, beh 3", true, 0, 3, false, 3, 0, true},
        {"toggle 3 -> 1, beh 2: tie 2 -> 1", true, 3, 1, false, 2, 0, true},
        {"toggle 3 -> 2, beh 0", true, 3, 2, false, 0, 0, false},
        // Toggles of the same network: shared actors, ties between them.
        {"toggle 0 -> 2, toggle 2 -> 3", true, 0, 2, true, 2, 3, true},
        {"toggle 0 -> 3, toggle 1 -> 2: tie 1 -> 0", true, 0, 3, true, 1, 2, true},
        {"toggle 3 -> 0, toggle 2 -> 3", true, 3, 0, true, 2, 3, false},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<MiniStep> pX(c.xNetwork ? group.toggle(c.a, c.b) : group.step(c.a, 1));
        std::unique_ptr<MiniStep> pY(c.yNetwork ? group.toggle(c.c, c.d) : group.step(c.c, 1));
        EXPECT_EQ(simulation.neighbourhoodChange(pX.get(), pY.get(), c.xNetwork ? pNet : pBeh,
                      c.xNetwork ? group.net() : nullptr, c.a, c.xNetwork ? c.b : 0),
            c.expected)
            << c.name;
    }
}

TEST(MLStepsTest, PreburninInsertsUntilInsertionsFail)
{
    for (bool diagonals : {true, false})
    {
        MLGroup group(4, {}, {{0, 1}, {1, 2}, {2, 3}});
        group.effect("net", "density", "eval", -0.3);
        // Without diagonal insertions every insertion would be accepted.
        group.model.insertDiagonalProbability(diagonals ? 0.2 : 0);
        group.model.cancelDiagonalProbability(0.2);
        group.model.insertPermuteProbability(0.2);
        group.model.deletePermuteProbability(0.2);
        MLSimulation& simulation = group.build();
        testsupport::withRSeed(7, [&]
        {
            simulation.connect(0);
            simulation.preburnin();
        });
        EXPECT_EQ(group.chain()->diagonalMinistepCount() > 0, diagonals);
        EXPECT_GT(group.net()->rejections(3), 0);
        // The chain still leads to the end observation.
        simulation.gotoLastState();
        EXPECT_EQ(group.net()->pNetwork()->tieCount(), 3);
    }
}

TEST(MLStepsTest, RunningStateFollowsTheChainThroughStepsAndEdits)
{
    // A chain long enough for copies of the running state: after every
    // step, and after changes made to the chain from outside, the state
    // before a random ministep is the start with the ministeps before it.
    TieSet start;
    TieSet end;
    for (int i = 0; i < 15; i++)
    {
        for (int j = 0; j < 15; j++)
        {
            if (i != j && (i * 7 + j * 3) % 5 == 0)
            {
                start.insert({i, j});
            }
            if (i != j && (i * 7 + j * 3) % 5 != 0 && (i + j) % 2 == 0)
            {
                end.insert({i, j});
            }
        }
    }
    MLGroup group(15, start, end);
    // Tie variables missing at the start: their steps change the start.
    const TieSet missing = {{0, 1}, {2, 3}, {4, 6}, {7, 9}};
    for (const auto& tie : missing)
    {
        group.pNet->missing(tie.first, tie.second, 0, true);
    }
    group.effect("net", "density", "eval", -0.5);
    group.effect("net", "recip", "eval", 0.5);
    group.stepProbabilities({0.15, 0.15, 0.15, 0.1, 0.1, 0.1, 0.1});
    group.model.minimumPermutationLength(2);
    group.model.maximumPermutationLength(8);
    MLSimulation& simulation = group.build();
    simulation.simpleRates(true);
    simulation.currentPermutationLength(4);
    Chain* pChain = group.chain();

    int copies = 0;
    testsupport::withRSeed(31, [&]
    {
        simulation.connect(0);
        ASSERT_GT(pChain->ministepCount(), 100);
        simulation.setUpProbabilityArray();
        for (int k = 0; k < 400; k++)
        {
            simulation.MLStep();
            if (k % 40 == 39)
            {
                // From outside: the first ministep moves to the end.
                MiniStep* pStep = pChain->pFirst()->pNext();
                pChain->remove(pStep);
                group.append(pStep);
            }
            MiniStep* pTarget = pChain->randomMiniStep();
            simulation.setStateBefore(pTarget);
            copies = std::max(copies, simulation.checkpointCount());
            TieSet net;
            const Network* pInitial = pChain->pInitialState()->pNetwork("net");
            for (int i = 0; i < 15; i++)
            {
                for (int j = 0; j < 15; j++)
                {
                    if (pInitial->tieValue(i, j))
                    {
                        net.insert({i, j});
                    }
                }
            }
            std::vector<int> none;
            for (MiniStep* pStep = pChain->pFirst()->pNext(); pStep != pTarget;
                 pStep = pStep->pNext())
            {
                applyTo(pStep, net, none);
            }
            TieSet found;
            for (int i = 0; i < 15; i++)
            {
                for (int j = 0; j < 15; j++)
                {
                    if (group.net()->pNetwork()->tieValue(i, j))
                    {
                        found.insert({i, j});
                    }
                }
            }
            ASSERT_EQ(found, net) << "after step " << k;
        }
    });
    EXPECT_GT(copies, 1);
    for (int index : {3, 4, 5, 6, MLSimulation::MOVE_OUTCOME})
    {
        EXPECT_GT(group.net()->acceptances(index), 0) << "outcome " << index;
    }
}

TEST(MLStepsTest, MissingStartStepsAndMovesWithNothingToPropose)
{
    MLGroup group(4, {}, {{0, 1}, {1, 2}, {2, 3}, {3, 0}});
    group.effect("net", "density", "eval", -0.3);
    MLSimulation& simulation = group.build();
    testsupport::withRSeed(4, [&] { simulation.connect(0); });
    const Snapshot before = snapshot(group.chain());
    testsupport::withRSeed(5, [&]
    {
        for (int i = 0; i < 20; i++)
        {
            // No value is missing at the start.
            EXPECT_FALSE(simulation.insertMissing());
            EXPECT_FALSE(simulation.deleteMissing());
            // The general rate model has no moves.
            EXPECT_FALSE(simulation.move());
        }
    });
    for (int index : {5, 6, MLSimulation::MOVE_OUTCOME})
    {
        EXPECT_EQ(outcomes(group.net(), simulation, index), 0) << "outcome " << index;
    }
    EXPECT_EQ(snapshot(group.chain()).order, before.order);
}

TEST(MLStepsTest, InsertMissingAtTheMinimumRaisesTheStartValue)
{
    // Actor 0 is missing at the start with its imputed value 1, the minimum,
    // and observed 1 at the end; the others observe 1, 2 and 3, so the
    // prior of every start value is 1/3. The empty chain can only gain a
    // step down from a start value of 2, whichever way the first draw went,
    // with the ratio lambda * P(-1 | 2) * pDelete / pInsert.
    const double lambda = 0.8;
    const double beta = 0.4;
    const double pInsert = 0.2;
    const double pDelete = 0.3;
    const double down = std::exp(-beta) / (std::exp(-beta) + 1 + std::exp(beta));
    const double expected = lambda * down * pDelete / pInsert;
    int accepted = 0;
    for (int seed = 1; seed <= 12; seed++)
    {
        MLGroup group(4, {}, {}, true);
        for (int observation = 0; observation < 2; observation++)
        {
            for (int actor = 0; actor < 4; actor++)
            {
                group.pBeh->value(observation, actor, std::max(actor, 1));
            }
        }
        group.pBeh->missing(0, 0, true);
        group.effect("beh", "linear", "eval", beta);
        group.model.basicRateParameter(group.pNet, 0, 0);
        group.model.basicRateParameter(group.pBeh, 0, lambda);
        group.model.insertRandomMissingProbability(pInsert);
        group.model.deleteRandomMissingProbability(pDelete);
        MLSimulation& simulation = group.build();
        simulation.simpleRates(true);
        bool changed = false;
        testsupport::withRSeed(seed, [&]
        {
            simulation.connect(0);
            changed = simulation.insertMissing();
        });
        ASSERT_EQ(group.chain()->ministepCount(), changed ? 2 : 1);
        EXPECT_NEAR(simulation.proposalProbability(), expected, 1e-12) << "seed " << seed;
        EXPECT_EQ(group.chain()->pInitialState()->behaviorValues("beh")[0], changed ? 2 : 1);
        if (changed)
        {
            const MiniStep* pStep = group.chain()->pFirst()->pNext();
            EXPECT_EQ(static_cast<const BehaviorChange*>(pStep)->difference(), -1);
            EXPECT_NEAR(pStep->logChoiceProbability(), std::log(down), 1e-12);
            accepted++;
        }
    }
    EXPECT_GT(accepted, 0);
}

TEST(MLStepsTest, MovesWithLocalUpdatesAreAlwaysAccepted)
{
    MLGroup group(5, {{0, 1}}, {{1, 0}, {1, 2}, {2, 3}, {3, 4}, {4, 0}, {0, 2}});
    group.effect("net", "density", "eval", -0.5);
    group.effect("net", "recip", "eval", 0.8);
    group.model.localML(true);
    MLSimulation& simulation = group.build();
    simulation.simpleRates(true);
    testsupport::withRSeed(6, [&]
    {
        simulation.connect(0);
        for (int i = 0; i < 200; i++)
        {
            simulation.move();
        }
    });
    EXPECT_GT(group.net()->acceptances(MLSimulation::MOVE_OUTCOME), 20);
    EXPECT_EQ(group.net()->rejections(MLSimulation::MOVE_OUTCOME), 0);
    EXPECT_EQ(simulation.aborts(MLSimulation::MOVE_OUTCOME), 0);
}
