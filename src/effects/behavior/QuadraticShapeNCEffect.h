#ifndef KORVA_EFFECTS_QUADRATICSHAPENCEFFECT_H
#define KORVA_EFFECTS_QUADRATICSHAPENCEFFECT_H

#include "effects/BehaviorEffect.h"

namespace korva
{

// The square of the ego's raw (uncentred) value; endowment and creation
// sums as for the centred square, on the raw scale.
class QuadraticShapeNCEffect : public BehaviorEffect
{
public:
    explicit QuadraticShapeNCEffect(const EffectInfo* pEffectInfo);

    using BehaviorEffect::endowmentStatistic;

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;
    double endowmentStatistic(const int* difference, double* currentValues) override;
};

} // namespace korva

#endif
