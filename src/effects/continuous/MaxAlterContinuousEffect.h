#ifndef KORVA_EFFECTS_MAXALTERCONTINUOUSEFFECT_H
#define KORVA_EFFECTS_MAXALTERCONTINUOUSEFFECT_H

#include "effects/continuous/NetworkDependentContinuousEffect.h"

namespace korva
{

// The largest (or, with minimum, the smallest) centred value among the
// ego's out-alters; 0 without alters.
class MaxAlterContinuousEffect : public NetworkDependentContinuousEffect
{
public:
    MaxAlterContinuousEffect(const EffectInfo* pEffectInfo, bool minimum);

    double calculateChangeContribution(int ego) override;

    bool minimum() const
    {
        return lminimum;
    }

private:
    bool lminimum;
};

} // namespace korva

#endif
