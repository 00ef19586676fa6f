#include "effects/ReciprocityEffect.h"

#include "effects/NetworkEffectChecks.h"

namespace korva
{

ReciprocityEffect::ReciprocityEffect(const EffectInfo* pEffectInfo) :
    NetworkEffect(pEffectInfo)
{
}

void ReciprocityEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, period, pCache);
    requireOneModeNetwork(pNetworkCache(), pEffectInfo());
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
