#include "effects/network/TransitiveTiesEffect.h"

#include "model/tables/CriticalInStarTable.h"
#include "model/tables/EgocentricConfigurationTable.h"

namespace korva
{

TransitiveTiesEffect::TransitiveTiesEffect(const EffectInfo* pEffectInfo) :
    OneModeNetworkEffect(pEffectInfo)
{
}

double TransitiveTiesEffect::calculateContribution(int alter) const
{
    double contribution = pCriticalInStarTable()->get(alter);
    if (pTwoPathTable()->get(alter) > 0)
    {
        contribution++;
    }
    return contribution;
}

double TransitiveTiesEffect::tieStatistic(int alter)
{
    return pTwoPathTable()->get(alter) > 0 ? 1 : 0;
}

} // namespace korva
