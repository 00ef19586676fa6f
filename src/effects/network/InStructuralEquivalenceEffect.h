#ifndef KORVA_EFFECTS_INSTRUCTURALEQUIVALENCEEFFECT_H
#define KORVA_EFFECTS_INSTRUCTURALEQUIVALENCEEFFECT_H

#include "effects/network/ThirdActorAgreementEffect.h"

namespace korva
{

// Structural equivalence by in-ties: each tie of the ego counts, over the
// third actors h, the structural mean minus |x(h -> ego) - x(h -> alter)|,
// so ties to actors chosen by the same others are preferred. The statistic
// leaves out every third actor whose tie to the ego or the alter is missing
// at either end of the period.
class InStructuralEquivalenceEffect : public ThirdActorAgreementEffect
{
public:
    explicit InStructuralEquivalenceEffect(const EffectInfo* pEffectInfo);

    using NetworkEffect::initialize;
    // Takes the structural mean from the group's one-mode data;
    // std::logic_error for any other data.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    double calculateContribution(int alter) const override;
};

} // namespace korva

#endif
