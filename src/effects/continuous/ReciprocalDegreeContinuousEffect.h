#ifndef KORVA_EFFECTS_RECIPROCALDEGREECONTINUOUSEFFECT_H
#define KORVA_EFFECTS_RECIPROCALDEGREECONTINUOUSEFFECT_H

#include "effects/continuous/NetworkDependentContinuousEffect.h"

namespace korva
{

// The square root of the ego's number of reciprocated out-ties or, without
// reciprocated, of its other out-ties. The network must be one-mode.
class ReciprocalDegreeContinuousEffect : public NetworkDependentContinuousEffect
{
public:
    ReciprocalDegreeContinuousEffect(const EffectInfo* pEffectInfo, bool reciprocated);

    double calculateChangeContribution(int ego) override;

    bool reciprocated() const
    {
        return lreciprocated;
    }

private:
    bool lreciprocated;
};

} // namespace korva

#endif
