/*
 * Scores a tie by how similar ego and alter are on the attribute; the reciprocal form gives 0
 * unless the alter also has a tie to the ego. Missing values are dropped in tieStatistic alone,
 * while addContributions uses whatever value is stored.
 */
#include "effects/CovariateSimilarityEffect.h"

namespace korva
{

CovariateSimilarityEffect::CovariateSimilarityEffect(const EffectInfo* pEffectInfo,
    bool reciprocal) :
    CovariateSimilarityEffect(pEffectInfo, reciprocal, false)
{
}

CovariateSimilarityEffect::CovariateSimilarityEffect(const EffectInfo* pEffectInfo,
    bool reciprocal, bool secondObservation) :
    CovariateDependentNetworkEffect(pEffectInfo, secondObservation),
    lreciprocal(reciprocal)
{
}

double CovariateSimilarityEffect::calculateContribution(int alter) const
{
    if (lreciprocal && !inTieExists(alter))
    {
        return 0;
    }
    return actor_similarity(ego(), alter);
}

void CovariateSimilarityEffect::addContributions(double weight, const bool* pPermitted,
    double* pSums, int stride) const
{
    addOwnContributions(this, weight, pPermitted, pSums, stride);
}

double CovariateSimilarityEffect::tieStatistic(int alter)
{
    return missingEgoOrAlter(alter) ? 0 : calculateContribution(alter);
}

} // namespace korva
