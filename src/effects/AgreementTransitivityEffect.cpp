/*
 * Compares the network at the start of the period with the current one to score ties the ego has
 * newly made. tieStatistic walks the ego's starting out-ties and tests each against the current
 * network, while calculateContribution stays 0.
 */
#include "effects/AgreementTransitivityEffect.h"

#include "data/NetworkLongitudinalData.h"
#include "effects/NetworkEffectChecks.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"

namespace korva
{

AgreementTransitivityEffect::AgreementTransitivityEffect(const EffectInfo* pEffectInfo) :
    NetworkEffect(pEffectInfo)
{
}

void AgreementTransitivityEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, period, pCache);
    requireOneModeNetwork(pNetworkCache(), pEffectInfo());
}

double AgreementTransitivityEffect::calculateContribution(int) const
{
    return 0;
}

double AgreementTransitivityEffect::tieStatistic(int alter)
{
    const Network* pStart = pData()->pNetwork(period());
    int e = ego();
    if (pStart->tieValue(e, alter) != 0)
    {
        return 0;
    }

    // Only the ego's ties that exist at both ends of the period carry the
    // configuration.
    int sum = 0;
    for (IncidentTieIterator iter = pStart->outTies(e); iter.valid(); iter.next())
    {
        int h = iter.actor();
        if (outTieExists(h))
        {
            // The product is 0 unless alter -> h exists at both times; values 2 now and 1 at the
            // start add 2.
            sum += pNetwork()->tieValue(alter, h) * pStart->tieValue(alter, h);
        }
    }
    return sum;
}

} // namespace korva
