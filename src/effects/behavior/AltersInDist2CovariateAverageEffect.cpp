/*
 * Passes true for the inward flag, which makes the base class use c's in-neighbours; all the
 * calculation stays there.
 */
#include "effects/behavior/AltersInDist2CovariateAverageEffect.h"

namespace korva
{

AltersInDist2CovariateAverageEffect::AltersInDist2CovariateAverageEffect(
    const EffectInfo* pEffectInfo, bool outerAverage, bool innerAverage) :
    AltersDist2CovariateAverageEffect(pEffectInfo, outerAverage, innerAverage, true)
{
}

} // namespace korva
