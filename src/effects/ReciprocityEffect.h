#ifndef KORVA_EFFECTS_RECIPROCITYEFFECT_H
#define KORVA_EFFECTS_RECIPROCITYEFFECT_H

#include "effects/NetworkEffect.h"

namespace korva
{

// Reciprocated ties: a tie counts when the alter has a tie back to the ego.
class ReciprocityEffect : public NetworkEffect
{
public:
    explicit ReciprocityEffect(const EffectInfo* pEffectInfo);
    using NetworkEffect::initialize;
    // Refuses a network that is not one-mode: its cache lacks the tables.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;

    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;
};

} // namespace korva

#endif
