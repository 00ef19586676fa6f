#ifndef KORVA_EFFECTS_EXPOSUREEFFECT_H
#define KORVA_EFFECTS_EXPOSUREEFFECT_H

#include "effects/rate/DiffusionRateEffect.h"

namespace korva
{

// The total ("totExposure") or average ("avExposure") value of the
// actor's out-neighbours.
class ExposureEffect : public DiffusionRateEffect
{
public:
    explicit ExposureEffect(const EffectInfo* pEffectInfo);

    double proximityValue(const Network* pNetwork, int i) const override;
};

} // namespace korva

#endif
