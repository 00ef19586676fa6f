/*
 * Declares the effect that weighs behaviour by out-degree, read from the network that the base's
 * initialize binds.
 */
#ifndef KORVA_EFFECTS_OUTDEGREEEFFECT_H
#define KORVA_EFFECTS_OUTDEGREEEFFECT_H

#include "effects/behavior/NetworkDependentBehaviorEffect.h"

namespace korva
{

// The ego's centred value times its out-degree.
class OutdegreeEffect : public NetworkDependentBehaviorEffect
{
public:
    explicit OutdegreeEffect(const EffectInfo* pEffectInfo);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;
    // The current values go unread here; the difference and the out-degree decide the result.
    double egoEndowmentStatistic(int ego, const int* difference,
        double* currentValues) override;
};

} // namespace korva

#endif
