#ifndef KORVA_EFFECTS_AVERAGEINALTEREFFECT_H
#define KORVA_EFFECTS_AVERAGEINALTEREFFECT_H

#include "effects/behavior/NetworkDependentBehaviorEffect.h"

namespace korva
{

// The ego's centred value times the total (or average) centred value of its
// in-neighbours.
class AverageInAlterEffect : public NetworkDependentBehaviorEffect
{
public:
    AverageInAlterEffect(const EffectInfo* pEffectInfo, bool average);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;
    double egoEndowmentStatistic(int ego, const int* difference,
        double* currentValues) override;

private:
    bool laverage;
};

} // namespace korva

#endif
