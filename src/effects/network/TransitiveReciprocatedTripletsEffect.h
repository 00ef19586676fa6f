#ifndef KORVA_EFFECTS_TRANSITIVERECIPROCATEDTRIPLETSEFFECT_H
#define KORVA_EFFECTS_TRANSITIVERECIPROCATEDTRIPLETSEFFECT_H

#include "effects/network/OneModeNetworkEffect.h"

namespace korva
{

// Transitive triplets i -> h -> j whose closing tie i -> j is reciprocated.
// A new tie i -> j also completes the triplets i -> j -> h of the ego's
// reciprocated ties i <-> h, which the (R, B) table counts.
class TransitiveReciprocatedTripletsEffect : public OneModeNetworkEffect
{
public:
    explicit TransitiveReciprocatedTripletsEffect(const EffectInfo* pEffectInfo);
    double calculateContribution(int alter) const override;
    bool alterTerm(AlterTerm& rTerm) const override;
    double tieStatistic(int alter) override;
};

} // namespace korva

#endif
