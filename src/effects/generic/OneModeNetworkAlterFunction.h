#ifndef KORVA_EFFECTS_GENERIC_ONEMODENETWORKALTERFUNCTION_H
#define KORVA_EFFECTS_GENERIC_ONEMODENETWORKALTERFUNCTION_H

#include <string>

#include "effects/generic/NetworkAlterFunction.h"

namespace korva
{

// A network alter function that reads in-ties or tables which only one-mode
// networks have.
class OneModeNetworkAlterFunction : public NetworkAlterFunction
{
public:
    explicit OneModeNetworkAlterFunction(std::string name);

    // std::logic_error "One-mode network expected." for any other network.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    using NetworkAlterFunction::initialize;
};

} // namespace korva

#endif
