#ifndef KORVA_EFFECTS_AVERAGESIMILARITYINDIST2EFFECT_H
#define KORVA_EFFECTS_AVERAGESIMILARITYINDIST2EFFECT_H

#include "effects/behavior/NetworkDependentBehaviorEffect.h"

namespace korva
{

// The ego's total (or average) similarity to the mean value of each
// out-neighbour's other in-neighbours.
class AverageSimilarityInDist2Effect : public NetworkDependentBehaviorEffect
{
public:
    AverageSimilarityInDist2Effect(const EffectInfo* pEffectInfo, bool average);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;

    // The change of -|b - a| when b grows by 1.
    double changesim(double a, double b) const;

private:
    bool laverage;
};

} // namespace korva

#endif
