#ifndef KORVA_EFFECTS_CONSTANTEFFECT_H
#define KORVA_EFFECTS_CONSTANTEFFECT_H

#include "effects/BehaviorEffect.h"

namespace korva
{

// A fixed cost of every change: each step contributes -1, and the statistic
// is minus the ego's absolute change since the start of the period.
class ConstantEffect : public BehaviorEffect
{
public:
    explicit ConstantEffect(const EffectInfo* pEffectInfo);

    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;
};

} // namespace korva

#endif
