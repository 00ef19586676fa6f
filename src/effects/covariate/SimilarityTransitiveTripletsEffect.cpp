/*
 * Weights transitive triplets by the similarity of the ego to the actor they end at. The
 * contribution covers both places of a new tie, the statistic just the closing one.
 */
#include "effects/covariate/SimilarityTransitiveTripletsEffect.h"

#include "model/tables/EgocentricConfigurationTable.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"

namespace korva
{

SimilarityTransitiveTripletsEffect::SimilarityTransitiveTripletsEffect(
    const EffectInfo* pEffectInfo) :
    CovariateDependentNetworkEffect(pEffectInfo)
{
    acceptOneModeOnly();
}

double SimilarityTransitiveTripletsEffect::calculateContribution(int alter) const
{
    // The tie as the closing one of triplets, then as their first step.
    double contribution = actor_similarity(ego(), alter) * pTwoPathTable()->get(alter);
    for (IncidentTieIterator iter = pNetwork()->outTies(ego()); iter.valid(); iter.next())
    {
        if (pNetwork()->hasEdge(alter, iter.actor()))
        {
            // The similarity is the one to the end actor, not to the alter: 3 two-paths at 0.5 and
            // one such actor at 0.8 give 2.3.
            contribution += actor_similarity(ego(), iter.actor());
        }
    }
    return contribution;
}

double SimilarityTransitiveTripletsEffect::tieStatistic(int alter)
{
    if (missingEgoOrAlter(alter))
    {
        return 0;
    }
    return actor_similarity(ego(), alter) * pTwoPathTable()->get(alter);
}

} // namespace korva
