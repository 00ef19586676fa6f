// Long random sequences of insertions, removals and rate changes; after every
// operation each index, link and sum of the chain is recomputed by brute
// force from the list alone and compared with what the chain keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/NetworkLongitudinalData.h"
#include "ml/BehaviorChange.h"
#include "ml/Chain.h"
#include "ml/ChainTestSupport.h"
#include "ml/MiniStep.h"
#include "ml/NetworkChange.h"
#include "ml/Option.h"

using namespace korva;
using chaintest::Group;

namespace
{

// The order of the tests matters: null first, then a step without an option, since the text at the
// end dereferences both the step and its option.
std::string describe(const MiniStep* pStep)
{
    if (!pStep)
    {
        return "null";
    }
    if (!pStep->pOption())
    {
        return "sentinel";
    }
    std::ostringstream out;
    out << "(" << pStep->pOption()->variable() << "," << pStep->ego() << ","
        << pStep->pOption()->alter() << " key " << pStep->orderingKey() << ")";
    return out.str();
}

// Compares one index with the members it should have; returns a problem or "".
template<class Position>
std::string checkIndex(const char* name, const std::vector<MiniStep*>& rIndex,
    const std::set<const MiniStep*>& rExpected, const std::vector<MiniStep*>& rAll,
    Position position)
{
    // Equal size, expected entries and matching positions together prove that the index is exactly
    // the expected set. A step listed twice, say at 0 and 3, would need its one stored position to
    // equal both numbers, so a duplicate fails in the loop below.
    if (rIndex.size() != rExpected.size())
    {
        return std::string(name) + " index has " + std::to_string(rIndex.size()) +
            " members, expected " + std::to_string(rExpected.size());
    }
    for (std::size_t k = 0; k < rIndex.size(); k++)
    {
        if (!rExpected.count(rIndex[k]))
        {
            return std::string(name) + " index holds " + describe(rIndex[k]);
        }
        if (position(rIndex[k]) != static_cast<int>(k))
        {
            return std::string(name) + " position of " + describe(rIndex[k]) + " is " +
                std::to_string(position(rIndex[k])) + ", stands at " + std::to_string(k);
        }
    }
    // A step outside the index must report -1. A stale position left behind after a removal would
    // be found here, even though the index itself looks right.
    for (const MiniStep* pStep : rAll)
    {
        if (!rExpected.count(pStep) && position(pStep) != -1)
        {
            return std::string(name) + " position of non-member " + describe(pStep);
        }
    }
    return "";
}

// The brute-force rebuild. Returns the first inconsistency found, or "".
std::string inconsistency(const Chain& chain)
{
    // The list itself.
    std::vector<MiniStep*> steps;
    // The sentinels are the ends of the list, so nothing may lie before the first or after the
    // last; the walks that stop at a null pointer rely on this.
    if (chain.pFirst()->pPrevious() || chain.pLast()->pNext())
    {
        return "sentinels linked outwards";
    }
    // Each link is checked in both directions before the walk moves on. Because keys must rise
    // strictly, a list that loops back is reported instead of walked forever: some key would have
    // to be below itself.
    for (MiniStep* p = chain.pFirst(); p != chain.pLast(); p = p->pNext())
    {
        MiniStep* pNext = p->pNext();
        if (!pNext || pNext->pPrevious() != p)
        {
            return "broken list after " + describe(p);
        }
        if (!(p->orderingKey() < pNext->orderingKey()))
        {
            return "keys not increasing at " + describe(pNext);
        }
        // The last sentinel ends the walk and is kept out of the steps, since the checks on
        // options and rates further down concern real steps.
        if (pNext != chain.pLast())
        {
            if (pNext->pChain() != &chain)
            {
                return "chain pointer of " + describe(pNext);
            }
            steps.push_back(pNext);
        }
    }
    std::vector<MiniStep*> all = steps;
    // The last sentinel is a member of the ministep index although it is no real step, so it joins
    // the list for the index checks. The first sentinel is in neither list.
    all.push_back(chain.pLast());
    const int period = chain.period();

    // The ministep, diagonal and missing indexes.
    std::set<const MiniStep*> members(all.begin(), all.end());
    // The lambda gives the stored position that belongs to this index; each index below passes its
    // own accessor to the same check.
    std::string problem = checkIndex("ministep", chain.rMiniSteps(), members, all,
        [](const MiniStep* p) { return p->index(); });
    std::set<const MiniStep*> diagonal, missingNetwork, missingBehavior;
    for (const MiniStep* pStep : steps)
    {
        if (pStep->diagonal())
        {
            diagonal.insert(pStep);
        }
        // The end of the period decides membership here, while the cancelling pair rule further
        // down asks missing(period) instead. The two questions must not be swapped.
        if (pStep->missingEnd(period))
        {
            (pStep->networkMiniStep() ? missingNetwork : missingBehavior).insert(pStep);
        }
    }
    // Later checks are skipped once a problem is known, so the first inconsistency is the one
    // reported.
    if (problem.empty())
    {
        problem = checkIndex("diagonal", chain.rDiagonalMiniSteps(), diagonal, all,
            [](const MiniStep* p) { return p->diagonalIndex(); });
    }
    // Both missing indexes store their position in missingIndex(), so non-members are looked for
    // within one kind of step at a time. Otherwise a behaviour step at position 0 of its own index
    // would be reported as a stray in the network index.
    std::vector<MiniStep*> behaviorSteps, networkSteps;
    for (MiniStep* pStep : all)
    {
        (pStep->networkMiniStep() ? networkSteps : behaviorSteps).push_back(pStep);
    }
    if (problem.empty())
    {
        problem = checkIndex("missing network", chain.rMissingNetworkMiniSteps(),
            missingNetwork, networkSteps, [](const MiniStep* p) { return p->missingIndex(); });
    }
    if (problem.empty())
    {
        problem = checkIndex("missing behaviour", chain.rMissingBehaviorMiniSteps(),
            missingBehavior, behaviorSteps, [](const MiniStep* p) { return p->missingIndex(); });
    }
    if (!problem.empty())
    {
        return problem;
    }

    // Same-option lists in chain order.
    std::map<Option, std::vector<MiniStep*>> byOption;
    // The steps are visited in chain order, so each list is in chain order too, and its neighbours
    // are the links the chain should hold.
    for (MiniStep* pStep : steps)
    {
        byOption[*pStep->pOption()].push_back(pStep);
    }
    for (const auto& entry : byOption)
    {
        const std::vector<MiniStep*>& list = entry.second;
        if (chain.firstMiniStepForOption(entry.first) != list.front())
        {
            return "first ministep of option " + describe(list.front());
        }
        for (std::size_t k = 0; k < list.size(); k++)
        {
            // The ends of a list have no neighbour on one side. For a list of one step both
            // expected links are null.
            const MiniStep* pPrevious = k > 0 ? list[k - 1] : nullptr;
            const MiniStep* pNext = k + 1 < list.size() ? list[k + 1] : nullptr;
            if (list[k]->pPreviousWithSameOption() != pPrevious ||
                list[k]->pNextWithSameOption() != pNext)
            {
                return "same-option links of " + describe(list[k]);
            }
        }
    }

    // Cancelling pairs from the rule, with the neighbours found above.
    std::set<const MiniStep*> pairs;
    for (const auto& entry : byOption)
    {
        const std::vector<MiniStep*>& list = entry.second;
        // A pair is represented by its earlier step, so the last step of each list can't be a
        // member, and a list of one step gives no pair.
        for (std::size_t k = 0; k + 1 < list.size(); k++)
        {
            const MiniStep* pStep = list[k];
            const MiniStep* pPartner = list[k + 1];
            // Two steps next to each other in the chain don't count as a pair. With steps A, B, A'
            // where A and A' share an option, A is a member; once B is removed, A and A' are
            // adjacent and A must leave the index.
            if (pStep->diagonal() || pStep->pNext() == pPartner || pStep->missing(period))
            {
                continue;
            }
            // Behaviour steps of one option cancel when their differences sum to zero: +1 followed
            // by -1 is a pair, +1 followed by +1 is not. Network steps need no such test. The
            // partner is cast without a check of its own because it has the same option.
            if (pStep->behaviorMiniStep() &&
                static_cast<const BehaviorChange*>(pStep)->difference() +
                        static_cast<const BehaviorChange*>(pPartner)->difference() != 0)
            {
                continue;
            }
            pairs.insert(pStep);
        }
    }
    problem = checkIndex("cancelling pair", chain.rConsecutiveCancelingPairs(), pairs, all,
        [](const MiniStep* p) { return p->consecutiveCancelingPairIndex(); });
    if (!problem.empty())
    {
        return problem;
    }

    // The sums.
    double mu = 0;
    double sigma2 = 0;
    for (const MiniStep* pStep : steps)
    {
        mu += pStep->reciprocalRate();
        sigma2 += pStep->reciprocalRate() * pStep->reciprocalRate();
    }
    // The tolerance allows for rounding, since the chain may have reached its sums through
    // thousands of additions and subtractions in another order than this fresh one.
    if (std::fabs(mu - chain.mu()) > 1e-9 || std::fabs(sigma2 - chain.sigma2()) > 1e-9)
    {
        return "sums " + std::to_string(chain.mu()) + ", " + std::to_string(chain.sigma2()) +
            " instead of " + std::to_string(mu) + ", " + std::to_string(sigma2);
    }
    return "";
}

// The link lookups by a walk of the whole list, as their definition reads.
const MiniStep* walkForLink(const Chain& chain, const Data& data, const NetworkChange& query,
    bool last)
{
    const NetworkLongitudinalData* pQueryData = data.pNetworkData(query.variableName());
    const MiniStep* pFound = nullptr;
    for (const MiniStep* p = chain.pFirst()->pNext(); p != chain.pLast(); p = p->pNext())
    {
        // Behaviour steps have no tie to compare, and the cast below is valid for network steps
        // alone.
        if (!p->networkMiniStep())
        {
            continue;
        }
        const NetworkChange* pChange = static_cast<const NetworkChange*>(p);
        const NetworkLongitudinalData* pData = data.pNetworkData(p->variableName());
        // Networks are matched by the identity of their sender and receiver sets and not by name,
        // so a step of another network on the same actor sets is a hit.
        if (pChange->ego() == query.ego() && pChange->alter() == query.alter() &&
            pData->pSenders() == pQueryData->pSenders() &&
            pData->pReceivers() == pQueryData->pReceivers())
        {
            pFound = p;
            // A search for the first link can stop at its first hit. A search for the last one
            // goes on, so each later hit replaces the earlier one.
            if (!last)
            {
                break;
            }
        }
    }
    // Without a hit the answer is the opposite sentinel: the first one when the last link is
    // sought, the last one when the first link is sought.
    return pFound ? pFound : (last ? chain.pFirst() : chain.pLast());
}

// A random step of a small universe of options, so that options repeat
// often and cancelling pairs, diagonal and missing steps are frequent.
MiniStep* randomStep(Group& group, std::mt19937& rng)
{
    // Four actors give at most sixteen ego and alter pairs in each network, few enough for the
    // same option to come up again and again in a chain of up to about 150 steps.
    std::uniform_int_distribution<int> actor(0, 3);
    const int ego = actor(rng);
    const int alter = actor(rng);
    switch (std::uniform_int_distribution<int>(0, 4)(rng))
    {
    case 0:
        return new NetworkChange(group.pFriends, ego, alter, alter == ego);
    case 1:
        return new NetworkChange(group.pAdvice, ego, alter, alter == ego);
    case 2:
        // Alter 3 marks the diagonal step of this network, where the two networks above use alter
        // equal to ego. A pair such as (1,1) is therefore an ordinary tie here.
        return new NetworkChange(group.pVisits, ego, alter, alter == 3);
    case 3:
        // The remainder maps alter 0, 1, 2, 3 to receivers 0, 1, 2, 0. Steps of this network are
        // not marked diagonal.
        return new NetworkChange(group.pAttends, ego, alter % 3, false);
    default:
        // Alter 0, 1, 2, 3 gives the differences -1, 0, 1, -1, so steps that can cancel and steps
        // without a change both occur.
        return new BehaviorChange(group.pSmoke, ego, alter % 3 - 1);
    }
}

// Every ministep of the list and the last sentinel, in chain order.
std::vector<MiniStep*> positions(const Chain& chain)
{
    // The result is never empty because the last sentinel is included and stands at the end.
    // Callers use this: its size less one is the number of real steps, and any entry is a valid
    // place to insert before.
    std::vector<MiniStep*> result;
    for (MiniStep* p = chain.pFirst()->pNext(); p; p = p->pNext())
    {
        result.push_back(p);
    }
    return result;
}

// Marks random cells missing in three observations, which are the bounds of two periods. It runs
// before the chain receives steps, so a step's missing state doesn't change while the step is in
// an index.
void markMissing(Group& group, std::mt19937& rng)
{
    std::bernoulli_distribution coin(0.2);
    for (int o = 0; o < 3; o++)
    {
        for (int i = 0; i < 4; i++)
        {
            for (int j = 0; j < 4; j++)
            {
                // The short circuit skips the draw for diagonal cells, so changing this condition
                // also shifts the random values used for the cells that follow.
                if (i != j && coin(rng))
                {
                    group.pFriends->missing(i, j, o, true);
                }
                if (j < 3 && coin(rng))
                {
                    group.pVisits->missing(i, j, o, true);
                }
            }
            // Every observation has a missing value.
            if (i == o || coin(rng))
            {
                // The observation is the first argument here, whereas the networks above take it
                // as the third.
                group.pSmoke->missing(o, i, true);
            }
        }
    }
}

} // namespace

// Each operation is followed by the full rebuild and by lookups for a random query, so a failure
// names the very operation that broke the chain. The seeds make a failing run repeatable with the
// same standard library.
TEST(ChainPropertyTest, IndexesStayConsistentWithABruteForceRebuild)
{
    for (unsigned seed : {11u, 23u, 97u})
    {
        SCOPED_TRACE(seed);
        Group group;
        std::mt19937 rng(seed);
        markMissing(group, rng);
        Chain chain(&group.data);
        chain.period(static_cast<int>(seed % 2));
        // Owns the steps taken out of the chain until they are inserted again. Steps still here at
        // the end of a run are freed with the vector.
        std::vector<std::unique_ptr<MiniStep>> removed;
        std::uniform_real_distribution<double> rate(0.0, 1.0);
        // What the run reached, lest it pass without exercising the indexes.
        int mostPairs = 0, mostMissingNetwork = 0, mostMissingBehavior = 0, renumberings = 0;

        for (int op = 0; op < 4000; op++)
        {
            const std::vector<MiniStep*> places = positions(chain);
            const int realCount = static_cast<int>(places.size()) - 1;
            // Of 100 values, 40 insert at a random place, 15 insert at one of the ends, 35 remove,
            // 9 change a rate and 1 clears the chain, before the two corrections below.
            int kind = std::uniform_int_distribution<int>(0, 99)(rng);
            // An empty chain has no step to remove or to give a new rate, and the draws below
            // would get the invalid range 0 to -1, so the operation becomes an insertion.
            if (realCount == 0 && kind >= 55)
            {
                kind = 0;
            }
            // Turns insertions into removals above 150 steps. The chain thus never exceeds 151
            // real steps, which bounds the cost of the rebuild after each operation.
            if (realCount > 150 && kind < 55)
            {
                kind = 60;
            }
            std::string what;
            if (kind < 40)
            {
                // A new or a formerly removed step before any position.
                MiniStep* pStep;
                // Putting a used step back shows whether its removal left old links or positions
                // behind. The step keeps its earlier rate, and release() hands it to the chain,
                // which owns it from then on.
                if (!removed.empty() && kind < 10)
                {
                    pStep = removed.back().release();
                    removed.pop_back();
                }
                else
                {
                    pStep = randomStep(group, rng);
                    pStep->reciprocalRate(rate(rng));
                }
                // The last sentinel is among the places, so a step can be inserted at the end and
                // into an empty chain.
                MiniStep* pBefore = places[std::uniform_int_distribution<std::size_t>(
                    0, places.size() - 1)(rng)];
                chain.insertBefore(pStep, pBefore);
                what = "insert " + describe(pStep);
            }
            else if (kind < 55)
            {
                // Runs into one gap until the keys are renumbered, at the
                // front or at the end.
                MiniStep* pStep = randomStep(group, rng);
                // Kinds 40 to 49 insert at the front and 50 to 54 at the end. Repeated use of the
                // same gap halves it each time until no midpoint is taken any more.
                const bool front = kind < 50;
                chain.insertBefore(pStep, front ? chain.pFirst()->pNext() : chain.pLast());
                what = (front ? "insert at front " : "append ") + describe(pStep);
            }
            else if (kind < 90)
            {
                // The upper bound leaves out the last entry of the places, the sentinel, which
                // must stay in the chain.
                MiniStep* pStep = places[std::uniform_int_distribution<int>(
                    0, realCount - 1)(rng)];
                // The text is made before the removal, so it shows the step as it stood in the
                // chain.
                what = "remove " + describe(pStep);
                chain.remove(pStep);
                // A removed step must carry no trace of the chain, or a later insertion would
                // start from wrong links and positions.
                ASSERT_EQ(pStep->pChain(), nullptr);
                ASSERT_EQ(pStep->pPrevious(), nullptr);
                ASSERT_EQ(pStep->pNextWithSameOption(), nullptr);
                ASSERT_EQ(pStep->pPreviousWithSameOption(), nullptr);
                ASSERT_EQ(pStep->index(), -1);
                ASSERT_EQ(pStep->diagonalIndex(), -1);
                ASSERT_EQ(pStep->consecutiveCancelingPairIndex(), -1);
                ASSERT_EQ(pStep->missingIndex(), -1);
                // Removal doesn't delete the step, so the caller has to take it over here.
                removed.emplace_back(pStep);
            }
            else if (kind < 99)
            {
                MiniStep* pStep = places[std::uniform_int_distribution<int>(
                    0, realCount - 1)(rng)];
                // The step is in the chain, so its new rate must reach the chain's sums without
                // any further call; the rebuild below recomputes both.
                pStep->reciprocalRate(rate(rng));
                what = "new rate of " + describe(pStep);
            }
            else
            {
                // Steps held in the vector of removed ones are not in the chain, so they outlast
                // this call and can be inserted later.
                chain.clear();
                what = "clear";
            }
            mostPairs = std::max(mostPairs, chain.consecutiveCancelingPairCount());
            mostMissingNetwork = std::max(mostMissingNetwork, chain.missingNetworkMiniStepCount());
            mostMissingBehavior =
                std::max(mostMissingBehavior, chain.missingBehaviorMiniStepCount());
            // A new chain has its last key at 1, so a higher key shows that the keys were spread
            // out again. This counts the operations that end in such a state, so one renumbering
            // can be counted many times.
            if (chain.pLast()->orderingKey() > 1)
            {
                renumberings++;
            }
            // Comparing with the empty text makes a failure print the problem itself.
            ASSERT_EQ(inconsistency(chain), "") << "operation " << op << ": " << what;

            // Lookups against their walking definitions.
            std::uniform_int_distribution<int> actor(0, 3);
            NetworkLongitudinalData* networks[] = {
                group.pFriends, group.pAdvice, group.pVisits, group.pAttends};
            // The networks take turns by operation number, and the remainder keeps the alter in 0
            // to 2. The query is a local object that is never inserted, so it must be matched by
            // value.
            NetworkChange query(networks[op % 4], actor(rng), actor(rng) % 3, false);
            ASSERT_EQ(chain.pLastMiniStepForLink(&query), walkForLink(chain, group.data, query, true))
                << "operation " << op;
            ASSERT_EQ(chain.pFirstMiniStepForLink(&query),
                walkForLink(chain, group.data, query, false))
                << "operation " << op;
            const std::vector<MiniStep*> after = positions(chain);
            const MiniStep* pAt =
                after[std::uniform_int_distribution<std::size_t>(0, after.size() - 1)(rng)];
            const MiniStep* pExpected = nullptr;
            for (const MiniStep* p : after)
            {
                // Keys rise strictly along the chain, so comparing them compares positions, and
                // the starting step itself counts when it has the option. The last sentinel must
                // be excluded first because it has no option to dereference.
                if (p != chain.pLast() && *p->pOption() == *query.pOption() &&
                    p->orderingKey() >= pAt->orderingKey())
                {
                    pExpected = p;
                    break;
                }
            }
            ASSERT_EQ(chain.nextMiniStepForOption(*query.pOption(), pAt), pExpected)
                << "operation " << op;

            // True after operations 499, 999 and so on up to 3999, which makes eight copies in
            // each run.
            if (op % 500 == 499)
            {
                std::unique_ptr<Chain> pCopy(chain.copyChain());
                ASSERT_EQ(inconsistency(*pCopy), "") << "copy after " << op;
                ASSERT_EQ(pCopy->ministepCount(), chain.ministepCount());
                ASSERT_EQ(pCopy->consecutiveCancelingPairCount(),
                    chain.consecutiveCancelingPairCount());
                // This comparison has no tolerance, so the copy needs the very same sum. Adding
                // the rates anew could round differently after many insertions and removals.
                ASSERT_EQ(pCopy->mu(), chain.mu());
            }
        }
        // These floors fail a run that hardly filled the indexes, where the checks above would
        // have passed with little to compare.
        EXPECT_GT(mostPairs, 5);
        EXPECT_GT(mostMissingNetwork, 2);
        EXPECT_GT(mostMissingBehavior, 2);
        EXPECT_GT(renumberings, 0);
    }
}
