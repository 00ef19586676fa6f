#ifndef KORVA_ENGINE_HIGHERFILTER_H
#define KORVA_ENGINE_HIGHERFILTER_H

#include "engine/NetworkDependentFilter.h"

namespace korva
{

// Network 1 of a "network 1 higher than network 2" constraint: the owner
// may withdraw a tie only where the other network lacks it. When the other
// network is symmetric and the owner is not, a tie j -> ego of the other
// network counts as well.
class HigherFilter : public NetworkDependentFilter
{
public:
    HigherFilter(NetworkVariable* pOwnerVariable, NetworkVariable* pOtherVariable);
    ~HigherFilter() override;

    void filterPermittedChanges(int ego, bool* permitted) override;
    bool validMiniStep(const NetworkChange* pChange) override;

    // Whether a tie of the other network in either direction counts, fixed
    // at construction from the symmetry of the two variables.
    bool reverseTie() const
    {
        return lreverseTie;
    }

private:
    bool lreverseTie;
};

} // namespace korva

#endif
