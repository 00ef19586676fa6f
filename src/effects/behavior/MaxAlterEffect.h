#ifndef KORVA_EFFECTS_MAXALTEREFFECT_H
#define KORVA_EFFECTS_MAXALTEREFFECT_H

#include "effects/behavior/NetworkDependentBehaviorEffect.h"

namespace korva
{

// The ego's centred value times the largest (with the minimum flag the
// smallest) centred value among its out-neighbours.
class MaxAlterEffect : public NetworkDependentBehaviorEffect
{
public:
    MaxAlterEffect(const EffectInfo* pEffectInfo, bool minimum);
    MaxAlterEffect(const EffectInfo* pEffectInfo, bool minimum, bool useSecondState);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;
    double egoEndowmentStatistic(int ego, const int* difference,
        double* currentValues) override;

private:
    // The extreme of the values over i's out-neighbours, i having some.
    template<class Value>
    double extreme(int i, Value value) const;

    bool lminimum;
};

} // namespace korva

#endif
