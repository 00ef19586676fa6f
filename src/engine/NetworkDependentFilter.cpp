/*
 * Gives constraint filters range-checked access to the current networks of the owner and of the
 * other variable. Both networks are fetched from their variables on each call, and the tie helpers
 * answer "no tie" for actors that a network does not have. noChange recognises the choice that the
 * constraints must let through.
 */
#include "engine/NetworkDependentFilter.h"

#include "engine/NetworkVariable.h"
#include "ml/NetworkChange.h"
#include "network/Network.h"

namespace korva
{

NetworkDependentFilter::NetworkDependentFilter(NetworkVariable* pOwnerVariable,
    NetworkVariable* pOtherVariable) :
    PermittedChangeFilter(pOwnerVariable),
    lpOtherVariable(pOtherVariable)
{
}

NetworkDependentFilter::~NetworkDependentFilter()
{
}

const Network* NetworkDependentFilter::pOwnerNetwork() const
{
    return pOwnerVariable()->pNetwork();
}

const Network* NetworkDependentFilter::pOtherNetwork() const
{
    return lpOtherVariable->pNetwork();
}

bool NetworkDependentFilter::hasTie(const Network* pNetwork, int i, int j)
{
    // The range checks must precede tieValue, since the indices may come from a network of other
    // dimensions.
    return i >= 0 && i < pNetwork->n() && j >= 0 && j < pNetwork->m() &&
        pNetwork->tieValue(i, j) != 0;
}

IncidentTieIterator NetworkDependentFilter::outTies(const Network* pNetwork, int i)
{
    return i >= 0 && i < pNetwork->n() ? pNetwork->outTies(i) : IncidentTieIterator();
}

IncidentTieIterator NetworkDependentFilter::inTies(const Network* pNetwork, int j)
{
    return j >= 0 && j < pNetwork->m() ? pNetwork->inTies(j) : IncidentTieIterator();
}

bool NetworkDependentFilter::noChange(const NetworkChange* pChange) const
{
    const Network* pOwner = pOwnerNetwork();
    const int alter = pChange->alter();
    // In a two-mode network with m = 4, alters 0 to 3 are receivers and 4 means no change.
    return pChange->diagonal() ||
        (pOwner->isOneMode() ? alter == pChange->ego() : alter >= pOwner->m());
}

} // namespace korva
