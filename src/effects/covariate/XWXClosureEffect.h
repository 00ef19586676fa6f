#ifndef KORVA_EFFECTS_XWXCLOSUREEFFECT_H
#define KORVA_EFFECTS_XWXCLOSUREEFFECT_H

#include "effects/covariate/DyadicCovariateDependentNetworkEffect.h"

namespace korva
{

// A tie i -> k counts the paths i -> h - k of a tie i -> h and a covariate
// step w(h, k) among the receivers that it closes. The contribution takes
// the two-path part, the in-star part (the new tie as the other tie of a
// pair i -> h, i -> k with w(k, h)) or both, as the flags say; the
// statistic is the one of the two-paths whatever the flags.
class XWXClosureEffect : public DyadicCovariateDependentNetworkEffect
{
public:
    XWXClosureEffect(const EffectInfo* pEffectInfo, bool twoPaths, bool inStars);
    ~XWXClosureEffect() override;

    XWXClosureEffect(const XWXClosureEffect&) = delete;
    XWXClosureEffect& operator=(const XWXClosureEffect&) = delete;

    using DyadicCovariateDependentNetworkEffect::initialize;
    // Refuses a covariate that is not among the receivers.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    void preprocessEgo(int ego) override;
    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;

    // sums[k] = the sum over h != k with ego -> h of w(h, k), resp. of
    // w(k, h); one entry per receiver.
    void calculateTwoPathSums(int ego, const Network* pNetwork, double* sums) const;
    void calculateInStarSums(int ego, const Network* pNetwork, double* sums) const;

private:
    double* ltwoPathSums;
    double* linStarSums;
    bool ltwoPaths;
    bool linStars;
};

} // namespace korva

#endif
