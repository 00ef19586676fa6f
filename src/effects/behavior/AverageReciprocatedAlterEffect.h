#ifndef KORVA_EFFECTS_AVERAGERECIPROCATEDALTEREFFECT_H
#define KORVA_EFFECTS_AVERAGERECIPROCATEDALTEREFFECT_H

#include "effects/behavior/NetworkDependentBehaviorEffect.h"

namespace korva
{

// The ego's centred value times the total (or average) centred value of its
// reciprocated neighbours; one-mode networks only.
class AverageReciprocatedAlterEffect : public NetworkDependentBehaviorEffect
{
public:
    AverageReciprocatedAlterEffect(const EffectInfo* pEffectInfo, bool average);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;

private:
    bool laverage;
};

} // namespace korva

#endif
