#ifndef KORVA_EFFECTS_TRANSITIVEMEDIATEDTRIPLETSEFFECT_H
#define KORVA_EFFECTS_TRANSITIVEMEDIATEDTRIPLETSEFFECT_H

#include "effects/NetworkEffect.h"

namespace korva
{

// For a tie i -> j, the actors h with h -> i and h -> j.
class TransitiveMediatedTripletsEffect : public NetworkEffect
{
public:
    explicit TransitiveMediatedTripletsEffect(const EffectInfo* pEffectInfo);
    using NetworkEffect::initialize;
    // Refuses a network that is not one-mode: its cache lacks the tables.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;

    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;
};

} // namespace korva

#endif
