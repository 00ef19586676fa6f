#ifndef KORVA_EFFECTS_BEHAVIORINTERACTIONEFFECT_H
#define KORVA_EFFECTS_BEHAVIORINTERACTIONEFFECT_H

#include "effects/BehaviorEffect.h"

namespace korva
{

// A user-defined interaction of two or three behaviour effects of one
// variable. Each factor after the first is divided by the ego's change (in
// contributions) or its value (in statistics), so that the product stays
// proportional to it, as each component is. The interaction owns its
// components and forwards binding and preprocessing to them; its
// statistics do not call the components' statistic hooks.
class BehaviorInteractionEffect : public BehaviorEffect
{
public:
    // The third component is null for a two-way interaction.
    BehaviorInteractionEffect(const EffectInfo* pEffectInfo, BehaviorEffect* pFirstEffect,
        BehaviorEffect* pSecondEffect, BehaviorEffect* pThirdEffect);
    ~BehaviorInteractionEffect() override;

    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    void preprocessEgo(int ego) override;
    // For the steps -1 and +1 the variables ask for.
    double calculateChangeContribution(int actor, int difference) override;
    // 0 when the ego's value is 0.
    double egoStatistic(int ego, double* currentValues) override;
    // 0 unless the ego's value went down.
    double egoEndowmentStatistic(int ego, const int* difference,
        double* currentValues) override;

private:
    int componentCount() const
    {
        return lpThirdEffect ? 3 : 2;
    }

    BehaviorEffect* component(int k) const
    {
        return k == 0 ? lpFirstEffect : k == 1 ? lpSecondEffect : lpThirdEffect;
    }

    // The first factor times each further factor divided by the divisor.
    template<class Factor>
    double scaledProduct(double divisor, Factor factor) const;

    BehaviorEffect* lpFirstEffect;
    BehaviorEffect* lpSecondEffect;
    BehaviorEffect* lpThirdEffect;
};

} // namespace korva

#endif
