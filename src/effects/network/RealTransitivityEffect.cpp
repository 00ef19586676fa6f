/*
 * Passes false for alterToNeighbour, which selects the direction h -> a.
 */
#include "effects/network/RealTransitivityEffect.h"

namespace korva
{

RealTransitivityEffect::RealTransitivityEffect(const EffectInfo* pEffectInfo) :
    PersistentNeighbourTieEffect(pEffectInfo, false)
{
}

} // namespace korva
