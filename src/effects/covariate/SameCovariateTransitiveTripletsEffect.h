#ifndef KORVA_EFFECTS_SAMECOVARIATETRANSITIVETRIPLETSEFFECT_H
#define KORVA_EFFECTS_SAMECOVARIATETRANSITIVETRIPLETSEFFECT_H

#include "effects/CovariateDependentNetworkEffect.h"

namespace korva
{

// Transitive triplets e -> h -> j, e -> j whose end actor j has the ego's
// value (without the same flag: another value), values differing by less
// than 1 counting as the same.
class SameCovariateTransitiveTripletsEffect : public CovariateDependentNetworkEffect
{
public:
    SameCovariateTransitiveTripletsEffect(const EffectInfo* pEffectInfo, bool same);

    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;

    // Whether an actor whose truncated difference to the ego is d counts.
    bool inequalityCondition(int d) const;

private:
    bool lsame;
};

} // namespace korva

#endif
