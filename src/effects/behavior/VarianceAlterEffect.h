#ifndef KORVA_EFFECTS_VARIANCEALTEREFFECT_H
#define KORVA_EFFECTS_VARIANCEALTEREFFECT_H

#include "effects/behavior/NetworkDependentBehaviorEffect.h"

namespace korva
{

// The ego's behaviour times the variance of its out-neighbours' values
// less the variable's variance (0 for an ego without out-neighbours).
class VarianceAlterEffect : public NetworkDependentBehaviorEffect
{
public:
    explicit VarianceAlterEffect(const EffectInfo* pEffectInfo);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;
    // Counts decreases only, like every endowment statistic.
    double egoEndowmentStatistic(int ego, const int* difference,
        double* currentValues) override;
};

} // namespace korva

#endif
