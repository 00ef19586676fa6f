/*
 * Checks a Chain of ministeps in small hand-made cases with exact expected values: ordering keys,
 * indexes, option lists, sums, random draws, link lookups, copies and the initial state. The
 * fixture owns a data group and a chain on it, and its append helper puts steps before the last
 * sentinel. Steps in the chain belong to the chain, while a step that was removed belongs to the
 * test, which deletes it or inserts it again. The tests of the initial state extend the fixture
 * with observed values, change the start and derive the differences from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "RTestSupport.h"
#include "ml/BehaviorChange.h"
#include "ml/Chain.h"
#include "ml/ChainTestSupport.h"
#include "ml/MiniStep.h"
#include "ml/NetworkChange.h"
#include "ml/Option.h"
#include "model/State.h"
#include "network/Network.h"
#include "utils/Random.h"

using namespace korva;
using chaintest::Group;

namespace
{

class ChainTest : public ::testing::Test
{
protected:
    // A new chain has period -1, which names no pair of observations, so the fixture picks the
    // first period before a step is inserted.
    ChainTest() : lchain(&lgroup.data)
    {
        lchain.period(0);
    }

    // The rate is set while the step is still outside the chain, so the insertion has to bring it
    // into the sums. The chain owns the step afterwards, and the returned pointer stays usable
    // until the step is removed and deleted or the chain is cleared.
    MiniStep* append(MiniStep* pStep, double reciprocalRate = 0)
    {
        pStep->reciprocalRate(reciprocalRate);
        lchain.insertBefore(pStep, lchain.pLast());
        return pStep;
    }

    // The ministeps between the sentinels in chain order.
    std::vector<MiniStep*> listed() const
    {
        std::vector<MiniStep*> steps;
        for (MiniStep* p = lchain.pFirst()->pNext(); p != lchain.pLast(); p = p->pNext())
        {
            steps.push_back(p);
        }
        return steps;
    }

    // Must be declared before the chain: members are built in this order and destroyed in reverse,
    // so the data exist for as long as the chain that points to them.
    Group lgroup;
    Chain lchain;
};

} // namespace

TEST_F(ChainTest, NewChainHoldsOnlyItsSentinels)
{
    // A chain of its own, since the fixture has already given the shared one a period.
    Chain chain(&lgroup.data);
    EXPECT_EQ(chain.period(), -1);
    // The count includes the last sentinel but not the first, so an empty chain has one ministep,
    // at index 0.
    EXPECT_EQ(chain.ministepCount(), 1);
    EXPECT_EQ(chain.pFirst()->pNext(), chain.pLast());
    EXPECT_EQ(chain.pLast()->pPrevious(), chain.pFirst());
    EXPECT_EQ(chain.pFirst()->orderingKey(), 0);
    EXPECT_EQ(chain.pLast()->orderingKey(), 1);
    EXPECT_EQ(chain.pLast()->index(), 0);
    EXPECT_EQ(chain.pInitialState(), nullptr);
    EXPECT_EQ(chain.mu(), 0);
    EXPECT_EQ(chain.sigma2(), 0);
    MiniStep* pDrawn = nullptr;
    // With the last sentinel as the one entry of the index, the draw has a single possible result
    // whatever the seed.
    testsupport::withRSeed(5, [&] { pDrawn = chain.randomMiniStep(); });
    EXPECT_EQ(pDrawn, chain.pLast());

    MiniStep* pStep = new NetworkChange(lgroup.pFriends, 0, 1, false);
    chain.insertBefore(pStep, chain.pLast());
    // The key is the midpoint of the neighbours' keys, here of 0 and 1.
    EXPECT_EQ(pStep->orderingKey(), 0.5);
    EXPECT_EQ(pStep->pChain(), &chain);
    EXPECT_EQ(pStep->index(), 1);
    EXPECT_EQ(chain.ministepCount(), 2);
}

TEST_F(ChainTest, KeysHalveUntilTheGapIsSpentThenTheListIsRenumbered)
{
    // Each step goes between the first sentinel at 0 and the former first step, so its key is half
    // the previous one: 0.5, 0.25, 0.125 and finally 2 to the power of -33. These are exact in a
    // double, so they can be compared for equality.
    for (int n = 1; n <= 33; n++)
    {
        MiniStep* pStep = new BehaviorChange(lgroup.pSmoke, n % 4, 1);
        lchain.insertBefore(pStep, lchain.pFirst()->pNext());
        ASSERT_EQ(pStep->orderingKey(), std::ldexp(1.0, -n)) << n;
    }
    // The 34th insertion finds the gap too small and makes the whole list take whole numbers. With
    // 34 steps and two sentinels the keys run from 0 to 35.
    lchain.insertBefore(new BehaviorChange(lgroup.pSmoke, 0, 1), lchain.pFirst()->pNext());
    double expected = 0;
    // Running until null, and not until the last sentinel, includes both sentinels in the check.
    for (MiniStep* p = lchain.pFirst(); p; p = p->pNext())
    {
        EXPECT_EQ(p->orderingKey(), expected);
        expected += 1;
    }
    EXPECT_EQ(lchain.pLast()->orderingKey(), 35);
    // After the renumbering insertions take midpoints again.
    MiniStep* pStep = new BehaviorChange(lgroup.pSmoke, 1, 1);
    lchain.insertBefore(pStep, lchain.pLast());
    // The new step lies between the last real step at 34 and the sentinel at 35.
    EXPECT_EQ(pStep->orderingKey(), 34.5);
}

TEST_F(ChainTest, AppendsIntoASpentGapMoveTheLastSentinelOn)
{
    std::vector<MiniStep*> steps;
    for (int n = 1; n <= 33; n++)
    {
        // Each append halves the gap below the sentinel's key of 1, which gives 0.5, 0.75, 0.875
        // and so on.
        steps.push_back(append(new BehaviorChange(lgroup.pSmoke, n % 4, 1)));
        ASSERT_EQ(steps.back()->orderingKey(), 1 - std::ldexp(1.0, -n)) << n;
    }
    // Nothing before the new step is renumbered.
    const double a = steps.back()->orderingKey();
    // At the end of the chain there is room above, so the new step takes the key one past its
    // predecessor and the sentinel moves one further. The steps already there keep their keys.
    MiniStep* pStep = append(new BehaviorChange(lgroup.pSmoke, 0, 1));
    EXPECT_EQ(pStep->orderingKey(), a + 1);
    EXPECT_EQ(lchain.pLast()->orderingKey(), a + 2);
    EXPECT_EQ(steps.front()->orderingKey(), 0.5);
    pStep = append(new BehaviorChange(lgroup.pSmoke, 0, 1));
    // The sentinel now stands at a + 2 and the previous step at a + 1, so midpoints are possible
    // again.
    EXPECT_EQ(pStep->orderingKey(), a + 1.5);
}

TEST_F(ChainTest, RemovalMovesTheLastIndexElementIntoTheHole)
{
    MiniStep* d0 = append(new NetworkChange(lgroup.pFriends, 0, 0, true));
    MiniStep* d1 = append(new NetworkChange(lgroup.pFriends, 1, 1, true));
    // A behaviour step with difference 0 changes nothing and counts as diagonal, so it shares the
    // index with the two network steps.
    MiniStep* d2 = append(new BehaviorChange(lgroup.pSmoke, 2, 0));
    append(new NetworkChange(lgroup.pFriends, 1, 2, false));
    ASSERT_EQ(lchain.rDiagonalMiniSteps(), (std::vector<MiniStep*>{d0, d1, d2}));

    lchain.remove(d0);
    // The last element, d2, fills slot 0 and d1 stays in slot 1, so a removal shifts no other
    // entry. The moved step's stored position must change with it, or its own removal would later
    // hit the wrong slot.
    EXPECT_EQ(lchain.rDiagonalMiniSteps(), (std::vector<MiniStep*>{d2, d1}));
    EXPECT_EQ(d2->diagonalIndex(), 0);
    EXPECT_EQ(d1->diagonalIndex(), 1);
    EXPECT_EQ(d0->diagonalIndex(), -1);
    // The ministep index follows the same rule; the last sentinel stays.
    EXPECT_EQ(lchain.ministepCount(), 4);
    for (int k = 0; k < lchain.ministepCount(); k++)
    {
        EXPECT_EQ(lchain.rMiniSteps()[k]->index(), k);
    }
    // The removed step is handed back unlinked and in no index.
    EXPECT_EQ(d0->pChain(), nullptr);
    EXPECT_EQ(d0->pPrevious(), nullptr);
    EXPECT_EQ(d0->pNext(), nullptr);
    EXPECT_EQ(d0->index(), -1);

    // Here the removed step is itself the last element of the index, so there is nothing to move
    // into its place.
    lchain.remove(d1);
    EXPECT_EQ(lchain.rDiagonalMiniSteps(), (std::vector<MiniStep*>{d2}));
    EXPECT_EQ(d2->diagonalIndex(), 0);

    // A removed step can go back in elsewhere.
    lchain.insertBefore(d0, lchain.pFirst()->pNext());
    EXPECT_EQ(listed().front(), d0);
    // The step is first in the chain but second in the index: insertions add at the back of an
    // index, so index order says nothing about chain order.
    EXPECT_EQ(d0->diagonalIndex(), 1);
    // The other removed step went back into the chain, which owns it again, so this is the one
    // left to free.
    delete d1;
}

TEST_F(ChainTest, OptionListsFollowTheChainOrder)
{
    const Option tie(0, 2, 3);
    MiniStep* pLater = append(new NetworkChange(lgroup.pFriends, 2, 3, false));
    MiniStep* pOther = append(new NetworkChange(lgroup.pFriends, 3, 2, false));
    MiniStep* pEarlier = new NetworkChange(lgroup.pFriends, 2, 3, false);
    // The option already has a first step, so inserting before it must replace the head of the
    // list and not just extend its end.
    lchain.insertBefore(pEarlier, pLater);
    MiniStep* pLast = append(new NetworkChange(lgroup.pFriends, 2, 3, false));

    EXPECT_EQ(lchain.firstMiniStepForOption(tie), pEarlier);
    EXPECT_EQ(pEarlier->pNextWithSameOption(), pLater);
    EXPECT_EQ(pLater->pNextWithSameOption(), pLast);
    EXPECT_EQ(pLast->pPreviousWithSameOption(), pLater);
    EXPECT_EQ(pEarlier->pPreviousWithSameOption(), nullptr);
    // The search includes its starting step, so a step with the option finds itself.
    EXPECT_EQ(lchain.nextMiniStepForOption(tie, pEarlier), pEarlier);
    // The two earlier steps of the option lie before the starting step, so the search must pass
    // them over and return the last.
    EXPECT_EQ(lchain.nextMiniStepForOption(tie, pOther), pLast);
    EXPECT_EQ(lchain.nextMiniStepForOption(tie, lchain.pLast()), nullptr);
    EXPECT_EQ(lchain.firstMiniStepForOption(Option(0, 1, 1)), nullptr);

    // The only step of an option leaves an entry without a first step.
    lchain.remove(pOther);
    // An option whose steps are gone must answer like one that never occurred, with null for both
    // lookups.
    EXPECT_EQ(lchain.firstMiniStepForOption(Option(0, 3, 2)), nullptr);
    EXPECT_EQ(lchain.nextMiniStepForOption(Option(0, 3, 2), pLast), nullptr);
    delete pOther;
    lchain.remove(pEarlier);
    EXPECT_EQ(lchain.firstMiniStepForOption(tie), pLater);
    EXPECT_EQ(pLater->pPreviousWithSameOption(), nullptr);
    delete pEarlier;
}

TEST_F(ChainTest, OnlyOptionsMissingAtTheEndAreInTheMissingIndexes)
{
    // The last number before the flag is the observation. Period 0 runs from observation 0 to
    // observation 1, so this tie is missing at the start and the next one at the end.
    lgroup.pFriends->missing(0, 1, 0, true);
    lgroup.pFriends->missing(0, 2, 1, true);
    lgroup.pSmoke->missing(1, 3, true);
    MiniStep* pStartOnly = append(new NetworkChange(lgroup.pFriends, 0, 1, false));
    MiniStep* pEnd = append(new NetworkChange(lgroup.pFriends, 0, 2, false));
    MiniStep* pBehavior = append(new BehaviorChange(lgroup.pSmoke, 3, -1));
    EXPECT_EQ(pStartOnly->missingIndex(), -1);
    EXPECT_EQ(lchain.rMissingNetworkMiniSteps(), std::vector<MiniStep*>{pEnd});
    EXPECT_EQ(lchain.rMissingBehaviorMiniSteps(), std::vector<MiniStep*>{pBehavior});
    // Positions count separately in the two indexes, so the behaviour step is at 0 although the
    // network index has a member at 0 too.
    EXPECT_EQ(pBehavior->missingIndex(), 0);
    lchain.remove(pEnd);
    EXPECT_EQ(lchain.missingNetworkMiniStepCount(), 0);
    EXPECT_EQ(pEnd->missingIndex(), -1);
    EXPECT_EQ(lchain.missingBehaviorMiniStepCount(), 1);
    delete pEnd;
}

TEST_F(ChainTest, SumsOfReciprocalRatesFollowInsertionsRemovalsAndChanges)
{
    MiniStep* pFirst = append(new NetworkChange(lgroup.pFriends, 0, 1, false), 0.5);
    MiniStep* pSecond = append(new BehaviorChange(lgroup.pSmoke, 1, 1), 0.25);
    // The first sum adds the rates, 0.5 + 0.25, and the second their squares, 0.25 + 0.0625.
    EXPECT_NEAR(lchain.mu(), 0.75, 1e-12);
    EXPECT_NEAR(lchain.sigma2(), 0.3125, 1e-12);
    // The sums must lose the old share of the step and gain the new one: 0.75 - 0.25 + 0.2 gives
    // 0.7, and 0.3125 - 0.0625 + 0.04 gives 0.29.
    pSecond->reciprocalRate(0.2);
    EXPECT_NEAR(lchain.mu(), 0.7, 1e-12);
    EXPECT_NEAR(lchain.sigma2(), 0.29, 1e-12);
    lchain.remove(pFirst);
    EXPECT_NEAR(lchain.mu(), 0.2, 1e-12);
    EXPECT_NEAR(lchain.sigma2(), 0.04, 1e-12);
    // Outside the chain a new rate leaves the sums alone.
    pFirst->reciprocalRate(9);
    EXPECT_NEAR(lchain.mu(), 0.2, 1e-12);
    delete pFirst;
}

TEST_F(ChainTest, DrawsTakeOneUniformEach)
{
    // Two steps a round make twelve. Both kinds include diagonal steps, so the diagonal draw has
    // several candidates.
    for (int k = 0; k < 6; k++)
    {
        append(new NetworkChange(lgroup.pFriends, k % 4, k % 4, k % 2 == 0));
        append(new BehaviorChange(lgroup.pSmoke, k % 4, k % 3 - 1));
    }
    MiniStep* pFrom = listed()[2];
    MiniStep* pTo = listed()[9];
    // Both ends count: positions 2 to 9 are eight steps, and a step to itself is one. The whole
    // chain gives 14, the twelve steps and both sentinels.
    ASSERT_EQ(lchain.intervalLength(pFrom, pTo), 8);
    EXPECT_EQ(lchain.intervalLength(pFrom, pFrom), 1);
    EXPECT_EQ(lchain.intervalLength(lchain.pFirst(), lchain.pLast()), 14);
    for (int seed : {1, 7, 2024})
    {
        SCOPED_TRACE(seed);
        MiniStep* pAny = nullptr;
        MiniStep* pDiagonal = nullptr;
        MiniStep* pBetween = nullptr;
        double after = 0;
        testsupport::withRSeed(seed, [&] {
            pAny = lchain.randomMiniStep();
            pDiagonal = lchain.randomDiagonalMiniStep();
            pBetween = lchain.randomMiniStep(pFrom, pTo);
            // A value drawn after the others shows how far the generator has moved on. If a draw
            // took more or fewer than one uniform, this number would differ from the replay below.
            after = nextDouble();
        });
        int any = 0, diagonal = 0, between = 0;
        double expectedAfter = 0;
        // Replays the same seed with plain draws in the same order and with the same ranges, which
        // gives the positions that the chain should have picked.
        testsupport::withRSeed(seed, [&] {
            any = nextInt(lchain.ministepCount());
            diagonal = nextInt(lchain.diagonalMinistepCount());
            between = nextInt(8);
            expectedAfter = nextDouble();
        });
        EXPECT_EQ(pAny, lchain.rMiniSteps()[any]);
        EXPECT_EQ(pDiagonal, lchain.rDiagonalMiniSteps()[diagonal]);
        // The draw is an offset from the start of the interval, which is at position 2 in the
        // list.
        EXPECT_EQ(pBetween, listed()[2 + between]);
        EXPECT_EQ(after, expectedAfter);
    }
}

TEST_F(ChainTest, LinkLookupsMatchTheTieInNetworksOnTheSameActorSets)
{
    // The queries are local objects that are not inserted, so the lookups have to compare the tie
    // and not the pointer.
    NetworkChange friendsTie(lgroup.pFriends, 0, 1, false);
    NetworkChange visitsTie(lgroup.pVisits, 0, 1, false);
    // No ministep of the tie: the opposite sentinels.
    EXPECT_EQ(lchain.pLastMiniStepForLink(&friendsTie), lchain.pFirst());
    EXPECT_EQ(lchain.pFirstMiniStepForLink(&friendsTie), lchain.pLast());

    // The reversed tie is there to show that ego and alter are not interchangeable.
    append(new NetworkChange(lgroup.pFriends, 1, 0, false));
    MiniStep* pOnce = append(new NetworkChange(lgroup.pFriends, 0, 1, false));
    // The same pair in a network to other receivers is another tie.
    append(new NetworkChange(lgroup.pAttends, 0, 1, false));
    EXPECT_EQ(lchain.pLastMiniStepForLink(&friendsTie), pOnce);
    EXPECT_EQ(lchain.pFirstMiniStepForLink(&friendsTie), pOnce);
    EXPECT_EQ(lchain.pLastMiniStepForLink(&visitsTie), lchain.pFirst());
    EXPECT_EQ(lchain.pFirstMiniStepForLink(&visitsTie), lchain.pLast());

    // The tie in another network on the same actors counts too.
    MiniStep* pAdviceEarlier = new NetworkChange(lgroup.pAdvice, 0, 1, false);
    // Placed ahead of the friendship step, so the first link now comes from a different network
    // than the query's.
    lchain.insertBefore(pAdviceEarlier, pOnce);
    MiniStep* pAdviceLater = append(new NetworkChange(lgroup.pAdvice, 0, 1, false));
    EXPECT_EQ(lchain.pFirstMiniStepForLink(&friendsTie), pAdviceEarlier);
    EXPECT_EQ(lchain.pLastMiniStepForLink(&friendsTie), pAdviceLater);
    // Behaviour steps have no link.
    BehaviorChange behavior(lgroup.pSmoke, 0, 1);
    // A query without a link gets the same answer as one without a match, here the last sentinel.
    EXPECT_EQ(lchain.pFirstMiniStepForLink(&behavior), lchain.pLast());
}

TEST_F(ChainTest, CopyIsIndependentAndKeepsRatesSumsAndDifferences)
{
    lchain.period(1);
    MiniStep* pFirst = append(new NetworkChange(lgroup.pFriends, 0, 1, false), 0.2);
    // These two values and the contributions below are set on the original so that the copy can be
    // seen not to take them over.
    pFirst->logChoiceProbability(-0.7);
    pFirst->logOptionSetProbability(-1.1);
    pFirst->changeContributions(new ChangeContributionMap());
    append(new BehaviorChange(lgroup.pSmoke, 2, -1), 0.3);
    // Repeats the option of the first step, so the copy has to build an option list with two
    // entries, and its rate of 0 adds nothing to the sums.
    append(new NetworkChange(lgroup.pFriends, 0, 1, false), 0);
    lchain.finalReciprocalRate(0.4);
    lchain.addInitialStateDifference(new BehaviorChange(lgroup.pSmoke, 1, 1));
    lchain.addEndStateDifference(new NetworkChange(lgroup.pVisits, 2, 0, false));
    lchain.setupInitialState(true);

    std::unique_ptr<Chain> pCopy(lchain.copyChain());
    EXPECT_EQ(pCopy->pData(), &lgroup.data);
    EXPECT_EQ(pCopy->period(), 1);
    // The sums are 0.2 + 0.3 + 0 and 0.04 + 0.09 + 0.
    EXPECT_DOUBLE_EQ(pCopy->mu(), 0.5);
    EXPECT_DOUBLE_EQ(pCopy->sigma2(), 0.13);
    // The final rate and the initial state are not part of a copy, so a caller that needs them has
    // to set them up anew.
    EXPECT_EQ(pCopy->finalReciprocalRate(), 0);
    EXPECT_EQ(pCopy->pInitialState(), nullptr);
    ASSERT_EQ(pCopy->ministepCount(), 4);
    std::vector<MiniStep*> original = listed();
    MiniStep* pCopied = pCopy->pFirst()->pNext();
    // Walks both chains in step. The objects must differ while options and rates agree, and the
    // copied steps must name the copy as their chain.
    for (MiniStep* pStep : original)
    {
        EXPECT_NE(pCopied, pStep);
        EXPECT_EQ(*pCopied->pOption(), *pStep->pOption());
        EXPECT_EQ(pCopied->reciprocalRate(), pStep->reciprocalRate());
        EXPECT_EQ(pCopied->logChoiceProbability(), 0);
        EXPECT_EQ(pCopied->logOptionSetProbability(), 0);
        EXPECT_EQ(pCopied->changeContributions(), nullptr);
        EXPECT_EQ(pCopied->pChain(), pCopy.get());
        pCopied = pCopied->pNext();
    }
    // The copy must end exactly where the original does, without surplus steps.
    EXPECT_EQ(pCopied, pCopy->pLast());
    EXPECT_EQ(pCopy->firstMiniStepForOption(Option(0, 0, 1)), pCopy->pFirst()->pNext());
    ASSERT_EQ(pCopy->rInitialStateDifferences().size(), 1u);
    EXPECT_EQ(static_cast<BehaviorChange*>(pCopy->rInitialStateDifferences()[0])->difference(), 1);
    // Each chain needs difference objects of its own, or clearing them in one would affect the
    // other.
    EXPECT_NE(pCopy->rInitialStateDifferences()[0], lchain.rInitialStateDifferences()[0]);
    ASSERT_EQ(pCopy->rEndStateDifferences().size(), 1u);
    EXPECT_EQ(*pCopy->rEndStateDifferences()[0]->pOption(), Option(1, 2, 0));

    // Changing the copy leaves the original as it was.
    MiniStep* pRemoved = pCopy->pFirst()->pNext();
    pCopy->remove(pRemoved);
    delete pRemoved;
    pCopy->clearEndStateDifferences();
    EXPECT_EQ(listed(), original);
    EXPECT_EQ(lchain.ministepCount(), 4);
    EXPECT_DOUBLE_EQ(lchain.mu(), 0.5);
    EXPECT_EQ(lchain.rEndStateDifferences().size(), 1u);
}

TEST_F(ChainTest, ClearKeepsPeriodInitialStateAndDifferences)
{
    append(new NetworkChange(lgroup.pFriends, 0, 0, true), 0.5);
    append(new BehaviorChange(lgroup.pSmoke, 1, 1), 0.5);
    lchain.finalReciprocalRate(0.1);
    lchain.addInitialStateDifference(new BehaviorChange(lgroup.pSmoke, 1, 1));
    lchain.addEndStateDifference(new BehaviorChange(lgroup.pSmoke, 2, 1));
    lchain.setupInitialState(false);
    // Kept to compare the pointer after clearing: the same state object must stay in place, not an
    // equal new one.
    State* pState = lchain.pInitialState();

    lchain.clear();
    EXPECT_EQ(lchain.ministepCount(), 1);
    EXPECT_EQ(lchain.rMiniSteps()[0], lchain.pLast());
    EXPECT_EQ(lchain.diagonalMinistepCount(), 0);
    EXPECT_EQ(lchain.pFirst()->pNext(), lchain.pLast());
    EXPECT_EQ(lchain.firstMiniStepForOption(Option(2, 1, 0)), nullptr);
    EXPECT_EQ(lchain.mu(), 0);
    EXPECT_EQ(lchain.sigma2(), 0);
    EXPECT_EQ(lchain.finalReciprocalRate(), 0);
    EXPECT_EQ(lchain.period(), 0);
    EXPECT_EQ(lchain.pInitialState(), pState);
    EXPECT_EQ(lchain.rInitialStateDifferences().size(), 1u);
    EXPECT_EQ(lchain.rEndStateDifferences().size(), 1u);
    // The option had a step before the clearing. The new step must start a fresh list and not be
    // linked to the old one.
    MiniStep* pStep = append(new BehaviorChange(lgroup.pSmoke, 1, 1));
    EXPECT_EQ(lchain.firstMiniStepForOption(Option(2, 1, 0)), pStep);
}

// Observation 0 of the group: friends ties (0,2) and (1,2), the latter
// structural; smoke values 1, 2, 3, 1 with actor 3 structural.
class InitialStateTest : public ChainTest
{
protected:
    InitialStateTest()
    {
        lgroup.pFriends->tieValue(0, 2, 0, 1);
        lgroup.pFriends->tieValue(1, 2, 0, 1);
        lgroup.pFriends->structural(1, 2, 0, true);
        const int values[] = {1, 2, 3, 1};
        for (int i = 0; i < 4; i++)
        {
            lgroup.pSmoke->value(0, i, values[i]);
        }
        lgroup.pSmoke->structural(0, 3, true);
    }

    // Changes the initial state away from the observation.
    void imputeStart()
    {
        // The observed ties are (0,2) and (1,2), so the toggles add (0,1) and take both of these
        // away. The diagonal step must leave the network as it is.
        const NetworkChange toggles[] = {
            {lgroup.pFriends, 0, 1, false},
            {lgroup.pFriends, 0, 2, false},
            {lgroup.pFriends, 1, 2, false},
            {lgroup.pFriends, 3, 3, true},
        };
        for (const NetworkChange& step : toggles)
        {
            lchain.changeInitialState(&step);
        }
        // Actor 2 goes from 3 over 4 to 5, actor 0 from 1 to 0 and actor 3, whose value is
        // structural, from 1 to 2.
        const BehaviorChange moves[] = {
            {lgroup.pSmoke, 2, 1},
            {lgroup.pSmoke, 0, -1},
            {lgroup.pSmoke, 2, 1},
            {lgroup.pSmoke, 3, 1},
        };
        for (const BehaviorChange& step : moves)
        {
            lchain.changeInitialState(&step);
        }
    }
};

TEST_F(InitialStateTest, DifferencesLeadFromTheObservationToTheInitialState)
{
    lchain.setupInitialState(true);
    const State* pState = lchain.pInitialState();
    ASSERT_NE(pState, nullptr);
    // With true the state gets a network of its own, so the changes that follow can't reach the
    // observed data.
    EXPECT_NE(pState->pNetwork("friends"), lgroup.pFriends->pNetwork(0));
    imputeStart();

    const Network* pInitial = pState->pNetwork("friends");
    EXPECT_EQ(pInitial->tieValue(0, 1), 1);
    EXPECT_EQ(pInitial->tieValue(0, 2), 0);
    EXPECT_EQ(pInitial->tieValue(1, 2), 0);
    // The added tie (0,1) is the one left after the toggles.
    EXPECT_EQ(pInitial->tieCount(), 1);
    EXPECT_EQ(pState->behaviorValues("smoke")[2], 5);
    EXPECT_EQ(pState->behaviorValues("smoke")[3], 2);
    // The observed data are untouched.
    EXPECT_EQ(lgroup.pFriends->tieValue(0, 2, 0), 1);
    EXPECT_EQ(lgroup.pSmoke->value(0, 2), 3);

    lchain.createInitialStateDifferences();
    const std::vector<MiniStep*>& differences = lchain.rInitialStateDifferences();
    struct Expected
    {
        Option option;
        // Compared for behaviour steps alone; the zeros given for the ties below are not looked
        // at.
        int difference;
    };
    // Structural values give none; behaviour steps are single units.
    const Expected expected[] = {
        {Option(0, 0, 1), 0},
        {Option(0, 0, 2), 0},
        {Option(2, 0, 0), -1},
        {Option(2, 2, 0), 1},
        {Option(2, 2, 0), 1},
    };
    // Two ties, one step down for actor 0 and two steps up for actor 2 make five. The changes of
    // tie (1,2) and of actor 3 concern structural values and are left out.
    ASSERT_EQ(differences.size(), 5u);
    for (std::size_t k = 0; k < differences.size(); k++)
    {
        SCOPED_TRACE(k);
        EXPECT_EQ(*differences[k]->pOption(), expected[k].option);
        EXPECT_FALSE(differences[k]->diagonal());
        if (differences[k]->behaviorMiniStep())
        {
            EXPECT_EQ(static_cast<BehaviorChange*>(differences[k])->difference(),
                expected[k].difference);
        }
    }

    // A fresh observed start with the differences applied again.
    lchain.setupInitialState(true);
    // Applies the stored differences to the new start. What was structural has no difference, so
    // it keeps its observed value: tie (1,2) is back at 1 and actor 3 at 1, though both had been
    // changed before.
    lchain.recreateInitialState();
    pInitial = lchain.pInitialState()->pNetwork("friends");
    EXPECT_EQ(pInitial->tieValue(0, 1), 1);
    EXPECT_EQ(pInitial->tieValue(0, 2), 0);
    EXPECT_EQ(pInitial->tieValue(1, 2), 1);
    const int* values = lchain.pInitialState()->behaviorValues("smoke");
    EXPECT_EQ(std::vector<int>(values, values + 4), (std::vector<int>{0, 2, 5, 1}));

    // Rebuilt from a state equal to the observation, there are none.
    lchain.setupInitialState(true);
    // The new list replaces the five earlier differences and isn't added to them, so a start equal
    // to the observation must leave it empty.
    lchain.createInitialStateDifferences();
    EXPECT_TRUE(lchain.rInitialStateDifferences().empty());
}

TEST_F(InitialStateTest, ABorrowingInitialStateIsNeverChanged)
{
    NetworkChange toggle(lgroup.pFriends, 0, 1, false);
    // Throws already when there is no initial state at all, as no setup has run yet.
    EXPECT_THROW(lchain.changeInitialState(&toggle), std::logic_error);
    lchain.setupInitialState(false);
    // With false the state points to the observed network itself. A change would therefore alter
    // the data, which is why it is refused and the observed tie is checked afterwards.
    EXPECT_EQ(lchain.pInitialState()->pNetwork("friends"), lgroup.pFriends->pNetwork(0));
    EXPECT_THROW(lchain.changeInitialState(&toggle), std::logic_error);
    EXPECT_EQ(lgroup.pFriends->tieValue(0, 1, 0), 0);
}
