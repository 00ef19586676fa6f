#ifndef KORVA_EFFECTS_DYADICCOVARIATEMAINEFFECT_H
#define KORVA_EFFECTS_DYADICCOVARIATEMAINEFFECT_H

#include "effects/covariate/DyadicCovariateDependentNetworkEffect.h"

namespace korva
{

// Every tie counts the centred covariate value of its pair.
class DyadicCovariateMainEffect : public DyadicCovariateDependentNetworkEffect
{
public:
    explicit DyadicCovariateMainEffect(const EffectInfo* pEffectInfo);

    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;
};

} // namespace korva

#endif
