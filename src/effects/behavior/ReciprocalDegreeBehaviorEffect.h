#ifndef KORVA_EFFECTS_RECIPROCALDEGREEBEHAVIOREFFECT_H
#define KORVA_EFFECTS_RECIPROCALDEGREEBEHAVIOREFFECT_H

#include "effects/behavior/NetworkDependentBehaviorEffect.h"

namespace korva
{

// The ego's centred value times its reciprocated degree; one-mode networks
// only.
class ReciprocalDegreeBehaviorEffect : public NetworkDependentBehaviorEffect
{
public:
    explicit ReciprocalDegreeBehaviorEffect(const EffectInfo* pEffectInfo);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;
};

} // namespace korva

#endif
