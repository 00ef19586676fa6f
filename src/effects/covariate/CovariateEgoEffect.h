#ifndef KORVA_EFFECTS_COVARIATEEGOEFFECT_H
#define KORVA_EFFECTS_COVARIATEEGOEFFECT_H

#include "effects/CovariateDependentNetworkEffect.h"
#include "effects/covariate/CovariateThreshold.h"

namespace korva
{

// Every tie counts the ego's value, or whether it lies at or below (left)
// or at or above (right) the internal parameter.
class CovariateEgoEffect : public CovariateDependentNetworkEffect
{
public:
    CovariateEgoEffect(const EffectInfo* pEffectInfo, bool leftThreshold, bool rightThreshold);
    CovariateEgoEffect(const EffectInfo* pEffectInfo, bool leftThreshold, bool rightThreshold,
        bool secondObservation);

    double calculateContribution(int alter) const override;
    bool alterTerm(AlterTerm& rTerm) const override;
    double tieStatistic(int alter) override;
    bool egoEffect() const override;

private:
    CovariateThreshold lthreshold;
};

} // namespace korva

#endif
