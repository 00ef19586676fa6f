#ifndef KORVA_EFFECTS_INISOLATEDEGREEEFFECT_H
#define KORVA_EFFECTS_INISOLATEDEGREEEFFECT_H

#include "effects/network/OneModeNetworkEffect.h"

namespace korva
{

// The out-ties of actors without in-ties: each tie counts 1 when its sender
// has in-degree 0. The sender's in-degree is a receiver's, so the network
// is one-mode.
class InIsolateDegreeEffect : public OneModeNetworkEffect
{
public:
    explicit InIsolateDegreeEffect(const EffectInfo* pEffectInfo);

    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;
};

} // namespace korva

#endif
