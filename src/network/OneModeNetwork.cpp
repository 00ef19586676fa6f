/*
 * Specialises the network for a single set of actors, adding a loop rule, reciprocal degrees and
 * two-path queries. Tie changes pass the loop check before they reach the base, and the overridden
 * introduction and withdrawal hooks adjust the stored degrees one pair at a time. The two-path
 * queries store nothing: they merge the out-row of one actor with the in-row of another in
 * ascending actor order, which lets them stop as soon as the answer is settled.
 */
#include "network/OneModeNetwork.h"

#include <climits>
#include <stdexcept>

#include "network/IncidentTieIterator.h"

namespace korva
{

OneModeNetwork::OneModeNetwork(int n, bool loopsPermitted) :
    Network(n, n),
    lloopsPermitted(loopsPermitted),
    lreciprocalDegrees(n, 0)
{
}

OneModeNetwork::OneModeNetwork(const OneModeNetwork& rNetwork) :
    Network(rNetwork),
    lloopsPermitted(rNetwork.lloopsPermitted),
    lreciprocalDegrees(rNetwork.lreciprocalDegrees)
{
}

OneModeNetwork& OneModeNetwork::operator=(const OneModeNetwork& rNetwork)
{
    if (this != &rNetwork)
    {
        assignContent(rNetwork);
        lloopsPermitted = rNetwork.lloopsPermitted;
        lreciprocalDegrees = rNetwork.lreciprocalDegrees;
    }
    // Fired last, so that listeners rebuild from complete content, and also on self-assignment,
    // where nothing was copied.
    fireInitializationEvent();
    return *this;
}

OneModeNetwork* OneModeNetwork::clone() const
{
    return new OneModeNetwork(*this);
}

// The reciprocal degrees go with this object; the dispose events of the
// base destructor then see a plain network.
OneModeNetwork::~OneModeNetwork()
{
}

void OneModeNetwork::clear()
{
    Network::clear();
    // Assigning zeros over the old size keeps one entry per actor, so reciprocalDegree can still
    // index every actor afterwards.
    lreciprocalDegrees.assign(lreciprocalDegrees.size(), 0);
}

bool OneModeNetwork::isOneMode() const
{
    return true;
}

int OneModeNetwork::changeTieValue(int i, int j, int v, ChangeType type)
{
    // The test does not look at v, so even writing 0 to a loop throws when loops are not
    // permitted.
    if (i == j && !lloopsPermitted)
    {
        throw std::invalid_argument("Loops are not permitted for this network");
    }
    return Network::changeTieValue(i, j, v, type);
}

void OneModeNetwork::onTieWithdrawal(int i, int j)
{
    Network::onTieWithdrawal(i, j);
    // A loop is its own reverse and counts once. Otherwise the pair was mutual only if j->i is
    // stored: withdrawing 2->5 while 5->2 remains lowers the degrees of both 2 and 5 by 1.
    if (i == j)
    {
        lreciprocalDegrees[i]--;
    }
    else if (tieValue(j, i) != 0)
    {
        lreciprocalDegrees[i]--;
        lreciprocalDegrees[j]--;
    }
}

void OneModeNetwork::onTieIntroduction(int i, int j)
{
    Network::onTieIntroduction(i, j);
    // Mirror image of the withdrawal; the two must stay in step or the degrees drift from the
    // stored ties.
    if (i == j)
    {
        lreciprocalDegrees[i]++;
    }
    else if (tieValue(j, i) != 0)
    {
        lreciprocalDegrees[i]++;
        lreciprocalDegrees[j]++;
    }
}

std::int64_t OneModeNetwork::maxTieCount() const
{
    // Widened before multiplying, because the product can exceed int: 50000 actors without loops
    // give 50000 * 49999 = 2499950000.
    const std::int64_t size = n();
    return lloopsPermitted ? size * size : size * (size - 1);
}

CommonNeighborIterator OneModeNetwork::reciprocatedTies(int i) const
{
    checkSenderRange(i);
    return CommonNeighborIterator(inTies(i), outTies(i));
}

CommonNeighborIterator OneModeNetwork::reciprocatedTies(int i, int lowerBound) const
{
    checkSenderRange(i);
    return CommonNeighborIterator(inTies(i, lowerBound), outTies(i, lowerBound));
}

UnionNeighborIterator OneModeNetwork::eitherTies(int i) const
{
    checkSenderRange(i);
    return UnionNeighborIterator(inTies(i), outTies(i));
}

bool OneModeNetwork::symmetric() const
{
    for (int i = 0; i < n(); i++)
    {
        // Unequal degrees already rule out symmetry, and the joint walk below relies on this test
        // because it checks only row for its end.
        if (outDegree(i) != inDegree(i))
        {
            return false;
        }
        IncidentTieIterator row = outTies(i);
        IncidentTieIterator column = inTies(i);
        // Equal degrees: both run out together.
        for (; row.valid(); row.next(), column.next())
        {
            // Values must match too: 1->2 with value 3 against 2->1 with value 1 is not symmetric.
            if (row.actor() != column.actor() || row.value() != column.value())
            {
                return false;
            }
        }
    }
    return true;
}

int OneModeNetwork::twoPathCount(int i, int j) const
{
    return truncatedTwoPathCount(i, j, INT_MAX);
}

int OneModeNetwork::truncatedTwoPathCount(int i, int j, int threshold) const
{
    checkSenderRange(i);
    checkReceiverRange(j, "truncatedTwoPathCount");
    return countTwoPaths(i, j, threshold);
}

// Walks row i and column j together and stops once limit midpoints are found.
int OneModeNetwork::countTwoPaths(int i, int j, int limit) const
{
    int count = 0;
    IncidentTieIterator out = outTies(i);
    IncidentTieIterator in = inTies(j);
    // Testing the limit first makes a limit of 0 or less return 0. With row {1,4,6}, column
    // {2,4,6} and limit 1, the walk skips 1 and 2, counts 4 and stops before 6.
    while (count < limit && out.valid() && in.valid())
    {
        int first = out.actor();
        int second = in.actor();
        if (first < second)
        {
            out.next();
        }
        else if (second < first)
        {
            in.next();
        }
        else
        {
            count++;
            out.next();
            in.next();
        }
    }
    return count;
}

bool OneModeNetwork::noTwoPaths(int i, int j, int bound) const
{
    checkSenderRange(i);
    checkReceiverRange(j, "noTwoPaths");
    IncidentTieIterator out = outTies(i);
    IncidentTieIterator in = inTies(j);
    while (out.valid() && in.valid())
    {
        int first = out.actor();
        int second = in.actor();
        // Both rows ascend, so once either reaches bound no shared midpoint below it can follow.
        // Row {2,7} and column {5,7} with bound 7 give true, although 7 is shared.
        if (first >= bound || second >= bound)
        {
            return true;
        }
        if (first < second)
        {
            out.next();
        }
        else if (second < first)
        {
            in.next();
        }
        else
        {
            return false;
        }
    }
    return true;
}

bool OneModeNetwork::existsTwoPath(int i, int j) const
{
    // Every actor number lies below INT_MAX, so this bound excludes no midpoint.
    return !noTwoPaths(i, j, INT_MAX);
}

bool OneModeNetwork::atMostKTwoPaths(int i, int j, int k, int& count) const
{
    checkSenderRange(i);
    checkReceiverRange(j, "atMostKTwoPaths");
    count = 0;
    // No count can be at most a negative k, so the answer is false and count stays 0.
    if (k < 0)
    {
        return false;
    }
    // Counting stops once the count exceeds k (k + 1 would overflow at INT_MAX,
    // where no network can hold more two-paths anyway).
    count = countTwoPaths(i, j, k == INT_MAX ? INT_MAX : k + 1);
    // With k = 2 and five two-paths, counting stops at 3 and the result is false.
    return count <= k;
}

void OneModeNetwork::neighborCensus(int i, int j, int& three, int& four) const
{
    checkSenderRange(i);
    checkSenderRange(j);
    three = 0;
    four = 0;
    // When i equals j each list appears twice, so every actor occurs an even number of times and
    // three stays 0.
    IncidentTieIterator lists[4] = {inTies(i), outTies(i), inTies(j), outTies(j)};
    int remaining = 0;
    for (const IncidentTieIterator& list : lists)
    {
        if (list.valid())
        {
            remaining++;
        }
    }
    // An actor can occur in three lists only while three are left.
    while (remaining >= 3)
    {
        // Each round handles the smallest actor at the head of any list. For {1,3}, {3}, {3,4} and
        // {1,3}, actor 1 occurs twice and is not counted, then actor 3 occurs four times. That
        // leaves one list, so the loop ends without looking at 4.
        int smallest = INT_MAX;
        for (const IncidentTieIterator& list : lists)
        {
            if (list.valid() && list.actor() < smallest)
            {
                smallest = list.actor();
            }
        }
        int occurrences = 0;
        for (IncidentTieIterator& list : lists)
        {
            if (list.valid() && list.actor() == smallest)
            {
                occurrences++;
                // Every list standing at the smallest actor must advance, or the same actor would
                // be counted again in the next round.
                list.next();
                if (!list.valid())
                {
                    remaining--;
                }
            }
        }
        if (occurrences == 3)
        {
            three++;
        }
        else if (occurrences == 4)
        {
            four++;
        }
    }
}

} // namespace korva
