#ifndef KORVA_EFFECTS_TRANSITIVERECIPROCATEDTRIPLETS2EFFECT_H
#define KORVA_EFFECTS_TRANSITIVERECIPROCATEDTRIPLETS2EFFECT_H

#include "effects/network/OneModeNetworkEffect.h"

namespace korva
{

// For a tie i -> j, the actors h with i -> h and h <-> j. The statistic meets
// each configuration at both out-ties of i, the contribution once.
class TransitiveReciprocatedTriplets2Effect : public OneModeNetworkEffect
{
public:
    explicit TransitiveReciprocatedTriplets2Effect(const EffectInfo* pEffectInfo);
    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;
};

} // namespace korva

#endif
