#ifndef KORVA_EFFECTS_XXWCLOSUREEFFECT_H
#define KORVA_EFFECTS_XXWCLOSUREEFFECT_H

#include "effects/covariate/DyadicCovariateDependentNetworkEffect.h"

namespace korva
{

// Triangles of two ties and a covariate step: a tie i -> k closes paths
// h -> i -> k weighted by w(h, k) (the out-star part) and starts paths
// i -> k -> h weighted by w(i, h) (the in-star part). A triangle counts
// once, for the sender of its last tie (the out-star part), so that a
// contribution with both parts is the change of the whole network's
// statistic. One-mode networks only.
class XXWClosureEffect : public DyadicCovariateDependentNetworkEffect
{
public:
    XXWClosureEffect(const EffectInfo* pEffectInfo, bool outStars, bool inStars);
    ~XXWClosureEffect() override;

    XXWClosureEffect(const XXWClosureEffect&) = delete;
    XXWClosureEffect& operator=(const XXWClosureEffect&) = delete;

    using DyadicCovariateDependentNetworkEffect::initialize;
    // Refuses a two-mode network and a covariate not among the actors.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    void preprocessEgo(int ego) override;
    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;

    // sums[k] = the sum over h with h -> ego of w(h, k), resp. over h with
    // k -> h of w(ego, h).
    void calculateOutStarSums(int ego, const Network* pNetwork, double* sums) const;
    void calculateInStarSums(int ego, const Network* pNetwork, double* sums) const;

private:
    double* loutStarSums;
    double* linStarSums;
    bool loutStars;
    bool linStars;
};

} // namespace korva

#endif
