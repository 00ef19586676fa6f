#ifndef KORVA_EFFECTS_TRANSITIVETRIADSEFFECT_H
#define KORVA_EFFECTS_TRANSITIVETRIADSEFFECT_H

#include "effects/network/OneModeNetworkEffect.h"

namespace korva
{

// Triangles of a symmetric network. Each triangle is met at its six directed
// ties, so the tie statistic takes a sixth; the contribution counts the
// common neighbours that the tie closes.
class TransitiveTriadsEffect : public OneModeNetworkEffect
{
public:
    explicit TransitiveTriadsEffect(const EffectInfo* pEffectInfo);
    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;
};

} // namespace korva

#endif
