#ifndef KORVA_EFFECTS_AVERAGEALTERCCEFFECT_H
#define KORVA_EFFECTS_AVERAGEALTERCCEFFECT_H

#include "effects/behavior/NetworkDependentBehaviorEffect.h"

namespace korva
{

// As the total (average) alter effect, but with the ego's and the alters'
// values centred by the current mean of all actors instead of the observed
// mean.
class AverageAlterCcEffect : public NetworkDependentBehaviorEffect
{
public:
    AverageAlterCcEffect(const EffectInfo* pEffectInfo, bool average);
    AverageAlterCcEffect(const EffectInfo* pEffectInfo, bool average, bool useSecondState);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;

private:
    bool laverage;
};

} // namespace korva

#endif
