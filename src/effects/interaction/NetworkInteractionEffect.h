#ifndef KORVA_EFFECTS_NETWORKINTERACTIONEFFECT_H
#define KORVA_EFFECTS_NETWORKINTERACTIONEFFECT_H

#include "effects/NetworkEffect.h"

namespace korva
{

// A user-defined interaction of two or three network effects of one
// variable: contributions and tie statistics are the products of the
// components'. The interaction owns its components and forwards binding,
// preprocessing and the statistic hooks to them.
class NetworkInteractionEffect : public NetworkEffect
{
public:
    // The third component is null for a two-way interaction.
    NetworkInteractionEffect(const EffectInfo* pEffectInfo, NetworkEffect* pFirstEffect,
        NetworkEffect* pSecondEffect, NetworkEffect* pThirdEffect);
    ~NetworkInteractionEffect() override;

    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    void preprocessEgo(int ego) override;
    double calculateContribution(int alter) const override;
    // True when every component is an ego effect.
    bool egoEffect() const override;
    void initializeStatisticCalculation() override;
    void onNextEgo(int ego) override;
    // When all components but one are ego effects, the ego effects' constant
    // tie values times the other's ego statistic; otherwise the sum of the
    // tie statistics over the ego's out-ties.
    double egoStatistic(int ego, const Network* pSummationTieNetwork) override;
    double tieStatistic(int alter) override;
    void cleanupStatisticCalculation() override;

private:
    int componentCount() const
    {
        return lpThirdEffect ? 3 : 2;
    }

    NetworkEffect* component(int k) const
    {
        return k == 0 ? lpFirstEffect : k == 1 ? lpSecondEffect : lpThirdEffect;
    }

    NetworkEffect* lpFirstEffect;
    NetworkEffect* lpSecondEffect;
    NetworkEffect* lpThirdEffect;
};

} // namespace korva

#endif
