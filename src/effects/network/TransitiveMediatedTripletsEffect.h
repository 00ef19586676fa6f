#ifndef KORVA_EFFECTS_TRANSITIVEMEDIATEDTRIPLETSEFFECT_H
#define KORVA_EFFECTS_TRANSITIVEMEDIATEDTRIPLETSEFFECT_H

#include "effects/network/OneModeNetworkEffect.h"

namespace korva
{

// For a tie i -> j, the actors h with h -> i and h -> j.
class TransitiveMediatedTripletsEffect : public OneModeNetworkEffect
{
public:
    explicit TransitiveMediatedTripletsEffect(const EffectInfo* pEffectInfo);
    double calculateContribution(int alter) const override;
    // Without a virtual call per alter.
    void addContributions(double weight, const bool* pPermitted, double* pSums,
        int stride) const override;
    double tieStatistic(int alter) override;
};

} // namespace korva

#endif
