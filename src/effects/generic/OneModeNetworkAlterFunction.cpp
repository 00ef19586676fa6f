/*
 * Binds the network through the base class and then checks its type.
 */
#include "effects/generic/OneModeNetworkAlterFunction.h"

#include <utility>

#include "network/OneModeNetwork.h"

namespace korva
{

OneModeNetworkAlterFunction::OneModeNetworkAlterFunction(std::string name) :
    NetworkAlterFunction(std::move(name))
{
}

void OneModeNetworkAlterFunction::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    NetworkAlterFunction::initialize(pData, pState, period, pCache);
    // The base has already thrown for a missing network, so a failed cast means a network of
    // another kind.
    if (!dynamic_cast<const OneModeNetwork*>(pNetwork()))
    {
        throwOneModeError();
    }
}

} // namespace korva
