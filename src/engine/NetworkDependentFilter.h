#ifndef KORVA_ENGINE_NETWORKDEPENDENTFILTER_H
#define KORVA_ENGINE_NETWORKDEPENDENTFILTER_H

#include "engine/PermittedChangeFilter.h"
#include "network/IncidentTieIterator.h"

namespace korva
{

class Network;

// A filter whose constraint ties the owner to a second network variable.
// The two networks need not have the same dimensions: a tie of the other
// network outside the owner's range of alters is never looked at, and an
// ego or alter outside the other network's range has no tie there.
class NetworkDependentFilter : public PermittedChangeFilter
{
public:
    NetworkDependentFilter(NetworkVariable* pOwnerVariable, NetworkVariable* pOtherVariable);
    ~NetworkDependentFilter() override;

    NetworkVariable* pOtherVariable() const
    {
        return lpOtherVariable;
    }

protected:
    const Network* pOwnerNetwork() const;
    const Network* pOtherNetwork() const;

    // Whether the network holds a non-zero tie i -> j; false outside its range.
    static bool hasTie(const Network* pNetwork, int i, int j);
    // The ties leaving (entering) an actor; none outside the network's range.
    static IncidentTieIterator outTies(const Network* pNetwork, int i);
    static IncidentTieIterator inTies(const Network* pNetwork, int j);
    // Whether the change is the no-change choice of the owner, which every
    // constraint allows: alter = ego (one-mode) or alter = m (two-mode).
    bool noChange(const NetworkChange* pChange) const;

    // Advances an ascending walk to the first actor not below j and tells
    // whether that actor is j: merging two sorted walks costs no lookups.
    static bool advanceTo(IncidentTieIterator& rIter, int j)
    {
        while (rIter.valid() && rIter.actor() < j)
        {
            rIter.next();
        }
        return rIter.valid() && rIter.actor() == j;
    }

private:
    NetworkVariable* lpOtherVariable;
};

} // namespace korva

#endif
