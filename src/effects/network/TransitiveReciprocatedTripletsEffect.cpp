#include "effects/network/TransitiveReciprocatedTripletsEffect.h"

#include "model/tables/EgocentricConfigurationTable.h"
#include "model/tables/TwoPathTable.h"

namespace korva
{

TransitiveReciprocatedTripletsEffect::TransitiveReciprocatedTripletsEffect(
    const EffectInfo* pEffectInfo) :
    OneModeNetworkEffect(pEffectInfo)
{
}

double TransitiveReciprocatedTripletsEffect::calculateContribution(int alter) const
{
    double contribution = pRBTable()->get(alter);
    if (inTieExists(alter))
    {
        contribution += pTwoPathTable()->get(alter);
    }
    return contribution;
}

double TransitiveReciprocatedTripletsEffect::tieStatistic(int alter)
{
    return inTieExists(alter) ? pTwoPathTable()->get(alter) : 0;
}

} // namespace korva
