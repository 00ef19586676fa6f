#ifndef KORVA_EFFECTS_SAMECOVARIATEFOURCYCLESEFFECT_H
#define KORVA_EFFECTS_SAMECOVARIATEFOURCYCLESEFFECT_H

#include "effects/covariate/CovariateFourCyclesEffect.h"

namespace korva
{

// Four-cycles in which the two senders share a value.
class SameCovariateFourCyclesEffect : public CovariateFourCyclesEffect
{
public:
    explicit SameCovariateFourCyclesEffect(const EffectInfo* pEffectInfo);
};

} // namespace korva

#endif
