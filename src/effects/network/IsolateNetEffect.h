#ifndef KORVA_EFFECTS_ISOLATENETEFFECT_H
#define KORVA_EFFECTS_ISOLATENETEFFECT_H

#include "effects/network/OneModeNetworkEffect.h"

namespace korva
{

// Isolation of the ego: 1 when it has neither in-ties nor out-ties. The
// ego's in-ties are read, so the network is one-mode.
class IsolateNetEffect : public OneModeNetworkEffect
{
public:
    explicit IsolateNetEffect(const EffectInfo* pEffectInfo);

    double calculateContribution(int alter) const override;
    bool alterTerm(AlterTerm& rTerm) const override;
    // Reads the bound network, whichever network the statistic loop runs over.
    double egoStatistic(int ego, const Network* pSummationTieNetwork) override;

private:
    // The contribution when the ego's tie to the alter is absent or present.
    double change(bool present) const;
};

} // namespace korva

#endif
