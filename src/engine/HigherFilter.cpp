/*
 * Forbids the owner to withdraw a tie that the other network also has, and leaves creations alone.
 * filterPermittedChanges clears the flags of a whole row by merging sorted walks, while
 * validMiniStep reaches the same verdict for a single pair by lookup.
 */
#include "engine/HigherFilter.h"

#include "engine/NetworkVariable.h"
#include "ml/NetworkChange.h"
#include "network/Network.h"

namespace korva
{

HigherFilter::HigherFilter(NetworkVariable* pOwnerVariable, NetworkVariable* pOtherVariable) :
    NetworkDependentFilter(pOwnerVariable, pOtherVariable),
    lreverseTie(pOtherVariable->symmetric() && !pOwnerVariable->symmetric())
{
}

HigherFilter::~HigherFilter()
{
}

void HigherFilter::filterPermittedChanges(int ego, bool* permitted)
{
    const Network* pOwner = pOwnerNetwork();
    const Network* pOther = pOtherNetwork();
    // Actor numbers start at 0, so -1 matches no alter: in a two-mode network a receiver numbered
    // like the ego is an ordinary choice.
    const int keep = pOwner->isOneMode() ? ego : -1;
    IncidentTieIterator otherOut = outTies(pOther, ego);
    IncidentTieIterator otherIn = lreverseTie ? inTies(pOther, ego) : IncidentTieIterator();
    // Only withdrawals can break the constraint: walk the owner's ties.
    for (IncidentTieIterator ownTies = pOwner->outTies(ego); ownTies.valid(); ownTies.next())
    {
        const int j = ownTies.actor();
        const bool inOther = advanceTo(otherOut, j);
        const bool reverseInOther = lreverseTie && advanceTo(otherIn, j);
        // With own ties to 1, 4 and 5 and other ties to 1 and 5, alters 1 and 5 are cleared and 4
        // may still be withdrawn.
        if ((inOther || reverseInOther) && j != keep)
        {
            permitted[j] = false;
        }
    }
}

bool HigherFilter::validMiniStep(const NetworkChange* pChange)
{
    const int i = pChange->ego();
    const int j = pChange->alter();
    if (noChange(pChange) || !hasTie(pOwnerNetwork(), i, j))
    {
        return true;
    }
    const Network* pOther = pOtherNetwork();
    return !hasTie(pOther, i, j) && !(lreverseTie && hasTie(pOther, j, i));
}

} // namespace korva
