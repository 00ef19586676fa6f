#ifndef KORVA_EFFECTS_BALANCEEFFECT_H
#define KORVA_EFFECTS_BALANCEEFFECT_H

#include "effects/network/ThirdActorAgreementEffect.h"

namespace korva
{

// Balance: each tie of the ego counts, over the third actors h, the balance
// mean minus |x(ego -> h) - x(alter -> h)|, so ties to actors who choose the
// same others are preferred. The statistic leaves out every third actor whose
// tie from the ego or the alter is missing at either end of the period.
class BalanceEffect : public ThirdActorAgreementEffect
{
public:
    explicit BalanceEffect(const EffectInfo* pEffectInfo);

    using NetworkEffect::initialize;
    // Takes the balance mean from the group's one-mode data;
    // std::logic_error for any other data.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    double calculateContribution(int alter) const override;
};

} // namespace korva

#endif
