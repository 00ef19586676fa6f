#include "effects/ThreeCyclesEffect.h"

#include "effects/NetworkEffectChecks.h"
#include "model/tables/EgocentricConfigurationTable.h"

namespace korva
{

ThreeCyclesEffect::ThreeCyclesEffect(const EffectInfo* pEffectInfo) :
    NetworkEffect(pEffectInfo)
{
}

void ThreeCyclesEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, period, pCache);
    requireOneModeNetwork(pNetworkCache(), pEffectInfo());
}

double ThreeCyclesEffect::calculateContribution(int alter) const
{
    return pReverseTwoPathTable()->get(alter);
}

double ThreeCyclesEffect::tieStatistic(int alter)
{
    return pReverseTwoPathTable()->get(alter) / 3.0;
}

} // namespace korva
