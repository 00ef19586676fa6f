#ifndef KORVA_EFFECTS_POPULARITYALTEREFFECT_H
#define KORVA_EFFECTS_POPULARITYALTEREFFECT_H

#include "effects/behavior/NetworkDependentBehaviorEffect.h"

namespace korva
{

// The ego's centred value times the total (or average) in-degree of its
// out-neighbours.
class PopularityAlterEffect : public NetworkDependentBehaviorEffect
{
public:
    PopularityAlterEffect(const EffectInfo* pEffectInfo, bool average);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;

    // 0 without out-ties; else the sum of the in-degrees of the ego's
    // out-neighbours, divided by its out-degree when averaging.
    double averageInDegree(int ego) const;

private:
    bool laverage;
};

} // namespace korva

#endif
