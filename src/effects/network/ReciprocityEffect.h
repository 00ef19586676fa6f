#ifndef KORVA_EFFECTS_RECIPROCITYEFFECT_H
#define KORVA_EFFECTS_RECIPROCITYEFFECT_H

#include "effects/network/OneModeNetworkEffect.h"

namespace korva
{

// Reciprocated ties: a tie counts when the alter has a tie back to the ego.
class ReciprocityEffect : public OneModeNetworkEffect
{
public:
    explicit ReciprocityEffect(const EffectInfo* pEffectInfo);
    double calculateContribution(int alter) const override;
    bool alterTerm(AlterTerm& rTerm) const override;
    double tieStatistic(int alter) override;
};

} // namespace korva

#endif
