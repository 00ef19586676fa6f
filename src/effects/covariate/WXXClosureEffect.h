#ifndef KORVA_EFFECTS_WXXCLOSUREEFFECT_H
#define KORVA_EFFECTS_WXXCLOSUREEFFECT_H

#include "effects/covariate/DyadicCovariateDependentNetworkEffect.h"

namespace korva
{

// A tie i -> k counts the paths i - h -> k of a covariate step w(i, h)
// among the senders and a tie h -> k that it closes, weighted by w(i, h).
class WXXClosureEffect : public DyadicCovariateDependentNetworkEffect
{
public:
    explicit WXXClosureEffect(const EffectInfo* pEffectInfo);
    ~WXXClosureEffect() override;

    WXXClosureEffect(const WXXClosureEffect&) = delete;
    WXXClosureEffect& operator=(const WXXClosureEffect&) = delete;

    using DyadicCovariateDependentNetworkEffect::initialize;
    // Refuses a covariate that is not among the senders.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    void preprocessEgo(int ego) override;
    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;

    // sums[k] = the sum over h != ego with h -> k of w(ego, h), one entry
    // per receiver.
    void calculateSums(int ego, const Network* pNetwork, double* sums) const;

private:
    double* lsums;
};

} // namespace korva

#endif
