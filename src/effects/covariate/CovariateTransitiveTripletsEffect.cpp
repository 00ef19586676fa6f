/*
 * Weights transitive triplets by their middle actor's value. A contribution covers both places the
 * tie can take in a triplet, while the statistic counts a triplet once, at the tie to the middle
 * actor.
 */
#include "effects/covariate/CovariateTransitiveTripletsEffect.h"

#include "model/tables/EgocentricConfigurationTable.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"

namespace korva
{

CovariateTransitiveTripletsEffect::CovariateTransitiveTripletsEffect(
    const EffectInfo* pEffectInfo) :
    CovariateDependentNetworkEffect(pEffectInfo)
{
    acceptOneModeOnly();
}

double CovariateTransitiveTripletsEffect::calculateContribution(int alter) const
{
    // The tie as the first step of triplets, then as the closing one.
    double contribution = value(alter) * pInStarTable()->get(alter);
    for (IncidentTieIterator iter = pNetwork()->outTies(ego()); iter.valid(); iter.next())
    {
        if (pNetwork()->hasEdge(iter.actor(), alter))
        {
            contribution += value(iter.actor());
        }
    }
    return contribution;
}

double CovariateTransitiveTripletsEffect::tieStatistic(int alter)
{
    // With ties ego to 1, ego to 2 and 1 to 2, the tie to 1 gives value(1) and the tie to 2 gives
    // 0.
    return missing(alter) ? 0 : value(alter) * pInStarTable()->get(alter);
}

} // namespace korva
