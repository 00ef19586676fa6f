#ifndef KORVA_EFFECTS_JUMPCOVARIATETRANSITIVETRIPLETSEFFECT_H
#define KORVA_EFFECTS_JUMPCOVARIATETRANSITIVETRIPLETSEFFECT_H

#include "effects/CovariateDependentNetworkEffect.h"

namespace korva
{

// Transitive triplets e -> b -> j, e -> j whose middle actor b has the
// ego's value and whose end actor j has another: closure that jumps out
// of the ego's group.
class JumpCovariateTransitiveTripletsEffect : public CovariateDependentNetworkEffect
{
public:
    explicit JumpCovariateTransitiveTripletsEffect(const EffectInfo* pEffectInfo);

    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;
};

} // namespace korva

#endif
