#ifndef KORVA_EFFECTS_ONEMODENETWORKEFFECT_H
#define KORVA_EFFECTS_ONEMODENETWORKEFFECT_H

#include "effects/NetworkEffect.h"

namespace korva
{

// A network effect that reads the one-mode tables of its cache or the
// ego's ties in both directions, and so refuses any other network.
class OneModeNetworkEffect : public NetworkEffect
{
public:
    using NetworkEffect::initialize;
    // Refuses a network that is not one-mode: its cache lacks the tables,
    // and ties could not be read both ways.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;

protected:
    explicit OneModeNetworkEffect(const EffectInfo* pEffectInfo);
};

} // namespace korva

#endif
