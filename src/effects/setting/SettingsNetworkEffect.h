#ifndef KORVA_EFFECTS_SETTINGSNETWORKEFFECT_H
#define KORVA_EFFECTS_SETTINGSNETWORKEFFECT_H

#include "effects/NetworkEffect.h"
#include "model/tables/TwoNetworkCache.h"

namespace korva
{

// A network effect that also reads the settings network of its variable:
// the primary network that the state holds under "primary(" + name + ")",
// in which the ego's out-ties are the members of its primary setting.
class SettingsNetworkEffect : public NetworkEffect
{
public:
    using NetworkEffect::initialize;
    // std::logic_error "Settings network '" + name + "' expected but not
    // found." when the state lacks the settings network.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    void preprocessEgo(int ego) override;

    // The ego's tie to the alter in the network, resp. in the settings
    // network, as the cache took them for the current ego.
    bool outTieExists(int alter) const
    {
        return lpTwoNetworkCache->firstOutTieValue(alter) > 0;
    }

    bool settingsTieExists(int alter) const
    {
        return lpTwoNetworkCache->secondOutTieValue(alter) > 0;
    }

    int outDegree() const
    {
        return pNetwork()->outDegree(ego());
    }

    // The size of the ego's primary setting.
    int settingDegree() const
    {
        return lpTwoNetworkCache->secondOutDegree();
    }

protected:
    explicit SettingsNetworkEffect(const EffectInfo* pEffectInfo);

private:
    const Network* lpSettingsNetwork;
    TwoNetworkCache* lpTwoNetworkCache;
};

} // namespace korva

#endif
