#ifndef KORVA_EFFECTS_QUADRATICSHAPEEFFECT_H
#define KORVA_EFFECTS_QUADRATICSHAPEEFFECT_H

#include "effects/BehaviorEffect.h"

namespace korva
{

// The square of the ego's centred value. Its endowment and creation sums
// are those of the whole variable; it has no per-actor endowment statistic.
class QuadraticShapeEffect : public BehaviorEffect
{
public:
    explicit QuadraticShapeEffect(const EffectInfo* pEffectInfo);

    using BehaviorEffect::endowmentStatistic;

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;
    double endowmentStatistic(const int* difference, double* currentValues) override;
};

// The sum over the n actors whose value went down (difference > 0) of the
// end value squared minus the start value squared, the values taken as
// currentValues + offset; no actor is skipped. Shared by the quadratic
// shapes on the centred and the raw scale.
double squaredDecreaseSum(int n, const int* difference, const double* currentValues,
    double offset);

} // namespace korva

#endif
