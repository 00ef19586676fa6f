#ifndef KORVA_EFFECTS_AGREEMENTTRANSITIVITYEFFECT_H
#define KORVA_EFFECTS_AGREEMENTTRANSITIVITYEFFECT_H

#include "effects/NetworkEffect.h"

namespace korva
{

// New ties e -> a (absent at the start of the period) to actors a who share
// with e an out-neighbour h at both ends of the period, weighted by the
// values of a -> h at both times. A statistic only: it takes no part in tie
// choices.
class AgreementTransitivityEffect : public NetworkEffect
{
public:
    explicit AgreementTransitivityEffect(const EffectInfo* pEffectInfo);
    using NetworkEffect::initialize;
    // Refuses a network that is not one-mode: ties are read both ways.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;

    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;
};

} // namespace korva

#endif
