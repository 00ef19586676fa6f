/*
 * Counts transitive triplets by the value of their end actor, taking two-paths from the table for
 * the closing tie and searching the ego's ties for those the new tie would start.
 */
#include "effects/covariate/SameCovariateTransitiveTripletsEffect.h"

#include "model/tables/EgocentricConfigurationTable.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"

namespace korva
{

SameCovariateTransitiveTripletsEffect::SameCovariateTransitiveTripletsEffect(
    const EffectInfo* pEffectInfo, bool same) :
    CovariateDependentNetworkEffect(pEffectInfo),
    lsame(same)
{
    acceptOneModeOnly();
}

bool SameCovariateTransitiveTripletsEffect::inequalityCondition(int d) const
{
    return (d != 0) != lsame;
}

double SameCovariateTransitiveTripletsEffect::calculateContribution(int alter) const
{
    double contribution = 0;
    if (inequalityCondition(truncatedDifference(alter)))
    {
        // With 2 two-paths to a matching alter, and one matching d that both ego and alter have a
        // tie to, the result is 2 + 1 = 3.
        contribution = pTwoPathTable()->get(alter);
    }
    for (IncidentTieIterator iter = pNetwork()->outTies(ego()); iter.valid(); iter.next())
    {
        const int d = iter.actor();
        if (inequalityCondition(truncatedDifference(d)) && pNetwork()->hasEdge(alter, d))
        {
            contribution++;
        }
    }
    return contribution;
}

double SameCovariateTransitiveTripletsEffect::tieStatistic(int alter)
{
    if (missingEgoOrAlter(alter) || !inequalityCondition(truncatedDifference(alter)))
    {
        return 0;
    }
    // Counted at the closing tie alone, so that no triplet enters the statistic twice.
    return pTwoPathTable()->get(alter);
}

} // namespace korva
