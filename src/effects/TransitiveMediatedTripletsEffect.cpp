/*
 * Takes both the contribution of a tie and its statistic straight from the out-star table, once
 * initialization has established that the network is one-mode.
 */
#include "effects/TransitiveMediatedTripletsEffect.h"

#include "effects/NetworkEffectChecks.h"
#include "model/tables/EgocentricConfigurationTable.h"

namespace korva
{

TransitiveMediatedTripletsEffect::TransitiveMediatedTripletsEffect(const EffectInfo* pEffectInfo) :
    NetworkEffect(pEffectInfo)
{
}

void TransitiveMediatedTripletsEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, period, pCache);
    requireOneModeNetwork(pNetworkCache(), pEffectInfo());
}

double TransitiveMediatedTripletsEffect::calculateContribution(int alter) const
{
    return pOutStarTable()->get(alter);
}

double TransitiveMediatedTripletsEffect::tieStatistic(int alter)
{
    // No division is needed: a triplet h -> i, h -> j, i -> j is met in this role only at its tie
    // i -> j.
    return pOutStarTable()->get(alter);
}

} // namespace korva
