#ifndef KORVA_EFFECTS_AVERAGEALTERCONTINUOUSEFFECT_H
#define KORVA_EFFECTS_AVERAGEALTERCONTINUOUSEFFECT_H

#include "effects/continuous/NetworkDependentContinuousEffect.h"

namespace korva
{

// The average centred value of the ego's out-alters; 0 without alters. Its
// statistic averages the alters present at both ends of the period.
class AverageAlterContinuousEffect : public NetworkDependentContinuousEffect
{
public:
    explicit AverageAlterContinuousEffect(const EffectInfo* pEffectInfo);

    double calculateChangeContribution(int ego) override;
    double egoStatistic(int ego, double* values) override;
};

} // namespace korva

#endif
