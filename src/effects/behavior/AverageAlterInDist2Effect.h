#ifndef KORVA_EFFECTS_AVERAGEALTERINDIST2EFFECT_H
#define KORVA_EFFECTS_AVERAGEALTERINDIST2EFFECT_H

#include "effects/behavior/NetworkDependentBehaviorEffect.h"

namespace korva
{

// The ego's centred value times the total of its out-neighbours' sums (or,
// with the divide flag, averages) over their other in-neighbours; averaged
// over the ego's out-neighbours with the average flag.
class AverageAlterInDist2Effect : public NetworkDependentBehaviorEffect
{
public:
    AverageAlterInDist2Effect(const EffectInfo* pEffectInfo, bool average, bool divide);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;

private:
    bool laverage;
    bool ldivide;
};

} // namespace korva

#endif
