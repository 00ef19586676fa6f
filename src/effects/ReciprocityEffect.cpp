#include "effects/ReciprocityEffect.h"

namespace korva
{

ReciprocityEffect::ReciprocityEffect(const EffectInfo* pEffectInfo) :
    OneModeNetworkEffect(pEffectInfo)
{
}

double ReciprocityEffect::calculateContribution(int alter) const
{
    return inTieExists(alter) ? 1 : 0;
}

double ReciprocityEffect::tieStatistic(int alter)
{
    return inTieExists(alter) ? 1 : 0;
}

} // namespace korva
