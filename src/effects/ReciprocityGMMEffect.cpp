/*
 * Counts ties that are reciprocated now, split by the state their pair had at the start of the
 * period. The type given at construction selects that state, and only the statistic is nonzero.
 */
#include "effects/ReciprocityGMMEffect.h"

#include "data/NetworkLongitudinalData.h"
#include "effects/NetworkEffectChecks.h"
#include "network/Network.h"

namespace korva
{

ReciprocityGMMEffect::ReciprocityGMMEffect(const EffectInfo* pEffectInfo, int type) :
    NetworkEffect(pEffectInfo),
    ltype(type)
{
}

void ReciprocityGMMEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, period, pCache);
    requireOneModeNetwork(pNetworkCache(), pEffectInfo());
}

double ReciprocityGMMEffect::calculateContribution(int) const
{
    return 0;
}

double ReciprocityGMMEffect::tieStatistic(int alter)
{
    if (!inTieExists(alter))
    {
        return 0;
    }
    const Network* pStart = pData()->pNetwork(period());
    // With ties valued 1 the sum is 0 for an empty pair, 1 for a one-way tie in either direction
    // and 2 for a mutual pair.
    int startTies = pStart->tieValue(ego(), alter) + pStart->tieValue(alter, ego());
    return startTies == ltype ? 1 : 0;
}

} // namespace korva
