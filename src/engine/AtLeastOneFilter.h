#ifndef KORVA_ENGINE_ATLEASTONEFILTER_H
#define KORVA_ENGINE_ATLEASTONEFILTER_H

#include "engine/NetworkDependentFilter.h"

namespace korva
{

// One side of an "at least one" constraint: the owner may withdraw a tie
// only where the other network has it.
class AtLeastOneFilter : public NetworkDependentFilter
{
public:
    AtLeastOneFilter(NetworkVariable* pOwnerVariable, NetworkVariable* pOtherVariable);
    ~AtLeastOneFilter() override;

    void filterPermittedChanges(int ego, bool* permitted) override;
    bool validMiniStep(const NetworkChange* pChange) override;
};

} // namespace korva

#endif
