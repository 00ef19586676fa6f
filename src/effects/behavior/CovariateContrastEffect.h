#ifndef KORVA_EFFECTS_COVARIATECONTRASTEFFECT_H
#define KORVA_EFFECTS_COVARIATECONTRASTEFFECT_H

#include "effects/behavior/CovariateAndNetworkBehaviorEffect.h"

namespace korva
{

// The ego's behaviour times how far its out-degree lies above its own
// covariate value (with the positive flag) or below it (with the negative
// flag).
class CovariateContrastEffect : public CovariateAndNetworkBehaviorEffect
{
public:
    CovariateContrastEffect(const EffectInfo* pEffectInfo, bool positive, bool negative);

    double calculateChangeContribution(int actor, int difference) override;
    // 0 for an ego whose covariate is missing at either end of the period.
    double egoStatistic(int ego, double* currentValues) override;
    double egoEndowmentStatistic(int ego, const int* difference,
        double* currentValues) override;

private:
    // The ego's contrast that the flags count: out-degree minus covariate
    // where positive, covariate minus out-degree where negative, else 0.
    double contrast(int ego) const;

    bool lpositive;
    bool lnegative;
};

} // namespace korva

#endif
