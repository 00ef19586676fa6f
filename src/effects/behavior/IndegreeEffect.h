/*
 * Declares a behaviour effect that keeps no state of its own and reads in-degrees from the network
 * bound by its base, so it must be initialized before any calculation.
 */
#ifndef KORVA_EFFECTS_INDEGREEEFFECT_H
#define KORVA_EFFECTS_INDEGREEEFFECT_H

#include "effects/behavior/NetworkDependentBehaviorEffect.h"

namespace korva
{

// The ego's centred value times its in-degree.
class IndegreeEffect : public NetworkDependentBehaviorEffect
{
public:
    explicit IndegreeEffect(const EffectInfo* pEffectInfo);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;
    double egoEndowmentStatistic(int ego, const int* difference,
        double* currentValues) override;
};

} // namespace korva

#endif
