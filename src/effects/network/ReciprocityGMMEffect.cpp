/*
 * Combines two moments: inTieExists tests the tie back to the ego, while the dyad's earlier state
 * comes from the observed network at the period's start.
 */
#include "effects/network/ReciprocityGMMEffect.h"

#include "data/NetworkLongitudinalData.h"
#include "network/Network.h"

namespace korva
{

ReciprocityGMMEffect::ReciprocityGMMEffect(const EffectInfo* pEffectInfo, int type) :
    OneModeNetworkEffect(pEffectInfo),
    ltype(type)
{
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
    // For tie values of 0 and 1, a single earlier tie in either direction sums to 1 and so matches
    // kind 1.
    int startTies = pStart->tieValue(ego(), alter) + pStart->tieValue(alter, ego());
    return startTies == ltype ? 1 : 0;
}

} // namespace korva
