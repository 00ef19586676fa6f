/*
 * Gives every tie the same weight whatever the alter, so contributions need no look at the network
 * and only the statistic consults the observed data.
 */
#include "effects/network/DensityEffect.h"

#include "data/NetworkLongitudinalData.h"
#include "data/OneModeNetworkLongitudinalData.h"

namespace korva
{

DensityEffect::DensityEffect(const EffectInfo* pEffectInfo) :
    NetworkEffect(pEffectInfo)
{
}

double DensityEffect::calculateContribution(int) const
{
    return 1;
}

bool DensityEffect::alterTerm(AlterTerm& rTerm) const
{
    rTerm = AlterTerm();
    for (double& rCount : rTerm.tie)
    {
        rCount = 1;
    }
    return true;
}

bool DensityEffect::egoEffect() const
{
    return true;
}

double DensityEffect::tieStatistic(int)
{
    const OneModeNetworkLongitudinalData* pOneModeData =
        dynamic_cast<const OneModeNetworkLongitudinalData*>(pData());
    // Data of another type make the cast null, and the tie then counts 1.
    return pOneModeData && pOneModeData->symmetric() ? 0.5 : 1;
}

} // namespace korva
