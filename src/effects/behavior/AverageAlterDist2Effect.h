#ifndef KORVA_EFFECTS_AVERAGEALTERDIST2EFFECT_H
#define KORVA_EFFECTS_AVERAGEALTERDIST2EFFECT_H

#include "effects/behavior/NetworkDependentBehaviorEffect.h"

namespace korva
{

// The ego's centred value times the total of its out-neighbours' sums (or,
// with the divide flag, averages) over their other out-neighbours; averaged
// over the ego's out-neighbours with the average flag.
class AverageAlterDist2Effect : public NetworkDependentBehaviorEffect
{
public:
    AverageAlterDist2Effect(const EffectInfo* pEffectInfo, bool average, bool divide);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;

private:
    bool laverage;
    bool ldivide;
};

} // namespace korva

#endif
