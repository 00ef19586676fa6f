/*
 * Maintains, for each pair of distinct actors, how many neighbours or receivers they share, as one
 * sorted map per actor. A full count in initialize builds the maps, after which each tie event
 * adds or subtracts 1 for the pairs it affects. Tie values play no part in the two-mode counts.
 * Initialisation has to come before tie events, and again after a dispose, because the events
 * update maps that already exist.
 */
#include "network/DistanceTwoLayer.h"

#include <stdexcept>
#include <string>

#include "network/Network.h"

namespace korva
{

DistanceTwoLayer::DistanceTwoLayer() : ladjacency()
{
}

DistanceTwoLayer::~DistanceTwoLayer() = default;

void DistanceTwoLayer::initialize(const Network& network)
{
    // Swapping in fresh maps drops all earlier counts and fits the layer to the current number of
    // senders.
    std::vector<SortedTieMap>(network.n()).swap(ladjacency);
    if (network.isOneMode())
    {
        initializeOneMode(network);
    }
    else
    {
        initializeTwoMode(network);
    }
}

// Both initialisations count, for one actor x at a time, the paths x - h - y
// and then fill map x in ascending order, without random accesses into other
// actors' maps.
void DistanceTwoLayer::initializeOneMode(const Network& network)
{
    countSharedNeighbours(
        network, [](int, int) {},
        [this](int x, int y, int count) {
            SortedTieMap& row = ladjacency[x];
            row.insert(row.end(), y, count);
        });
}

void DistanceTwoLayer::initializeTwoMode(const Network& network)
{
    int n = network.n();
    std::vector<int> counts(n, 0);
    std::vector<int> touched;
    for (int x = 0; x < n; x++)
    {
        // If x = 0 sends to receivers 5 and 6, and sender 2 does too, counts[2] rises to 2 and map
        // 0 gets the entry 2 with count 2. Map 2 gets its mirror entry when x reaches 2.
        for (IncidentTieIterator r = network.outTies(x); r.valid(); r.next())
        {
            for (IncidentTieIterator y = network.inTies(r.actor()); y.valid(); y.next())
            {
                int other = y.actor();
                // The old count is tested, so an actor is listed once, on its first path. For x
                // itself the test stops before the increment, which keeps its count at 0.
                if (other != x && counts[other]++ == 0)
                {
                    touched.push_back(other);
                }
            }
        }
        // The scratch arrays serve every x; counts left over here would be added to the next
        // sender's.
        fillMap(x, counts, touched);
    }
}

void DistanceTwoLayer::fillMap(int x, std::vector<int>& counts, std::vector<int>& touched)
{
    SortedTieMap& row = ladjacency[x];
    drainCounts(counts, touched,
        [&row](int y, int count) { row.insert(row.end(), y, count); });
}

void DistanceTwoLayer::onTieIntroductionEvent(const Network& network, int ego, int alter)
{
    // Checked before any map is touched, so a throw leaves the counts as they were.
    checkHeldFor(network);
    if (network.isOneMode())
    {
        modify2PathCountOneMode(network, ego, alter, 1);
    }
    else
    {
        modify2PathCountTwoMode(network, ego, alter, 1);
    }
}

void DistanceTwoLayer::onTieWithdrawalEvent(const Network& network, int ego, int alter)
{
    checkHeldFor(network);
    if (network.isOneMode())
    {
        modify2PathCountOneMode(network, ego, alter, -1);
    }
    else
    {
        modify2PathCountTwoMode(network, ego, alter, -1);
    }
}

void DistanceTwoLayer::onNetworkClearEvent(const Network& network)
{
    clear(network.n());
}

void DistanceTwoLayer::onNetworkDisposeEvent(const Network&)
{
    std::vector<SortedTieMap>().swap(ladjacency);
}

void DistanceTwoLayer::clear(int n)
{
    // Without maps (after a dispose) there is nothing to empty.
    int held = static_cast<int>(ladjacency.size());
    for (int i = 0; i < n && i < held; i++)
    {
        ladjacency[i].clear();
    }
}

// Changes map x alone; the caller makes the mirrored call for y. An entry that falls to 0 is
// erased, so size() counts just the actors that still share something: a count of 1 with delta -1
// disappears. A negative delta presumes an entry counted earlier, since without one the delta
// itself is stored.
void DistanceTwoLayer::updateSingleTieValue(int x, int y, int delta)
{
    SortedTieMap& row = ladjacency[x];
    SortedTieMap::iterator entry = row.lower_bound(y);
    if (entry != row.end() && entry->first == y)
    {
        entry->second += delta;
        if (entry->second == 0)
        {
            row.erase(entry);
        }
    }
    else if (delta != 0)
    {
        // The position found by lower_bound is where y belongs, so it serves as the insertion
        // hint.
        row.insert(entry, y, delta);
    }
}

void DistanceTwoLayer::modify2PathCountOneMode(const Network& network, int ego, int alter,
                                               int delta)
{
    updateSharedNeighbours(network, ego, alter, delta,
        [this](int x, int y, int d) { updateSingleTieValue(x, y, d); });
}

void DistanceTwoLayer::modify2PathCountTwoMode(const Network& network, int ego, int alter,
                                               int delta)
{
    // A tie from ego to alter makes ego share alter with each other sender of alter. With ego 3
    // and other senders 1 and 4, the pairs (3, 1) and (3, 4) change by delta, in both maps of each
    // pair. Skipping ego makes the result the same whether or not the network already holds the
    // tie during the event.
    for (IncidentTieIterator d = network.inTies(alter); d.valid(); d.next())
    {
        int sender = d.actor();
        if (sender != ego)
        {
            updateSingleTieValue(ego, sender, delta);
            updateSingleTieValue(sender, ego, delta);
        }
    }
}

void DistanceTwoLayer::checkHeldFor(const Network& network) const
{
    // More maps than senders are accepted; too few would let an update index past the end.
    if (static_cast<int>(ladjacency.size()) < network.n())
    {
        throw std::out_of_range("DistanceTwoLayer: the layer holds maps for " +
                                std::to_string(ladjacency.size()) + " actors, not for the " +
                                std::to_string(network.n()) + " senders of the network");
    }
}

void DistanceTwoLayer::throwActorRangeError(int actor) const
{
    throw std::out_of_range("DistanceTwoLayer: The number " + std::to_string(actor) +
                            " is not in the range [0," + std::to_string(ladjacency.size()) +
                            ") of actors of the layer");
}

} // namespace korva
