#ifndef KORVA_EFFECTS_DYADICCOVARIATEMAINEFFECT_H
#define KORVA_EFFECTS_DYADICCOVARIATEMAINEFFECT_H

#include <vector>

#include "effects/covariate/DyadicCovariateDependentNetworkEffect.h"

namespace korva
{

// Every tie counts the centred covariate value of its pair.
class DyadicCovariateMainEffect : public DyadicCovariateDependentNetworkEffect
{
public:
    explicit DyadicCovariateMainEffect(const EffectInfo* pEffectInfo);

    double calculateContribution(int alter) const override;
    // From the ego's whole row, without a lookup per alter.
    void addContributions(double weight, const bool* pPermitted, double* pSums,
        int stride) const override;
    double tieStatistic(int alter) override;

private:
    mutable std::vector<double> lrow;
};

} // namespace korva

#endif
