#ifndef KORVA_EFFECTS_COVARIATETRANSITIVETRIPLETSEFFECT_H
#define KORVA_EFFECTS_COVARIATETRANSITIVETRIPLETSEFFECT_H

#include "effects/CovariateDependentNetworkEffect.h"

namespace korva
{

// Transitive triplets e -> j -> h, e -> h, each weighted by the value of
// the middle actor j.
class CovariateTransitiveTripletsEffect : public CovariateDependentNetworkEffect
{
public:
    explicit CovariateTransitiveTripletsEffect(const EffectInfo* pEffectInfo);

    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;
};

} // namespace korva

#endif
