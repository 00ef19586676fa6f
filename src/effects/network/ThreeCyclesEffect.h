#ifndef KORVA_EFFECTS_THREECYCLESEFFECT_H
#define KORVA_EFFECTS_THREECYCLESEFFECT_H

#include "effects/network/OneModeNetworkEffect.h"

namespace korva
{

// Directed cycles i -> j -> h -> i. Each cycle is met at its three ties, so
// the tie statistic takes a third; the contribution counts whole cycles.
class ThreeCyclesEffect : public OneModeNetworkEffect
{
public:
    explicit ThreeCyclesEffect(const EffectInfo* pEffectInfo);
    double calculateContribution(int alter) const override;
    bool alterTerm(AlterTerm& rTerm) const override;
    double tieStatistic(int alter) override;
};

} // namespace korva

#endif
