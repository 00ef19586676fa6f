#ifndef KORVA_EFFECTS_REALTRANSITIVITYEFFECT_H
#define KORVA_EFFECTS_REALTRANSITIVITYEFFECT_H

#include "effects/NetworkEffect.h"

namespace korva
{

// New ties e -> a (absent at the start of the period) that close two-paths
// e -> h -> a present at both ends of the period, weighted by the values of
// h -> a at both times. A statistic only: it takes no part in tie choices.
class RealTransitivityEffect : public NetworkEffect
{
public:
    explicit RealTransitivityEffect(const EffectInfo* pEffectInfo);
    using NetworkEffect::initialize;
    // Refuses a network that is not one-mode: ties are read both ways.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;

    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;
};

} // namespace korva

#endif
