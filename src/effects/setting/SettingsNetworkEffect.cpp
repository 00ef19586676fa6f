/*
 * Ties an effect to two networks, its own and the settings network of the same variable.
 * initialize binds the second network and the cache over both; the tie and degree queries then
 * need preprocessEgo for the current ego.
 */
#include "effects/setting/SettingsNetworkEffect.h"

#include <stdexcept>
#include <string>

#include "model/EffectInfo.h"
#include "model/State.h"
#include "model/tables/Cache.h"

namespace korva
{

SettingsNetworkEffect::SettingsNetworkEffect(const EffectInfo* pEffectInfo) :
    NetworkEffect(pEffectInfo),
    lpSettingsNetwork(nullptr),
    lpTwoNetworkCache(nullptr)
{
}

void SettingsNetworkEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, period, pCache);
    const std::string name = "primary(" + pEffectInfo()->variableName() + ")";
    lpSettingsNetwork = pState->pNetwork(name);
    if (!lpSettingsNetwork)
    {
        throw std::logic_error("Settings network '" + name + "' expected but not found.");
    }
    lpTwoNetworkCache = pCache->pTwoNetworkCache(pNetwork(), lpSettingsNetwork);
}

void SettingsNetworkEffect::preprocessEgo(int ego)
{
    NetworkEffect::preprocessEgo(ego);
    // The cache pointer is null until initialize has run, so that call must come first.
    lpTwoNetworkCache->initialize(ego);
}

} // namespace korva
