/*
 * Stops the owner from withdrawing a tie that the other network lacks, either by clearing flags
 * for a whole choice set or by judging one ministep.
 */
#include "engine/AtLeastOneFilter.h"

#include "engine/NetworkVariable.h"
#include "ml/NetworkChange.h"
#include "network/Network.h"

namespace korva
{

AtLeastOneFilter::AtLeastOneFilter(NetworkVariable* pOwnerVariable,
    NetworkVariable* pOtherVariable) :
    NetworkDependentFilter(pOwnerVariable, pOtherVariable)
{
}

AtLeastOneFilter::~AtLeastOneFilter()
{
}

void AtLeastOneFilter::filterPermittedChanges(int ego, bool* permitted)
{
    const Network* pOwner = pOwnerNetwork();
    const int keep = pOwner->isOneMode() ? ego : -1;
    IncidentTieIterator otherTies = outTies(pOtherNetwork(), ego);
    // Only withdrawals can break the constraint: walk the owner's ties.
    for (IncidentTieIterator ownTies = pOwner->outTies(ego); ownTies.valid(); ownTies.next())
    {
        const int j = ownTies.actor();
        // otherTies is carried from one j to the next, which relies on both iterators ascending.
        // With own ties 2 and 5 and other tie 5, only permitted[2] is cleared.
        if (!advanceTo(otherTies, j) && j != keep)
        {
            permitted[j] = false;
        }
    }
}

bool AtLeastOneFilter::validMiniStep(const NetworkChange* pChange)
{
    const int i = pChange->ego();
    const int j = pChange->alter();
    return noChange(pChange) || !hasTie(pOwnerNetwork(), i, j) ||
        hasTie(pOtherNetwork(), i, j);
}

} // namespace korva
