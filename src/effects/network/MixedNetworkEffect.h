#ifndef KORVA_EFFECTS_MIXEDNETWORKEFFECT_H
#define KORVA_EFFECTS_MIXEDNETWORKEFFECT_H

#include "effects/NetworkEffect.h"
#include "model/tables/TwoNetworkCache.h"

namespace korva
{

class Network;

// A network effect that also reads a second network, named by the first
// interaction name, through the shared cache of the ordered pair (own
// network, second network).
class MixedNetworkEffect : public NetworkEffect
{
public:
    using NetworkEffect::initialize;
    // Binds both networks and their pair cache; std::logic_error when the
    // state holds no second network, as there would be nothing to pair.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;

    // Whether the current ego has a tie of positive value to the alter in
    // the own network, resp. in the second one.
    bool firstOutTieExists(int alter) const
    {
        return lpTwoNetworkCache->firstOutTieValue(alter) > 0;
    }

    bool secondOutTieExists(int alter) const
    {
        return lpTwoNetworkCache->secondOutTieValue(alter) > 0;
    }

protected:
    explicit MixedNetworkEffect(const EffectInfo* pEffectInfo);

    const Network* pFirstNetwork() const
    {
        return lpFirstNetwork;
    }

    const Network* pSecondNetwork() const
    {
        return lpSecondNetwork;
    }

    TwoNetworkCache* pTwoNetworkCache() const
    {
        return lpTwoNetworkCache;
    }

    // Refuses a second network whose senders (and, when asked, receivers)
    // are not as many as those of the own network: actors of one would be
    // read as indices into the other. std::logic_error.
    void requireMatchingNetworks(bool receiversToo) const;

private:
    const Network* lpFirstNetwork;
    const Network* lpSecondNetwork;
    TwoNetworkCache* lpTwoNetworkCache;
};

} // namespace korva

#endif
