#ifndef KORVA_EFFECTS_LINEARSHAPEEFFECT_H
#define KORVA_EFFECTS_LINEARSHAPEEFFECT_H

#include "effects/BehaviorEffect.h"

namespace korva
{

// The ego's centred value: a step of d changes it by d; a decrease of the
// value scores minus its size in the endowment statistic.
class LinearShapeEffect : public BehaviorEffect
{
public:
    explicit LinearShapeEffect(const EffectInfo* pEffectInfo);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;
    double egoEndowmentStatistic(int ego, const int* difference,
        double* currentValues) override;
};

} // namespace korva

#endif
