#ifndef KORVA_EFFECTS_DISTANCE2EXPOSUREEFFECT_H
#define KORVA_EFFECTS_DISTANCE2EXPOSUREEFFECT_H

#include "effects/rate/DiffusionRateEffect.h"

namespace korva
{

// The exposure through the other in-neighbours of the actor's
// out-neighbours: their total ("totInExposureDist2"), averaged over the
// out-neighbours ("avTinExposureDist2"), averaged per out-neighbour
// ("totAInExposureDist2") or at most 1 per out-neighbour
// ("anyInExposureDist2").
class Distance2ExposureEffect : public DiffusionRateEffect
{
public:
    explicit Distance2ExposureEffect(const EffectInfo* pEffectInfo);

    double proximityValue(const Network* pNetwork, int i) const override;
};

} // namespace korva

#endif
