/*
 * Uses a tie's two-path count, whole as the contribution and divided by 6.0 in the statistic,
 * which keeps the fraction.
 */
#include "effects/network/TransitiveTriadsEffect.h"

#include "model/tables/EgocentricConfigurationTable.h"

namespace korva
{

TransitiveTriadsEffect::TransitiveTriadsEffect(const EffectInfo* pEffectInfo) :
    OneModeNetworkEffect(pEffectInfo)
{
}

double TransitiveTriadsEffect::calculateContribution(int alter) const
{
    return pTwoPathTable()->get(alter);
}

double TransitiveTriadsEffect::tieStatistic(int alter)
{
    return pTwoPathTable()->get(alter) / 6.0;
}

} // namespace korva
