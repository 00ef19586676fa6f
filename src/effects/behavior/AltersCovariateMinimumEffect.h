#ifndef KORVA_EFFECTS_ALTERSCOVARIATEMINIMUMEFFECT_H
#define KORVA_EFFECTS_ALTERSCOVARIATEMINIMUMEFFECT_H

#include "effects/behavior/CovariateAndNetworkBehaviorEffect.h"

namespace korva
{

// The ego's behaviour times the minimum covariate value of its
// out-neighbours that do not lack it.
class AltersCovariateMinimumEffect : public CovariateAndNetworkBehaviorEffect
{
public:
    explicit AltersCovariateMinimumEffect(const EffectInfo* pEffectInfo);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;
    double egoEndowmentStatistic(int ego, const int* difference,
        double* currentValues) override;
};

} // namespace korva

#endif
