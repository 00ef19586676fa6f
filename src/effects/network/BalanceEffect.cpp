#include "effects/network/BalanceEffect.h"

#include "data/OneModeNetworkLongitudinalData.h"
#include "model/tables/EgocentricConfigurationTable.h"
#include "network/Network.h"

namespace korva
{

BalanceEffect::BalanceEffect(const EffectInfo* pEffectInfo) :
    ThirdActorAgreementEffect(pEffectInfo, true)
{
}

void BalanceEffect::initialize(const Data* pData, State* pState, int period, Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, period, pCache);
    lmean = oneModeData()->balanceMean();
}

double BalanceEffect::calculateContribution(int alter) const
{
    // The new term counts the disagreements of ego and alter outside the
    // pair; each other tie of the ego gains agreement at the alter where it
    // leads to an out-neighbour of the alter (a two-path) and loses it
    // elsewhere.
    const Network* pNetwork = this->pNetwork();
    const int egoOthers = pNetwork->outDegree(ego()) - (outTieExists(alter) ? 1 : 0);
    const int alterOthers = pNetwork->outDegree(alter) - (inTieExists(alter) ? 1 : 0);
    const int disagreements = 2 * egoOthers + alterOthers -
        2 * pInStarTable()->get(alter) - 2 * pTwoPathTable()->get(alter);
    return (pNetwork->n() - 2) * lmean - disagreements;
}

} // namespace korva
