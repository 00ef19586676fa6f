#ifndef KORVA_EFFECTS_ISOLATENETEFFECT_H
#define KORVA_EFFECTS_ISOLATENETEFFECT_H

#include "effects/OneModeNetworkEffect.h"

namespace korva
{

// Isolation of the ego: 1 when it has neither in-ties nor out-ties. The
// ego's in-ties are read, so the network is one-mode.
class IsolateNetEffect : public OneModeNetworkEffect
{
public:
    explicit IsolateNetEffect(const EffectInfo* pEffectInfo);

    double calculateContribution(int alter) const override;
    // Without a virtual call per alter.
    void addContributions(double weight, const bool* pPermitted, double* pSums,
        int stride) const override;
    // Reads the bound network, whichever network the statistic loop runs over.
    double egoStatistic(int ego, const Network* pSummationTieNetwork) override;
};

} // namespace korva

#endif
