#ifndef KORVA_NETWORK_NETWORKLAYER_H
#define KORVA_NETWORK_NETWORKLAYER_H

#include <algorithm>
#include <vector>

#include "network/AdvUnionTieIterator.h"
#include "network/INetworkChangeListener.h"
#include "network/Network.h"
#include "network/UnionNeighborIterator.h"
#include "network/UnionTieIterator.h"

namespace korva
{

// A change listener that keeps a structure derived from a network and
// updates it tie by tie instead of recomputing it.
class NetworkLayer : public INetworkChangeListener
{
public:
    ~NetworkLayer() override;

    // Rebuilds the layer from the whole network.
    void onInitializationEvent(const Network& network) override;

    // The size of the actor's entry in the layer.
    virtual int size(int actor) const = 0;
    // Builds the layer from the whole network.
    virtual void initialize(const Network& network) = 0;

protected:
    // For one actor x of a one-mode network at a time, calls
    // visitNeighbour(x, h) for each neighbour h of x (any other actor tied to
    // it in either direction), then visitCount(x, y, count) in ascending y
    // for every actor y other than x and h reached by paths x - h - y, with
    // their number. Counting into a dense scratch array gives the same counts
    // as adding 1 for every pair of neighbours of every h, at a fraction of
    // the cost.
    template<class VisitNeighbour, class VisitCount>
    static void countSharedNeighbours(const Network& network, VisitNeighbour visitNeighbour,
        VisitCount visitCount)
    {
        int n = network.n();
        std::vector<int> counts(n, 0);
        std::vector<int> touched;
        for (int x = 0; x < n; x++)
        {
            for (UnionNeighborIterator h(network.inTies(x), network.outTies(x)); h.valid();
                 h.next())
            {
                int middle = h.actor();
                if (middle == x)
                {
                    continue;
                }
                visitNeighbour(x, middle);
                for (UnionNeighborIterator y(network.inTies(middle), network.outTies(middle));
                     y.valid(); y.next())
                {
                    int other = y.actor();
                    if (other != x && other != middle && counts[other]++ == 0)
                    {
                        touched.push_back(other);
                    }
                }
            }
            drainCounts(counts, touched, [&visitCount, x](int y, int count) {
                visitCount(x, y, count);
            });
        }
    }

    // Calls visit(y, counts[y]) for every touched actor y in ascending y,
    // then zeroes those counts and empties touched.
    template<class Visit>
    static void drainCounts(std::vector<int>& counts, std::vector<int>& touched, Visit visit)
    {
        std::sort(touched.begin(), touched.end());
        for (int y : touched)
        {
            visit(y, counts[y]);
            counts[y] = 0;
        }
        touched.clear();
    }

    // After the tie ego->alter has been stored or removed, calls
    // update(x, y, delta) for both orders of every pair of actors whose
    // number of shared neighbours changes because ego and alter have just
    // become (or ceased to be) neighbours. Returns false, calling nothing,
    // when no neighbourhood changed: a loop, or a tie whose reverse is stored.
    template<class Update>
    static bool updateSharedNeighbours(const Network& network, int ego, int alter, int delta,
        Update update)
    {
        if (ego == alter || network.tieValue(alter, ego) != 0)
        {
            return false;
        }
        IncidentTieIterator egoIn = network.inTies(ego);
        IncidentTieIterator egoOut = network.outTies(ego);
        IncidentTieIterator alterIn = network.inTies(alter);
        IncidentTieIterator alterOut = network.outTies(alter);
        UnionTieIterator egoNeighbors(egoIn, egoOut);
        UnionTieIterator alterNeighbors(alterIn, alterOut);
        for (AdvUnionTieIterator it(ego, alter, egoNeighbors, alterNeighbors); it.valid();
             it.next())
        {
            int e = it.actor();
            if (e == ego || e == alter)
            {
                continue;
            }
            if (it.isCommon())
            {
                // e now shares alter with ego, and ego with alter (or lost them).
                update(e, ego, delta);
                update(ego, e, delta);
                update(e, alter, delta);
                update(alter, e, delta);
            }
            else
            {
                int f = it.getInactiveIterID();
                update(e, f, delta);
                update(f, e, delta);
            }
        }
        return true;
    }
};

} // namespace korva

#endif
