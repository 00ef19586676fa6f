/*
 * Counts transitive triplets whose closing tie is returned and whose end actor passes the value
 * test. A contribution adds the two places a new tie can take in a triplet, closing tie or first
 * step, while the statistic counts a triplet once, at its closing tie.
 */
#include "effects/covariate/SameCovariateTransitiveReciprocatedTripletsEffect.h"

#include "model/tables/EgocentricConfigurationTable.h"
#include "network/CommonNeighborIterator.h"
#include "network/Network.h"
#include "network/OneModeNetwork.h"

namespace korva
{

SameCovariateTransitiveReciprocatedTripletsEffect::
    SameCovariateTransitiveReciprocatedTripletsEffect(const EffectInfo* pEffectInfo,
        bool same) :
    CovariateDependentNetworkEffect(pEffectInfo),
    lsame(same)
{
    acceptOneModeOnly();
}

bool SameCovariateTransitiveReciprocatedTripletsEffect::inequalityCondition(int d) const
{
    // With the same flag d = 0 passes and d = 2 fails; without it the results swap.
    return (d != 0) != lsame;
}

double SameCovariateTransitiveReciprocatedTripletsEffect::calculateContribution(
    int alter) const
{
    double contribution = 0;
    if (inTieExists(alter) && inequalityCondition(truncatedDifference(alter)))
    {
        contribution = pTwoPathTable()->get(alter);
    }
    // The cast is not checked at run time, so the network must really be a OneModeNetwork.
    const OneModeNetwork* pOneMode = static_cast<const OneModeNetwork*>(pNetwork());
    for (CommonNeighborIterator iter = pOneMode->reciprocatedTies(ego()); iter.valid();
         iter.next())
    {
        const int b = iter.actor();
        // The new tie as first step, ego -> alter -> b: the value test falls on b, the end actor,
        // not on the alter.
        if (b != alter && inequalityCondition(truncatedDifference(b)) &&
            pNetwork()->hasEdge(alter, b))
        {
            contribution++;
        }
    }
    return contribution;
}

double SameCovariateTransitiveReciprocatedTripletsEffect::tieStatistic(int alter)
{
    if (!inTieExists(alter) || missingEgoOrAlter(alter) ||
        !inequalityCondition(truncatedDifference(alter)))
    {
        return 0;
    }
    return pTwoPathTable()->get(alter);
}

} // namespace korva
