#ifndef KORVA_EFFECTS_REALTRANSITIVITYEFFECT_H
#define KORVA_EFFECTS_REALTRANSITIVITYEFFECT_H

#include "effects/network/PersistentNeighbourTieEffect.h"

namespace korva
{

// New ties e -> a (absent at the start of the period) that close two-paths
// e -> h -> a present at both ends of the period, weighted by the values of
// h -> a at both times. A statistic only: it takes no part in tie choices.
class RealTransitivityEffect : public PersistentNeighbourTieEffect
{
public:
    explicit RealTransitivityEffect(const EffectInfo* pEffectInfo);
};

} // namespace korva

#endif
