/*
 * Adds nothing to PersistentNeighbourTieEffect but the constructor argument true.
 */
#include "effects/network/AgreementTransitivityEffect.h"

namespace korva
{

AgreementTransitivityEffect::AgreementTransitivityEffect(const EffectInfo* pEffectInfo) :
    PersistentNeighbourTieEffect(pEffectInfo, true)
{
}

} // namespace korva
