#include "effects/TransitiveTripletsEffect.h"

#include "model/tables/EgocentricConfigurationTable.h"

namespace korva
{

TransitiveTripletsEffect::TransitiveTripletsEffect(const EffectInfo* pEffectInfo, bool twoPaths,
    bool inStars) :
    OneModeNetworkEffect(pEffectInfo),
    ltwoPaths(twoPaths),
    linStars(inStars)
{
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
