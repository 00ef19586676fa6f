/*
 * Weights the ego's behaviour by the summed in-degrees, in the second network, of its neighbours
 * in the first. The flag picks out-neighbours or in-neighbours, and both the contribution and the
 * statistic scale the same sum.
 */
#include "effects/behavior/DegreeMixedPopularityEffect.h"

#include "network/IncidentTieIterator.h"
#include "network/Network.h"

namespace korva
{

DegreeMixedPopularityEffect::DegreeMixedPopularityEffect(const EffectInfo* pEffectInfo,
    bool firstForward) :
    TwoNetworkDependentBehaviorEffect(pEffectInfo),
    lfirstForward(firstForward)
{
}

int DegreeMixedPopularityEffect::calculateMixedPopDegree(int ego) const
{
    const Network* pFirst = pFirstNetwork();
    int sum = 0;
    for (IncidentTieIterator iter = lfirstForward ? pFirst->outTies(ego) : pFirst->inTies(ego);
         iter.valid(); iter.next())
    {
        // Neighbours with in-degrees 3 and 1 give 4; an ego without neighbours gets 0. The ego's
        // own second-network tie to a neighbour is counted too.
        sum += pSecondNetwork()->inDegree(iter.actor());
    }
    return sum;
}

double DegreeMixedPopularityEffect::calculateChangeContribution(int actor, int difference)
{
    return difference * calculateMixedPopDegree(actor);
}

double DegreeMixedPopularityEffect::egoStatistic(int ego, double* currentValues)
{
    return calculateMixedPopDegree(ego) * currentValues[ego];
}

} // namespace korva
