#ifndef KORVA_EFFECTS_SAMECOVARIATETRANSITIVERECIPROCATEDTRIPLETSEFFECT_H
#define KORVA_EFFECTS_SAMECOVARIATETRANSITIVERECIPROCATEDTRIPLETSEFFECT_H

#include "effects/CovariateDependentNetworkEffect.h"

namespace korva
{

// As the same-covariate transitive triplets, with the closing tie
// reciprocated: e -> h -> j, e <-> j.
class SameCovariateTransitiveReciprocatedTripletsEffect : public CovariateDependentNetworkEffect
{
public:
    SameCovariateTransitiveReciprocatedTripletsEffect(const EffectInfo* pEffectInfo, bool same);

    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;

    // Whether an actor whose truncated difference to the ego is d counts.
    bool inequalityCondition(int d) const;

private:
    bool lsame;
};

} // namespace korva

#endif
