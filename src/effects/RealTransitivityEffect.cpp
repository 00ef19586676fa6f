/*
 * Measures how far new ties close two-paths that lasted through the period, by comparing the
 * period's starting network with the current one. The contribution is constantly zero, so the
 * result comes from the tie statistic alone.
 */
#include "effects/RealTransitivityEffect.h"

#include "data/NetworkLongitudinalData.h"
#include "effects/NetworkEffectChecks.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"

namespace korva
{

RealTransitivityEffect::RealTransitivityEffect(const EffectInfo* pEffectInfo) :
    NetworkEffect(pEffectInfo)
{
}

void RealTransitivityEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, period, pCache);
    // The base class must bind first, since the check reads the cache it provides.
    requireOneModeNetwork(pNetworkCache(), pEffectInfo());
}

double RealTransitivityEffect::calculateContribution(int) const
{
    return 0;
}

double RealTransitivityEffect::tieStatistic(int alter)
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
            // The product drops h if h -> alter is absent at either time; values 2 now and 1 at
            // the start add 2.
            sum += pNetwork()->tieValue(h, alter) * pStart->tieValue(h, alter);
        }
    }
    return sum;
}

} // namespace korva
