#include "effects/TransitiveTripletsEffect.h"

#include "effects/NetworkEffectChecks.h"
#include "model/tables/EgocentricConfigurationTable.h"

namespace korva
{

TransitiveTripletsEffect::TransitiveTripletsEffect(const EffectInfo* pEffectInfo, bool twoPaths,
    bool inStars) :
    NetworkEffect(pEffectInfo),
    ltwoPaths(twoPaths),
    linStars(inStars)
{
}

void TransitiveTripletsEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, period, pCache);
    requireOneModeNetwork(pNetworkCache(), pEffectInfo());
}

double TransitiveTripletsEffect::calculateContribution(int alter) const
{
    double contribution = 0;
    if (ltwoPaths)
    {
        contribution += pTwoPathTable()->get(alter);
    }
    if (linStars)
    {
        contribution += pInStarTable()->get(alter);
    }
    return contribution;
}

double TransitiveTripletsEffect::tieStatistic(int alter)
{
    return pTwoPathTable()->get(alter);
}

} // namespace korva
