#ifndef KORVA_EFFECTS_INDEGREEWEIGHTEDAVERAGEGROUPEFFECT_H
#define KORVA_EFFECTS_INDEGREEWEIGHTEDAVERAGEGROUPEFFECT_H

#include "effects/behavior/NetworkDependentBehaviorEffect.h"

namespace korva
{

// The ego's behaviour times the total (or average) over all actors of
// their behaviour weighted by their in-degrees. With an internal parameter
// p above 0.5 the figure is shifted by the overall mean less p.
class IndegreeWeightedAverageGroupEffect : public NetworkDependentBehaviorEffect
{
public:
    IndegreeWeightedAverageGroupEffect(const EffectInfo* pEffectInfo, bool average);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;
    double egoEndowmentStatistic(int ego, const int* difference,
        double* currentValues) override;

private:
    // The figure that multiplies the ego's value in the statistic.
    double figure(const double* currentValues) const;

    bool lcentered;
    double lreference;
    bool laverage;
};

} // namespace korva

#endif
