#ifndef KORVA_EFFECTS_MAINCOVARIATECONTINUOUSEFFECT_H
#define KORVA_EFFECTS_MAINCOVARIATECONTINUOUSEFFECT_H

#include "effects/continuous/CovariateDependentContinuousEffect.h"

namespace korva
{

// The main effect of an actor attribute on the drift.
class MainCovariateContinuousEffect : public CovariateDependentContinuousEffect
{
public:
    explicit MainCovariateContinuousEffect(const EffectInfo* pEffectInfo);

    double calculateChangeContribution(int ego) override;
    double egoStatistic(int ego, double* values) override;
};

} // namespace korva

#endif
