#ifndef KORVA_EFFECTS_SUSCEPTIBILITYEFFECT_H
#define KORVA_EFFECTS_SUSCEPTIBILITYEFFECT_H

#include "effects/rate/DiffusionRateEffect.h"

namespace korva
{

// The average exposure times the actor's own in-degree ("susceptAvIn") or
// covariate ("susceptAvCovar"); for any other name the total exposure.
class SusceptibilityEffect : public DiffusionRateEffect
{
public:
    explicit SusceptibilityEffect(const EffectInfo* pEffectInfo);

    double proximityValue(const Network* pNetwork, int i) const override;
};

} // namespace korva

#endif
