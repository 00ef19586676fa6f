#ifndef KORVA_EFFECTS_HOMCOVARIATETRANSITIVETRIPLETSEFFECT_H
#define KORVA_EFFECTS_HOMCOVARIATETRANSITIVETRIPLETSEFFECT_H

#include "effects/CovariateDependentNetworkEffect.h"

namespace korva
{

// Transitive triplets e -> b -> j, e -> j among actors that all have the
// ego's value; with the reciprocal flag only those whose end actor j
// returns the tie to the ego.
class HomCovariateTransitiveTripletsEffect : public CovariateDependentNetworkEffect
{
public:
    HomCovariateTransitiveTripletsEffect(const EffectInfo* pEffectInfo, bool reciprocal);

    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;

private:
    bool lreciprocal;
};

} // namespace korva

#endif
