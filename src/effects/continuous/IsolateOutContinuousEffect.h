/*
 * Declares an indicator effect that overrides the contribution only; binding the network and
 * forming the statistic are left to the base class.
 */
#ifndef KORVA_EFFECTS_ISOLATEOUTCONTINUOUSEFFECT_H
#define KORVA_EFFECTS_ISOLATEOUTCONTINUOUSEFFECT_H

#include "effects/continuous/NetworkDependentContinuousEffect.h"

namespace korva
{

// 1 for an ego without out-ties, else 0.
class IsolateOutContinuousEffect : public NetworkDependentContinuousEffect
{
public:
    explicit IsolateOutContinuousEffect(const EffectInfo* pEffectInfo);

    double calculateChangeContribution(int ego) override;
};

} // namespace korva

#endif
