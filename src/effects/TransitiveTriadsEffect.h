#ifndef KORVA_EFFECTS_TRANSITIVETRIADSEFFECT_H
#define KORVA_EFFECTS_TRANSITIVETRIADSEFFECT_H

#include "effects/NetworkEffect.h"

namespace korva
{

// Triangles of a symmetric network. Each triangle is met at its six directed
// ties, so the tie statistic takes a sixth; the contribution counts the
// common neighbours that the tie closes.
class TransitiveTriadsEffect : public NetworkEffect
{
public:
    explicit TransitiveTriadsEffect(const EffectInfo* pEffectInfo);
    using NetworkEffect::initialize;
    // Refuses a network that is not one-mode: its cache lacks the tables.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;

    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;
};

} // namespace korva

#endif
