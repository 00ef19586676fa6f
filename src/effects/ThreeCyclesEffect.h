#ifndef KORVA_EFFECTS_THREECYCLESEFFECT_H
#define KORVA_EFFECTS_THREECYCLESEFFECT_H

#include "effects/NetworkEffect.h"

namespace korva
{

// Directed cycles i -> j -> h -> i. Each cycle is met at its three ties, so
// the tie statistic takes a third; the contribution counts whole cycles.
class ThreeCyclesEffect : public NetworkEffect
{
public:
    explicit ThreeCyclesEffect(const EffectInfo* pEffectInfo);
    using NetworkEffect::initialize;
    // Refuses a network that is not one-mode: its cache lacks the tables.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;

    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;
};

} // namespace korva

#endif
