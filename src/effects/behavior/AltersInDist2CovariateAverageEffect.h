#ifndef KORVA_EFFECTS_ALTERSINDIST2COVARIATEAVERAGEEFFECT_H
#define KORVA_EFFECTS_ALTERSINDIST2COVARIATEAVERAGEEFFECT_H

#include "effects/behavior/AltersDist2CovariateAverageEffect.h"

namespace korva
{

// The ego's behaviour times, over its out-neighbours c (total or average),
// the total or average covariate value of c's in-neighbours other than the
// ego. Only the evaluation statistic is available.
class AltersInDist2CovariateAverageEffect : public AltersDist2CovariateAverageEffect
{
public:
    AltersInDist2CovariateAverageEffect(const EffectInfo* pEffectInfo, bool outerAverage,
        bool innerAverage);
};

} // namespace korva

#endif
