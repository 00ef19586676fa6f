#ifndef KORVA_EFFECTS_DOUBLEDEGREEBEHAVIOREFFECT_H
#define KORVA_EFFECTS_DOUBLEDEGREEBEHAVIOREFFECT_H

#include "effects/behavior/TwoNetworkDependentBehaviorEffect.h"

namespace korva
{

// The ego's centred value times the number of its out-neighbours (or with
// firstForward false its in-neighbours) in the first network that it is
// also tied to in the second: by a tie to them (second direction 0), from
// them (1) or both (2). With an internal parameter of at least 2 the
// first-network degree is subtracted, so that the count is minus the
// neighbours lacking the second tie.
class DoubleDegreeBehaviorEffect : public TwoNetworkDependentBehaviorEffect
{
public:
    // std::runtime_error for a second direction outside 0..2.
    DoubleDegreeBehaviorEffect(const EffectInfo* pEffectInfo, bool firstForward,
        int secondDirection);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;

    int calculateDoubleDegree(int ego) const;

private:
    bool lfirstForward;
    int lsecondDirection;
    bool lsubtract;
};

} // namespace korva

#endif
