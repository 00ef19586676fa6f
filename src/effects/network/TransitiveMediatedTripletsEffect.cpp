#include "effects/network/TransitiveMediatedTripletsEffect.h"

#include "model/tables/EgocentricConfigurationTable.h"

namespace korva
{

TransitiveMediatedTripletsEffect::TransitiveMediatedTripletsEffect(const EffectInfo* pEffectInfo) :
    OneModeNetworkEffect(pEffectInfo)
{
}

double TransitiveMediatedTripletsEffect::calculateContribution(int alter) const
{
    return pOutStarTable()->get(alter);
}

double TransitiveMediatedTripletsEffect::tieStatistic(int alter)
{
    return pOutStarTable()->get(alter);
}

} // namespace korva
