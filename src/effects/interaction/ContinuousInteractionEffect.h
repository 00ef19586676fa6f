#ifndef KORVA_EFFECTS_CONTINUOUSINTERACTIONEFFECT_H
#define KORVA_EFFECTS_CONTINUOUSINTERACTIONEFFECT_H

#include "effects/ContinuousEffect.h"

namespace korva
{

// A user-defined interaction of two or three continuous effects of one
// variable: the product of their contributions. Each ego statistic after
// the first is divided by the ego's value, so that the product stays
// proportional to it, as each component's is. The interaction owns its
// components and forwards binding and preprocessing to them.
class ContinuousInteractionEffect : public ContinuousEffect
{
public:
    // The third component is null for a two-way interaction.
    ContinuousInteractionEffect(const EffectInfo* pEffectInfo,
        ContinuousEffect* pFirstEffect, ContinuousEffect* pSecondEffect,
        ContinuousEffect* pThirdEffect);
    ~ContinuousInteractionEffect() override;

    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    void preprocessEgo(int ego) override;
    double calculateChangeContribution(int ego) override;
    // 0 when the ego's value is within 1e-10 of 0.
    double egoStatistic(int ego, double* values) override;

private:
    int componentCount() const
    {
        return lpThirdEffect ? 3 : 2;
    }

    ContinuousEffect* component(int k) const
    {
        return k == 0 ? lpFirstEffect : k == 1 ? lpSecondEffect : lpThirdEffect;
    }

    ContinuousEffect* lpFirstEffect;
    ContinuousEffect* lpSecondEffect;
    ContinuousEffect* lpThirdEffect;
};

} // namespace korva

#endif
