/*
 * Passes false to the shared four-cycle base and adds no behaviour of its own.
 */
#include "effects/covariate/SameCovariateFourCyclesEffect.h"

namespace korva
{

SameCovariateFourCyclesEffect::SameCovariateFourCyclesEffect(const EffectInfo* pEffectInfo) :
    CovariateFourCyclesEffect(pEffectInfo, false, "SameCovariateFourCyclesEffect")
{
}

} // namespace korva
