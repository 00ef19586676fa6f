/*
 * Reads the number of two-paths to the alter for both figures, whole for a tie choice and as a
 * fraction for the statistic.
 */
#include "effects/TransitiveTriadsEffect.h"

#include "effects/NetworkEffectChecks.h"
#include "model/tables/EgocentricConfigurationTable.h"

namespace korva
{

TransitiveTriadsEffect::TransitiveTriadsEffect(const EffectInfo* pEffectInfo) :
    NetworkEffect(pEffectInfo)
{
}

void TransitiveTriadsEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, period, pCache);
    requireOneModeNetwork(pNetworkCache(), pEffectInfo());
}

double TransitiveTriadsEffect::calculateContribution(int alter) const
{
    return pTwoPathTable()->get(alter);
}

double TransitiveTriadsEffect::tieStatistic(int alter)
{
    // A tie with 3 common neighbours yields 0.5, and a lone triangle sums to 6 times 1/6, which is
    // 1. The divisor 6.0 avoids losing the fraction.
    return pTwoPathTable()->get(alter) / 6.0;
}

} // namespace korva
