#ifndef KORVA_EFFECTS_COVARIATEALTEREFFECT_H
#define KORVA_EFFECTS_COVARIATEALTEREFFECT_H

#include "effects/CovariateDependentNetworkEffect.h"
#include "effects/covariate/CovariateThreshold.h"

namespace korva
{

// Every tie counts the alter's value, its square, or whether it lies at or
// below (left) or at or above (right) the internal parameter.
class CovariateAlterEffect : public CovariateDependentNetworkEffect
{
public:
    CovariateAlterEffect(const EffectInfo* pEffectInfo, bool leftThreshold,
        bool rightThreshold, bool squared);

    double calculateContribution(int alter) const override;
    // Without a virtual call per alter.
    void addContributions(double weight, const bool* pPermitted, double* pSums,
        int stride) const override;
    bool alterTerm(AlterTerm& rTerm) const override;
    double tieStatistic(int alter) override;

private:
    CovariateThreshold lthreshold;
    bool lsquared;
};

} // namespace korva

#endif
