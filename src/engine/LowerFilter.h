#ifndef KORVA_ENGINE_LOWERFILTER_H
#define KORVA_ENGINE_LOWERFILTER_H

#include "engine/NetworkDependentFilter.h"

namespace korva
{

// Network 2 of a "network 1 higher than network 2" constraint: the owner
// may create a tie only where the other network has it.
class LowerFilter : public NetworkDependentFilter
{
public:
    LowerFilter(NetworkVariable* pOwnerVariable, NetworkVariable* pOtherVariable);
    ~LowerFilter() override;

    void filterPermittedChanges(int ego, bool* permitted) override;
    bool validMiniStep(const NetworkChange* pChange) override;
};

} // namespace korva

#endif
