#ifndef KORVA_EFFECTS_AGREEMENTTRANSITIVITYEFFECT_H
#define KORVA_EFFECTS_AGREEMENTTRANSITIVITYEFFECT_H

#include "effects/network/PersistentNeighbourTieEffect.h"

namespace korva
{

// New ties e -> a (absent at the start of the period) to actors a who share
// with e an out-neighbour h at both ends of the period, weighted by the
// values of a -> h at both times. A statistic only: it takes no part in tie
// choices.
class AgreementTransitivityEffect : public PersistentNeighbourTieEffect
{
public:
    explicit AgreementTransitivityEffect(const EffectInfo* pEffectInfo);
};

} // namespace korva

#endif
