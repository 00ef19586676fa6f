#ifndef KORVA_EFFECTS_TRANSITIVETIESEFFECT_H
#define KORVA_EFFECTS_TRANSITIVETIESEFFECT_H

#include "effects/network/OneModeNetworkEffect.h"

namespace korva
{

// Ties i -> j backed by at least one two-path i -> h -> j. Toggling i -> j
// also decides whether the ego's ties i -> h with j -> h are transitive; the
// critical in-star table counts those that hinge on j.
class TransitiveTiesEffect : public OneModeNetworkEffect
{
public:
    explicit TransitiveTiesEffect(const EffectInfo* pEffectInfo);
    double calculateContribution(int alter) const override;
    // Without a virtual call per alter.
    void addContributions(double weight, const bool* pPermitted, double* pSums,
        int stride) const override;
    double tieStatistic(int alter) override;
};

} // namespace korva

#endif
