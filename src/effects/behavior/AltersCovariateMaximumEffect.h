#ifndef KORVA_EFFECTS_ALTERSCOVARIATEMAXIMUMEFFECT_H
#define KORVA_EFFECTS_ALTERSCOVARIATEMAXIMUMEFFECT_H

#include "effects/behavior/CovariateAndNetworkBehaviorEffect.h"

namespace korva
{

// The ego's behaviour times the maximum covariate value of its
// out-neighbours that do not lack it.
class AltersCovariateMaximumEffect : public CovariateAndNetworkBehaviorEffect
{
public:
    explicit AltersCovariateMaximumEffect(const EffectInfo* pEffectInfo);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;
    double egoEndowmentStatistic(int ego, const int* difference,
        double* currentValues) override;
};

} // namespace korva

#endif
