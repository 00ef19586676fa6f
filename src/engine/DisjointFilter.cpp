/*
 * Keeps two networks disjoint by ruling out changes of the owner network that would create a tie
 * the other network already has. One method marks forbidden alters for a whole row, the other
 * tests a single ministep, and both must apply the same rule.
 */
#include "engine/DisjointFilter.h"

#include "engine/NetworkVariable.h"
#include "ml/NetworkChange.h"
#include "network/Network.h"

namespace korva
{

// A tie of a symmetric owner runs both ways, so with a non-symmetric other network the opposite
// direction has to be checked too.
DisjointFilter::DisjointFilter(NetworkVariable* pOwnerVariable,
    NetworkVariable* pOtherVariable) :
    NetworkDependentFilter(pOwnerVariable, pOtherVariable),
    lreverseTie(pOwnerVariable->symmetric() && !pOtherVariable->symmetric())
{
}

DisjointFilter::~DisjointFilter()
{
}

void DisjointFilter::filterPermittedChanges(int ego, bool* permitted)
{
    const Network* pOwner = pOwnerNetwork();
    const Network* pOther = pOtherNetwork();
    const int m = pOwner->m();
    // On the diagonal permitted[ego] is left as it is; -1 matches no actor in a two-mode network.
    const int keep = pOwner->isOneMode() ? ego : -1;
    // Only creations can break the constraint: walk the other network's
    // ties and forbid those the owner lacks.
    IncidentTieIterator ownTies = pOwner->outTies(ego);
    for (IncidentTieIterator otherOut = outTies(pOther, ego);
        otherOut.valid() && otherOut.actor() < m; otherOut.next())
    {
        const int j = otherOut.actor();
        if (!advanceTo(ownTies, j) && j != keep)
        {
            permitted[j] = false;
        }
    }
    if (lreverseTie)
    {
        // The second walk starts again from the lowest actor, so the owner's iterator must too.
        ownTies.reset();
        for (IncidentTieIterator otherIn = inTies(pOther, ego);
            otherIn.valid() && otherIn.actor() < m; otherIn.next())
        {
            const int j = otherIn.actor();
            if (!advanceTo(ownTies, j) && j != keep)
            {
                permitted[j] = false;
            }
        }
    }
}

bool DisjointFilter::validMiniStep(const NetworkChange* pChange)
{
    const int i = pChange->ego();
    const int j = pChange->alter();
    // Removing an existing tie cannot create an overlap.
    if (noChange(pChange) || hasTie(pOwnerNetwork(), i, j))
    {
        return true;
    }
    const Network* pOther = pOtherNetwork();
    return !hasTie(pOther, i, j) && !(lreverseTie && hasTie(pOther, j, i));
}

} // namespace korva
