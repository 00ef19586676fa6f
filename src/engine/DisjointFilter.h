#ifndef KORVA_ENGINE_DISJOINTFILTER_H
#define KORVA_ENGINE_DISJOINTFILTER_H

#include "engine/NetworkDependentFilter.h"

namespace korva
{

// One side of a disjointness constraint: the owner may create a tie only
// where the other network lacks it. When the owner is symmetric and the other
// network is not, a tie j -> ego of the other network counts as well.
class DisjointFilter : public NetworkDependentFilter
{
public:
    DisjointFilter(NetworkVariable* pOwnerVariable, NetworkVariable* pOtherVariable);
    ~DisjointFilter() override;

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
