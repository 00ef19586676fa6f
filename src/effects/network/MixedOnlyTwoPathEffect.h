#ifndef KORVA_EFFECTS_MIXEDONLYTWOPATHEFFECT_H
#define KORVA_EFFECTS_MIXEDONLYTWOPATHEFFECT_H

#include "effects/network/MixedNetworkEffect.h"

namespace korva
{

// The ego's statistic is the number of its contacts h in the second network
// (h other than the ego) that share at least one out-neighbour with it in
// the own network.
class MixedOnlyTwoPathEffect : public MixedNetworkEffect
{
public:
    explicit MixedOnlyTwoPathEffect(const EffectInfo* pEffectInfo);

    using MixedNetworkEffect::initialize;
    // std::runtime_error unless the second network is one-mode among the
    // own network's senders.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    double calculateContribution(int alter) const override;
    // Reads the bound networks only; the network passed is not used.
    double egoStatistic(int ego, const Network* pSummationTieNetwork) override;
};

} // namespace korva

#endif
