/*
 * Similarity is taken over the actors that send a tie to the ego. The contribution weighs a
 * proposed step against the current state, the statistic sums similarities over the present
 * senders, and the endowment part compares the end of the period with its start for an ego whose
 * value fell. The constructor without a state flag delegates with false.
 */
#include "effects/behavior/SimilarityIndegreeEffect.h"

#include <cmath>
#include <stdexcept>

#include "effects/behavior/SimilarityEffect.h"

namespace korva
{

SimilarityIndegreeEffect::SimilarityIndegreeEffect(const EffectInfo* pEffectInfo, bool average,
    bool alterPopularity) :
    SimilarityIndegreeEffect(pEffectInfo, average, alterPopularity, false)
{
}

SimilarityIndegreeEffect::SimilarityIndegreeEffect(const EffectInfo* pEffectInfo, bool average,
    bool alterPopularity, bool useSecondState) :
    NetworkDependentBehaviorEffect(pEffectInfo, useSecondState),
    laverage(average),
    lalterPopularity(alterPopularity)
{
}

double SimilarityIndegreeEffect::calculateChangeContribution(int actor, int difference)
{
    const int degree = pNetwork()->inDegree(actor);
    if (degree == 0)
    {
        return 0;
    }
    double contribution =
        closenessChange(actor, pNetwork()->inTies(actor), difference, lalterPopularity) / range();
    return laverage ? contribution / degree : contribution;
}

double SimilarityIndegreeEffect::egoStatistic(int ego, double* currentValues)
{
    const Network& rNetwork = *pNetwork();
    int count = 0;
    const double sum = sumOverPresent(rNetwork.inTies(ego),
        [&](int h) {
            const double term = similarity(currentValues[ego], currentValues[h]);
            return lalterPopularity ? term * rNetwork.inDegree(h) : term;
        },
        count);
    return laverage && count > 0 ? sum / count : sum;
}

double SimilarityIndegreeEffect::egoEndowmentStatistic(int ego, const int* difference,
    double* currentValues)
{
    // The variant is refused before the ego is looked at, so it throws even for an ego that would
    // yield 0.
    if (lalterPopularity)
    {
        throw std::runtime_error(SimilarityEffect::POPULARITY_ENDOWMENT_ERROR);
    }
    const int degree = pNetwork()->inDegree(ego);
    if (missingInPeriod(ego) || difference[ego] < 1 || degree == 0)
    {
        return 0;
    }
    const double egoStart = currentValues[ego] + difference[ego];
    double endSum = 0;
    double startSum = 0;
    for (IncidentTieIterator iter = pNetwork()->inTies(ego); iter.valid(); iter.next())
    {
        const int h = iter.actor();
        if (missingInPeriod(h))
        {
            continue;
        }
        const int tie = iter.value();
        // The tie value scales the similarity but not the mean, and the same mean is taken from
        // both sums, so it cancels in the result. With range 4, tie value 1, a sender staying at 1
        // and an ego falling from 3 to 2, the end term is 0.75 and the start term 0.5, a gain of
        // 0.25.
        endSum += (1 - std::fabs(currentValues[h] - currentValues[ego]) / range()) * tie -
            similarityMean();
        startSum += (1 - std::fabs(currentValues[h] + difference[h] - egoStart) / range()) * tie -
            similarityMean();
    }
    // The early return rules out a degree of 0.
    if (laverage)
    {
        endSum /= degree;
        startSum /= degree;
    }
    return endSum - startSum;
}

} // namespace korva
