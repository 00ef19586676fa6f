/*
 * Walks every sender i and two out-steps from it, and credits the middle actor of each two-path
 * that no direct tie closes. The inherited get() calls calculate() again once the network has
 * changed.
 */
#include "model/tables/BetweennessTable.h"

#include <stdexcept>
#include <vector>

#include "network/Network.h"

namespace korva
{

BetweennessTable::BetweennessTable(NetworkCache* pOwner) :
    ConfigurationTable(pOwner)
{
    if (!pNetwork()->isOneMode())
    {
        throw std::invalid_argument("A betweenness table needs a one-mode network");
    }
}

BetweennessTable::~BetweennessTable() = default;

void BetweennessTable::calculate()
{
    fitToNetwork();
    reset();
    const Network& network = *pNetwork();
    int n = network.n();
    // marker[j] == i: the tie i -> j exists.
    std::vector<int> marker(n, -1);

    for (int i = 0; i < n; i++)
    {
        for (IncidentTieIterator iter = network.outTies(i); iter.valid(); iter.next())
        {
            // The marks of i must be complete before its two-paths are walked, since the tie that
            // closes a path may come late in the list. Stamping with i makes the marks of earlier
            // senders stale without clearing them.
            marker[iter.actor()] = i;
        }
        for (IncidentTieIterator hIter = network.outTies(i); hIter.valid(); hIter.next())
        {
            int h = hIter.actor();
            for (IncidentTieIterator jIter = network.outTies(h); jIter.valid(); jIter.next())
            {
                int j = jIter.actor();
                // With ties 0 -> 1, 1 -> 2 and 1 -> 0, sender 0 adds 1 to entry 1 for j = 2, while
                // j = 0 is the start itself and is skipped.
                if (j != i && marker[j] != i)
                {
                    incrementUntracked(h);
                }
            }
        }
    }
}

} // namespace korva
