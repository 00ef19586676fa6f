#ifndef KORVA_EFFECTS_OUTINDEGREEBALANCECONTINUOUSEFFECT_H
#define KORVA_EFFECTS_OUTINDEGREEBALANCECONTINUOUSEFFECT_H

#include "effects/continuous/NetworkDependentContinuousEffect.h"

namespace korva
{

// (out-degree - in-degree) / (out-degree + in-degree) of the ego; 0 for an
// actor without ties.
class OutIndegreeBalanceContinuousEffect : public NetworkDependentContinuousEffect
{
public:
    explicit OutIndegreeBalanceContinuousEffect(const EffectInfo* pEffectInfo);

    double calculateChangeContribution(int ego) override;
};

} // namespace korva

#endif
