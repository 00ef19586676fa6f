#ifndef KORVA_EFFECTS_TRANSITIVERECIPROCATEDTRIPLETSEFFECT_H
#define KORVA_EFFECTS_TRANSITIVERECIPROCATEDTRIPLETSEFFECT_H

#include "effects/NetworkEffect.h"

namespace korva
{

// Transitive triplets i -> h -> j whose closing tie i -> j is reciprocated.
// A new tie i -> j also completes the triplets i -> j -> h of the ego's
// reciprocated ties i <-> h, which the (R, B) table counts.
class TransitiveReciprocatedTripletsEffect : public NetworkEffect
{
public:
    explicit TransitiveReciprocatedTripletsEffect(const EffectInfo* pEffectInfo);
    using NetworkEffect::initialize;
    // Refuses a network that is not one-mode: its cache lacks the tables.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;

    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;
};

} // namespace korva

#endif
