/*
 * Adds a one-mode check to the base initialization, which runs first because the check takes the
 * network cache bound there.
 */
#include "effects/network/OneModeNetworkEffect.h"

#include "effects/NetworkEffectChecks.h"

namespace korva
{

OneModeNetworkEffect::OneModeNetworkEffect(const EffectInfo* pEffectInfo) :
    NetworkEffect(pEffectInfo)
{
}

void OneModeNetworkEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, period, pCache);
    requireOneModeNetwork(pNetworkCache(), pEffectInfo());
}

} // namespace korva
