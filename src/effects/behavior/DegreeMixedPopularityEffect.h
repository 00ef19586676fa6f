#ifndef KORVA_EFFECTS_DEGREEMIXEDPOPULARITYEFFECT_H
#define KORVA_EFFECTS_DEGREEMIXEDPOPULARITYEFFECT_H

#include "effects/behavior/TwoNetworkDependentBehaviorEffect.h"

namespace korva
{

// The ego's centred value times the sum of the second-network in-degrees
// of its out-neighbours (or with firstForward false its in-neighbours) in
// the first network.
class DegreeMixedPopularityEffect : public TwoNetworkDependentBehaviorEffect
{
public:
    DegreeMixedPopularityEffect(const EffectInfo* pEffectInfo, bool firstForward);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;

    int calculateMixedPopDegree(int ego) const;

private:
    bool lfirstForward;
};

} // namespace korva

#endif
