#ifndef KORVA_EFFECTS_INFECTEFFECT_H
#define KORVA_EFFECTS_INFECTEFFECT_H

#include "effects/rate/DiffusionRateEffect.h"

namespace korva
{

// The exposure weighted by each exposing alter's in-degree ("infectIn"),
// out-degree ("infectDeg", "infectOut") or covariate ("infectCovar").
class InfectEffect : public DiffusionRateEffect
{
public:
    explicit InfectEffect(const EffectInfo* pEffectInfo);

    double proximityValue(const Network* pNetwork, int i) const override;
};

} // namespace korva

#endif
