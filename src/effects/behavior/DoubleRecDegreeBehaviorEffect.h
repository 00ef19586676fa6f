#ifndef KORVA_EFFECTS_DOUBLERECDEGREEBEHAVIOREFFECT_H
#define KORVA_EFFECTS_DOUBLERECDEGREEBEHAVIOREFFECT_H

#include "effects/behavior/TwoNetworkDependentBehaviorEffect.h"

namespace korva
{

// The ego's centred value times the number of its reciprocated neighbours
// in the first network that it is also tied to in the second: by a tie to
// them (second direction 0), from them (1) or both (2). The first network
// must be one-mode.
class DoubleRecDegreeBehaviorEffect : public TwoNetworkDependentBehaviorEffect
{
public:
    // std::runtime_error for a second direction outside 0..2.
    DoubleRecDegreeBehaviorEffect(const EffectInfo* pEffectInfo, int secondDirection);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;

    // std::runtime_error when the bound first network is not one-mode.
    int calculateDoubleRecDegree(int ego) const;

private:
    int lsecondDirection;
};

} // namespace korva

#endif
