#ifndef KORVA_EFFECTS_COVARIATEDIFFEGOEFFECT_H
#define KORVA_EFFECTS_COVARIATEDIFFEGOEFFECT_H

#include "effects/CovariateDependentNetworkEffect.h"

namespace korva
{

// Every tie counts the alter's value minus the ego's, times the ego's.
class CovariateDiffEgoEffect : public CovariateDependentNetworkEffect
{
public:
    explicit CovariateDiffEgoEffect(const EffectInfo* pEffectInfo);

    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;
};

} // namespace korva

#endif
