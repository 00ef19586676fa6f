#ifndef KORVA_EFFECTS_AVERAGEALTEREFFECT_H
#define KORVA_EFFECTS_AVERAGEALTEREFFECT_H

#include "effects/behavior/NetworkDependentBehaviorEffect.h"

namespace korva
{

// The ego's centred value times the total (or average) centred value of its
// out-neighbours, each neighbour weighted by its in-degree with the
// popularity flag.
class AverageAlterEffect : public NetworkDependentBehaviorEffect
{
public:
    AverageAlterEffect(const EffectInfo* pEffectInfo, bool average, bool alterPopularity);
    AverageAlterEffect(const EffectInfo* pEffectInfo, bool average, bool alterPopularity,
        bool useSecondState);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;
    double egoEndowmentStatistic(int ego, const int* difference,
        double* currentValues) override;

private:
    bool laverage;
    bool lalterPopularity;
};

} // namespace korva

#endif
