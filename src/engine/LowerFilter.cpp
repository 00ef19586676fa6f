#include "engine/LowerFilter.h"

#include "engine/NetworkVariable.h"
#include "ml/NetworkChange.h"
#include "network/Network.h"

namespace korva
{

LowerFilter::LowerFilter(NetworkVariable* pOwnerVariable, NetworkVariable* pOtherVariable) :
    NetworkDependentFilter(pOwnerVariable, pOtherVariable)
{
}

LowerFilter::~LowerFilter()
{
}

void LowerFilter::filterPermittedChanges(int ego, bool* permitted)
{
    const Network* pOwner = pOwnerNetwork();
    const int m = pOwner->m();
    // For a one-mode owner the ego is the no-change choice.
    const int keep = pOwner->isOneMode() ? ego : -1;
    IncidentTieIterator ownTies = outTies(pOwner, ego);
    IncidentTieIterator otherTies = outTies(pOtherNetwork(), ego);
    int j = 0;
    while (j < m)
    {
        // The next alter that either network has a tie to: the alters
        // before it would get a tie of the owner alone.
        int next = m;
        if (ownTies.valid() && ownTies.actor() < next)
        {
            next = ownTies.actor();
        }
        if (otherTies.valid() && otherTies.actor() < next)
        {
            next = otherTies.actor();
        }
        for (; j < next; j++)
        {
            if (j != keep)
            {
                permitted[j] = false;
            }
        }
        j = next + 1;
        advanceTo(ownTies, j);
        advanceTo(otherTies, j);
    }
}

bool LowerFilter::validMiniStep(const NetworkChange* pChange)
{
    const int i = pChange->ego();
    const int j = pChange->alter();
    return noChange(pChange) || hasTie(pOwnerNetwork(), i, j) ||
        hasTie(pOtherNetwork(), i, j);
}

} // namespace korva
