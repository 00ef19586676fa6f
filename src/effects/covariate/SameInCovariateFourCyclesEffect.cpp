/*
 * Passes true to the shared four-cycle base and adds no behaviour of its own.
 */
#include "effects/covariate/SameInCovariateFourCyclesEffect.h"

namespace korva
{

SameInCovariateFourCyclesEffect::SameInCovariateFourCyclesEffect(const EffectInfo* pEffectInfo) :
    CovariateFourCyclesEffect(pEffectInfo, true, "SameInCovariateFourCyclesEffect")
{
}

} // namespace korva
