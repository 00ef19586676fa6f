#ifndef KORVA_EFFECTS_DENSETRIADFINDER_H
#define KORVA_EFFECTS_DENSETRIADFINDER_H

#include <vector>

#include "network/CommonNeighborIterator.h"
#include "network/IncidentTieIterator.h"
#include "network/OneModeNetwork.h"

namespace korva
{

// Finds the dense triads of an ego in a one-mode network: the triples of the
// ego and two others with at least five (type 5) or all six (type 6) of the
// possible ties among them. Marking an ego labels every actor by how it is
// tied to the ego, relative to a base that grows by 2 per ego, so no array
// is cleared between egos.
class DenseTriadFinder
{
public:
    // std::invalid_argument "Parameter value 5 or 6 expected." for another
    // type.
    explicit DenseTriadFinder(int triadType);

    // Forgets all marks and sizes them for n actors.
    void reset(int n);

    // Marks the ego: afterwards tieCount(x) is 2 for the actors tied to the
    // ego both ways, 1 for those tied one way, and at most 0 for the rest.
    void mark(const OneModeNetwork& rNetwork, int ego);

    int tieCount(int actor) const
    {
        return lmarks[actor] - lbase;
    }

    // Calls f(j, k) for the dense triads {ego, j, k} of the ego just marked;
    // a type-6 triad is met twice (as (j, k) and as (k, j)), every other
    // once.
    template<class F>
    void forEachTriad(const OneModeNetwork& rNetwork, int ego, F f) const;

    // How many times forEachTriad meets each triad.
    int multiplicity() const
    {
        return ltriadType == 6 ? 2 : 1;
    }

private:
    int ltriadType;
    std::vector<int> lmarks;
    int lbase;
};

template<class F>
void DenseTriadFinder::forEachTriad(const OneModeNetwork& rNetwork, int ego, F f) const
{
    for (CommonNeighborIterator partners = rNetwork.reciprocatedTies(ego); partners.valid();
         partners.next())
    {
        const int j = partners.actor();
        if (ltriadType == 6)
        {
            for (CommonNeighborIterator iter = rNetwork.reciprocatedTies(j); iter.valid();
                 iter.next())
            {
                if (tieCount(iter.actor()) == 2)
                {
                    f(j, iter.actor());
                }
            }
            continue;
        }
        // Type 5: a fully reciprocated triad through the smaller partner,
        // any other through the partner holding its single or only
        // reciprocated tie with the ego.
        IncidentTieIterator in = rNetwork.inTies(j);
        for (IncidentTieIterator out = rNetwork.outTies(j); out.valid(); out.next())
        {
            const int k = out.actor();
            while (in.valid() && in.actor() < k)
            {
                in.next();
            }
            const bool mutual = in.valid() && in.actor() == k;
            const int ties = tieCount(k);
            if (mutual ? ties > 0 && (ties != 2 || j < k) : ties == 2)
            {
                f(j, k);
            }
        }
    }
}

} // namespace korva

#endif
