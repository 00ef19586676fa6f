/*
 * Looks at each out-neighbour h of the ego and uses the number of two-paths to h to decide which
 * in-neighbours of h are counted. Those numbers come from the owner's two-path table, computed on
 * its first read, and the ego's own ties from the owner's out-tie values.
 * NetworkCache::initialize() binds all of these to the same ego.
 */
#include "model/tables/CriticalInStarTable.h"

#include <stdexcept>

#include "model/tables/NetworkCache.h"
#include "model/tables/TwoPathTable.h"
#include "network/Network.h"

namespace korva
{

CriticalInStarTable::CriticalInStarTable(NetworkCache* pOwner) :
    EgocentricConfigurationTable(pOwner)
{
    if (!pNetwork()->isOneMode())
    {
        throw std::invalid_argument("A critical in-star table needs a one-mode network");
    }
}

CriticalInStarTable::~CriticalInStarTable() = default;

void CriticalInStarTable::calculate()
{
    fitToNetwork();
    clearTouchedEntries();
    const Network& network = *pNetwork();
    const NetworkCache& owner = *pOwner();
    EgocentricConfigurationTable& twoPaths = *owner.pTwoPathTable();

    for (IncidentTieIterator outTies = network.outTies(ego()); outTies.valid(); outTies.next())
    {
        int h = outTies.actor();
        // Two or more two-paths count nobody, since whichever middle actor is left out, another
        // still reaches h.
        int twoPathCount = twoPaths.get(h);
        if (twoPathCount == 0)
        {
            for (IncidentTieIterator inTies = network.inTies(h, "cist1"); inTies.valid();
                inTies.next())
            {
                increment(inTies.actor());
            }
        }
        else if (twoPathCount == 1)
        {
            // The only two-path runs through the in-neighbour of h that the
            // ego has a tie to.
            for (IncidentTieIterator inTies = network.inTies(h, "cist2"); inTies.valid();
                inTies.next())
            {
                int i = inTies.actor();
                // With ego 0 and ties 0 -> 1, 0 -> 2 and 2 -> 1, h = 1 has one two-path and
                // in-neighbours 0 and 2. The ego has no tie to itself, so only entry 2 grows.
                if (owner.outTieValue(i) != 0)
                {
                    increment(i);
                    // A count of 1 means no second middle actor can follow, so the rest of the
                    // in-ties need no look.
                    break;
                }
            }
        }
    }
}

} // namespace korva
