/*
 * Gives each tie the centred similarity of ego and alter, or zero in the reciprocal form when the
 * alter has no tie back. The same quantity is offered per alter, in bulk and as a term linear in
 * the distance, and the three have to agree. Missing values matter only to tieStatistic, which
 * zeroes such pairs before it reuses calculateContribution.
 */
#include "effects/covariate/CovariateSimilarityEffect.h"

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
    if (lreciprocal)
    {
        // 0 but where the alter has a tie to the ego.
        addOwnAtInTies(this, weight, pPermitted, pSums, stride);
        return;
    }
    // actor_similarity on the copy, read in place.
    const double range = fixedRange();
    const double mean = fixedSimilarityMean();
    addOnCopy(this, weight, pPermitted, pSums, stride, [=](const double* pValues, double egoValue) {
        return [=](int j) { return similarityOnRange(egoValue, pValues[j], range, mean); };
    });
}

bool CovariateSimilarityEffect::alterTerm(AlterTerm& rTerm) const
{
    // The similarity as 1 - mean - |v(ego) - v(j)| / range: equal to the
    // contribution but for rounding.
    const double* pValues = egoAndAlterValues();
    // A refusal leaves rTerm untouched. The reciprocal form is refused because its value also
    // depends on the in-tie, which the formula does not contain.
    if (!pValues || lreciprocal)
    {
        return false;
    }
    rTerm = AlterTerm();
    for (double& rConstant : rTerm.tie)
    {
        rConstant = 1;
    }
    rTerm.offset = fixedSimilarityMean();
    rTerm.pDistances = pValues;
    rTerm.distanceCentre = pValues[ego()];
    // With range 4, mean 0.6 and values 1 and 3 the factor is -0.25, and 1 - 0.6 - 0.25 * 2 gives
    // -0.1.
    rTerm.distanceFactor = -1 / fixedRange();
    return true;
}

double CovariateSimilarityEffect::tieStatistic(int alter)
{
    return missingEgoOrAlter(alter) ? 0 : calculateContribution(alter);
}

} // namespace korva
