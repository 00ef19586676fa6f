#ifndef KORVA_EFFECTS_WWXCLOSUREEFFECT_H
#define KORVA_EFFECTS_WWXCLOSUREEFFECT_H

#include "effects/covariate/DyadicCovariateDependentNetworkEffect.h"

namespace korva
{

// A tie i -> k counts the covariate-weighted two-steps i - h - k that it
// closes, each step outgoing (w(i, h), w(h, k)) or incoming (w(h, i),
// w(k, h)) as the flags say. One-mode networks only.
class WWXClosureEffect : public DyadicCovariateDependentNetworkEffect
{
public:
    WWXClosureEffect(const EffectInfo* pEffectInfo, bool firstOutgoing, bool secondOutgoing);
    ~WWXClosureEffect() override;

    WWXClosureEffect(const WWXClosureEffect&) = delete;
    WWXClosureEffect& operator=(const WWXClosureEffect&) = delete;

    using DyadicCovariateDependentNetworkEffect::initialize;
    // Refuses a two-mode network and a covariate not among the actors.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    void preprocessEgo(int ego) override;
    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;

    // sums[k] = the sum over h of the products of the two steps' stored
    // values; the network takes no part.
    void calculateSums(int ego, const Network* pNetwork, double* sums) const;

private:
    double* lsums;
    bool lfirstOutgoing;
    bool lsecondOutgoing;
};

} // namespace korva

#endif
