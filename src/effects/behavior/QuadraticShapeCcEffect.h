#ifndef KORVA_EFFECTS_QUADRATICSHAPECCEFFECT_H
#define KORVA_EFFECTS_QUADRATICSHAPECCEFFECT_H

#include "effects/BehaviorEffect.h"

namespace korva
{

// The square of the ego's value centred on the current mean of all n actors
// (missing ones included). The contribution holds that mean fixed: the
// change of the mean by the ego's own step is not taken into account.
class QuadraticShapeCcEffect : public BehaviorEffect
{
public:
    explicit QuadraticShapeCcEffect(const EffectInfo* pEffectInfo);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;
};

} // namespace korva

#endif
