#ifndef KORVA_EFFECTS_MAINCOVARIATEEFFECT_H
#define KORVA_EFFECTS_MAINCOVARIATEEFFECT_H

#include "effects/behavior/CovariateDependentBehaviorEffect.h"

namespace korva
{

// The ego's behaviour times its own covariate value; an ego whose covariate
// is missing at either end of the period adds nothing to the evaluation
// statistic.
class MainCovariateEffect : public CovariateDependentBehaviorEffect
{
public:
    explicit MainCovariateEffect(const EffectInfo* pEffectInfo);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;
    double egoEndowmentStatistic(int ego, const int* difference,
        double* currentValues) override;
};

} // namespace korva

#endif
