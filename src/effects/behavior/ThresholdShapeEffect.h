#ifndef KORVA_EFFECTS_THRESHOLDSHAPEEFFECT_H
#define KORVA_EFFECTS_THRESHOLDSHAPEEFFECT_H

#include "effects/BehaviorEffect.h"

namespace korva
{

// Whether the ego's value is at least the threshold t, the internal
// parameter rounded (halves away from zero); a step counts +1 or -1 when it
// crosses t.
class ThresholdShapeEffect : public BehaviorEffect
{
public:
    // std::invalid_argument for a parameter that is not a number.
    explicit ThresholdShapeEffect(const EffectInfo* pEffectInfo);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;
    double egoEndowmentStatistic(int ego, const int* difference,
        double* currentValues) override;

private:
    bool reached(int ego, const double* currentValues) const;

    int lthreshold;
};

} // namespace korva

#endif
