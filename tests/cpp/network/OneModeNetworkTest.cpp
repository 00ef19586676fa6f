/*
 * Exercises OneModeNetwork on small hand-built networks whose degrees, counts and neighbour lists
 * can be worked out on paper. Each test builds its own networks with setTieValue and then compares
 * query results with those numbers, so no state passes between tests. One helper flattens an
 * iterator into a vector for comparison; the other builds networks in which a chosen set of actors
 * links 0 to 6. Limits, empty networks and refused loops are checked along with the ordinary
 * cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "network/OneModeNetwork.h"

using namespace korva;

namespace
{

// Takes the iterator by value, so a temporary such as network.eitherTies(2) can be passed
// directly.
template<class Iterator>
std::vector<int> actors(Iterator iter)
{
    std::vector<int> result;
    for (; iter.valid(); iter.next())
    {
        result.push_back(iter.actor());
    }
    return result;
}

// 0 reaches 6 through the given midpoints (from 1 to 5); every other actor
// of 1 to 5 is half of a two-path only, on alternate sides.
OneModeNetwork twoPaths(const std::vector<int>& midpoints)
{
    OneModeNetwork network(8, false);
    for (int h = 1; h <= 5; h++)
    {
        bool midpoint = std::find(midpoints.begin(), midpoints.end(), h) != midpoints.end();
        // With midpoints {3, 5}, actors 3 and 5 get both ties, 2 and 4 only the tie from 0, and 1
        // only the tie to 6.
        if (midpoint || h % 2 == 0)
        {
            network.setTieValue(0, h, 1);
        }
        if (midpoint || h % 2 == 1)
        {
            network.setTieValue(h, 6, 1);
        }
    }
    // A direct tie to an actor without a two-path: existsTwoPath(0, 7) has to stay false in spite
    // of it.
    network.setTieValue(0, 7, 1);
    return network;
}

TEST(OneModeNetworkTest, LoopsAndTheirReciprocalDegree)
{
    OneModeNetwork network(3, true);
    EXPECT_TRUE(network.isOneMode());
    EXPECT_TRUE(network.loopsPermitted());
    network.setTieValue(2, 2, 4);
    // A loop is its own reciprocal and counts once, whatever its value.
    EXPECT_EQ(network.reciprocalDegree(2), 1);
    EXPECT_EQ(network.tieCount(), 1);
    network.increaseTieValue(2, 2, 1);
    EXPECT_EQ(network.reciprocalDegree(2), 1);
    // 4 + 1 - 5 is 0, which removes the tie and must take the loop out of the reciprocal degree
    // too.
    network.increaseTieValue(2, 2, -5);
    EXPECT_EQ(network.reciprocalDegree(2), 0);

    OneModeNetwork noLoops(3, false);
    // Taken before the refused calls, to show that they throw without having changed anything.
    int before = noLoops.modificationCount();
    EXPECT_THROW(noLoops.increaseTieValue(1, 1, 1), std::invalid_argument);
    EXPECT_THROW(noLoops.changeTieValue(0, 0, 0, INCREASE), std::invalid_argument);
    EXPECT_EQ(noLoops.modificationCount(), before);
    EXPECT_EQ(noLoops.tieCount(), 0);
}

TEST(OneModeNetworkTest, MaxTieCountAndCompleteness)
{
    OneModeNetwork noLoops(5, false);
    OneModeNetwork loops(5, true);
    // 5 * 4 ordered pairs without the diagonal, and 5 * 5 with it.
    EXPECT_EQ(noLoops.maxTieCount(), 20);
    EXPECT_EQ(loops.maxTieCount(), 25);
    for (int i = 0; i < 5; i++)
    {
        for (int j = 0; j < 5; j++)
        {
            if (i != j)
            {
                noLoops.setTieValue(i, j, 1);
                loops.setTieValue(i, j, 1);
            }
        }
    }
    EXPECT_TRUE(noLoops.complete());
    // The five diagonal cells are still empty, so this network has 20 of 25 ties and its smallest
    // value is 0.
    EXPECT_FALSE(loops.complete());
    EXPECT_EQ(noLoops.minTieValue(), 1);
    EXPECT_EQ(loops.minTieValue(), 0);
    EXPECT_EQ(noLoops.reciprocalDegree(3), 4);
    // Without actors there are 0 of 0 possible ties, which counts as complete.
    EXPECT_TRUE(OneModeNetwork(0, false).complete());
}

TEST(OneModeNetworkTest, Symmetry)
{
    OneModeNetwork network(3, true);
    EXPECT_TRUE(network.symmetric());
    network.setTieValue(0, 1, 2);
    network.setTieValue(1, 0, 3);
    // Both directions are tied, but the values 2 and 3 differ, and symmetry compares values.
    EXPECT_FALSE(network.symmetric());
    network.setTieValue(1, 0, 2);
    // A loop mirrors itself, so it cannot break the symmetry.
    network.setTieValue(2, 2, 7);
    EXPECT_TRUE(network.symmetric());
    // Same degrees everywhere, different partners.
    OneModeNetwork cycle(3, false);
    cycle.setTieValue(0, 1, 1);
    cycle.setTieValue(1, 2, 1);
    cycle.setTieValue(2, 0, 1);
    EXPECT_FALSE(cycle.symmetric());
}

TEST(OneModeNetworkTest, TwoPathQueriesStopAtTheirLimits)
{
    OneModeNetwork five = twoPaths({1, 2, 3, 4, 5});
    EXPECT_EQ(five.twoPathCount(0, 6), 5);
    EXPECT_EQ(five.truncatedTwoPathCount(0, 6, 2), 2);
    EXPECT_EQ(five.truncatedTwoPathCount(0, 6, 9), 5);
    // A limit of zero or less gives 0, not the negative limit itself.
    EXPECT_EQ(five.truncatedTwoPathCount(0, 6, 0), 0);
    EXPECT_EQ(five.truncatedTwoPathCount(0, 6, -3), 0);
    int count = -1;
    EXPECT_FALSE(five.atMostKTwoPaths(0, 6, 2, count));
    // Counting stops at the first number above the limit: with k = 2 the result is 3, although
    // there are five two-paths.
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(five.atMostKTwoPaths(0, 6, 5, count));
    EXPECT_EQ(count, 5);
    // Zero two-paths already exceed -1, so the answer is false with a count of 0.
    EXPECT_FALSE(five.atMostKTwoPaths(0, 6, -1, count));
    EXPECT_EQ(count, 0);

    OneModeNetwork two = twoPaths({3, 5});
    EXPECT_TRUE(two.atMostKTwoPaths(0, 6, 2, count));
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(two.atMostKTwoPaths(0, 6, 0, count));
    EXPECT_EQ(count, 1);

    OneModeNetwork high = twoPaths({4, 5});
    // The third argument is an exclusive upper bound on the midpoints: 4 is ignored with bound 4
    // and found with bound 5.
    EXPECT_TRUE(high.noTwoPaths(0, 6, 4));
    EXPECT_FALSE(high.noTwoPaths(0, 6, 5));
    EXPECT_TRUE(high.noTwoPaths(0, 6, 0));
    EXPECT_TRUE(high.existsTwoPath(0, 6));
    EXPECT_FALSE(high.existsTwoPath(6, 0));
    EXPECT_FALSE(high.existsTwoPath(0, 7));
}

TEST(OneModeNetworkTest, NeighborCensus)
{
    // 3 has 3->0, 0->3 and 3->1 only: in exactly three of the lists
    // in(0), out(0), in(1), out(1). 2 is tied both ways to both.
    OneModeNetwork network(5, false);
    network.setTieValue(3, 0, 1);
    network.setTieValue(0, 3, 1);
    network.setTieValue(3, 1, 1);
    for (int i : {0, 1})
    {
        network.setTieValue(2, i, 1);
        network.setTieValue(i, 2, 1);
    }
    // Actor 4 is only in in(0) and out(1), two lists, so it adds to neither count.
    network.setTieValue(4, 0, 1);
    network.setTieValue(1, 4, 1);
    int three = -1;
    int four = -1;
    network.neighborCensus(0, 1, three, four);
    EXPECT_EQ(three, 1);
    EXPECT_EQ(four, 1);

    // The two actors count like any other actor: with 0<->1, each of them is
    // in two lists, which adds nothing.
    network.setTieValue(0, 1, 1);
    network.setTieValue(1, 0, 1);
    network.neighborCensus(0, 1, three, four);
    EXPECT_EQ(three, 1);
    EXPECT_EQ(four, 1);

    // With loops, 0 is in all four lists.
    OneModeNetwork loops(2, true);
    // Actor 1 has no loop and is only in in(0) and out(0), so it is not counted.
    loops.setTieValue(0, 0, 1);
    loops.setTieValue(0, 1, 1);
    loops.setTieValue(1, 0, 1);
    loops.neighborCensus(0, 1, three, four);
    EXPECT_EQ(three, 0);
    EXPECT_EQ(four, 1);

    OneModeNetwork empty(2, false);
    // The same actor may be given twice, and both outputs are overwritten even when nothing is
    // found.
    empty.neighborCensus(1, 1, three, four);
    EXPECT_EQ(three, 0);
    EXPECT_EQ(four, 0);
}

TEST(OneModeNetworkTest, ReciprocatedAndEitherTies)
{
    OneModeNetwork network(6, false);
    // Actor 2 sends to 0, 1, 4 and 5 and receives from 1, 3 and 4: the overlap is {1, 4} and the
    // union {0, 1, 3, 4, 5}.
    network.setTieValue(2, 0, 1);
    network.setTieValue(2, 1, 1);
    network.setTieValue(1, 2, 1);
    network.setTieValue(3, 2, 1);
    network.setTieValue(2, 4, 1);
    network.setTieValue(4, 2, 1);
    network.setTieValue(2, 5, 1);
    EXPECT_EQ(actors(network.reciprocatedTies(2)), std::vector<int>({1, 4}));
    // The second argument is the lowest actor to report, so 1 drops out here and 4 as well with a
    // bound of 5.
    EXPECT_EQ(actors(network.reciprocatedTies(2, 2)), std::vector<int>({4}));
    EXPECT_EQ(actors(network.reciprocatedTies(2, 5)), std::vector<int>());
    EXPECT_EQ(actors(network.eitherTies(2)), std::vector<int>({0, 1, 3, 4, 5}));
    EXPECT_EQ(actors(network.eitherTies(0)), std::vector<int>({2}));
    EXPECT_EQ(actors(network.eitherTies(3)), std::vector<int>({2}));
    EXPECT_EQ(network.reciprocalDegree(2), 2);
}

TEST(OneModeNetworkTest, CopiesKeepLoopRuleAndReciprocalDegrees)
{
    OneModeNetwork network(3, true);
    network.setTieValue(0, 0, 1);
    network.setTieValue(0, 2, 1);
    network.setTieValue(2, 0, 1);
    network.setTieValue(1, 0, 1);
    OneModeNetwork copy(network);
    // Cloning through the base class must still give a OneModeNetwork; the cast below proves it.
    Network* pClone = static_cast<const Network&>(network).clone();
    OneModeNetwork* pOneMode = dynamic_cast<OneModeNetwork*>(pClone);
    ASSERT_NE(pOneMode, nullptr);
    for (const OneModeNetwork* pCopy : std::vector<const OneModeNetwork*>{&copy, pOneMode})
    {
        EXPECT_TRUE(pCopy->loopsPermitted());
        // The ties are carried over, but a copy starts its own modification count.
        EXPECT_EQ(pCopy->modificationCount(), 0);
        EXPECT_EQ(pCopy->tieCount(), 4);
        // Actor 0 has its loop and the mutual tie with 2; the tie from 1 is not returned.
        EXPECT_EQ(pCopy->reciprocalDegree(0), 2);
        EXPECT_EQ(pCopy->reciprocalDegree(1), 0);
        EXPECT_EQ(pCopy->reciprocalDegree(2), 1);
    }
    // Completes the pair with 1->0 in the clone only; the original keeps its own ties and degrees.
    pOneMode->setTieValue(0, 1, 1);
    EXPECT_EQ(pOneMode->reciprocalDegree(1), 1);
    EXPECT_EQ(network.reciprocalDegree(1), 0);
    delete pClone;
}

} // namespace
