#ifndef KORVA_EFFECTS_DYADICCOVARIATERECIPROCITYEFFECT_H
#define KORVA_EFFECTS_DYADICCOVARIATERECIPROCITYEFFECT_H

#include "effects/covariate/DyadicCovariateDependentNetworkEffect.h"

namespace korva
{

// Every reciprocated tie counts the centred covariate value of its pair.
class DyadicCovariateReciprocityEffect : public DyadicCovariateDependentNetworkEffect
{
public:
    explicit DyadicCovariateReciprocityEffect(const EffectInfo* pEffectInfo);

    double calculateContribution(int alter) const override;
    // Over the ego's in-ties alone: every other contribution is 0.
    void addContributions(double weight, const bool* pPermitted, double* pSums,
        int stride) const override;
    double tieStatistic(int alter) override;
};

} // namespace korva

#endif
