#include "effects/network/InStructuralEquivalenceEffect.h"

#include "data/OneModeNetworkLongitudinalData.h"
#include "model/tables/EgocentricConfigurationTable.h"
#include "network/Network.h"

namespace korva
{

InStructuralEquivalenceEffect::InStructuralEquivalenceEffect(const EffectInfo* pEffectInfo) :
    ThirdActorAgreementEffect(pEffectInfo, false)
{
}

void InStructuralEquivalenceEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, period, pCache);
    lmean = oneModeData()->structuralMean();
}

double InStructuralEquivalenceEffect::calculateContribution(int alter) const
{
    // Only the new term changes: the ego's other terms compare in-ties, and
    // the ego never sends a tie to itself. Disagreements outside the pair
    // are the in-neighbours of one of the two not shared (an out-star).
    const Network* pNetwork = this->pNetwork();
    const int egoOthers = pNetwork->inDegree(ego()) - (inTieExists(alter) ? 1 : 0);
    const int alterOthers = pNetwork->inDegree(alter) - (outTieExists(alter) ? 1 : 0);
    return (pNetwork->n() - 2) * lmean - egoOthers - alterOthers +
        2 * pOutStarTable()->get(alter);
}

} // namespace korva
