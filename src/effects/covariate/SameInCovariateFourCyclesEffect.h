#ifndef KORVA_EFFECTS_SAMEINCOVARIATEFOURCYCLESEFFECT_H
#define KORVA_EFFECTS_SAMEINCOVARIATEFOURCYCLESEFFECT_H

#include "effects/covariate/CovariateFourCyclesEffect.h"

namespace korva
{

// Four-cycles in which the two receivers share a value.
class SameInCovariateFourCyclesEffect : public CovariateFourCyclesEffect
{
public:
    explicit SameInCovariateFourCyclesEffect(const EffectInfo* pEffectInfo);
};

} // namespace korva

#endif
