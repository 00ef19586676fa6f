#ifndef KORVA_EFFECTS_ALTERSCOVARIATEAVSIMEFFECT_H
#define KORVA_EFFECTS_ALTERSCOVARIATEAVSIMEFFECT_H

#include "effects/behavior/CovariateAndNetworkBehaviorEffect.h"

namespace korva
{

// The average similarity of the ego to its out-neighbours, each weighted by
// the neighbour's covariate. The statistic leaves out neighbours not
// present in the period; the contribution counts them all.
class AltersCovariateAvSimEffect : public CovariateAndNetworkBehaviorEffect
{
public:
    explicit AltersCovariateAvSimEffect(const EffectInfo* pEffectInfo);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;
    double egoEndowmentStatistic(int ego, const int* difference,
        double* currentValues) override;
};

} // namespace korva

#endif
