/*
 * Similarity is handled here as a weight less a distance scaled by the range, with the flags
 * choosing which side of the ego counts as distance. The contribution derives the change from
 * counts of alters above, level with and below the ego, whereas the statistics walk the ties and
 * measure each distance through one shared helper. Averaging and the ego's in-degree are applied
 * last, to the finished sum.
 */
#include "effects/behavior/SimilarityEffect.h"

#include <stdexcept>

#include "model/EffectInfo.h"

namespace korva
{

const char SimilarityEffect::POPULARITY_ENDOWMENT_ERROR[] =
    "endowmentStatistic not implemented for"
    "average similarity x popularity alter effect and "
    "total similarity x popularity alter effect.";

SimilarityEffect::SimilarityEffect(const EffectInfo* pEffectInfo, bool average,
    bool alterPopularity, bool egoPopularity, bool higher, bool lower) :
    NetworkDependentBehaviorEffect(pEffectInfo),
    laverage(average),
    lalterPopularity(alterPopularity),
    legoPopularity(egoPopularity),
    lhigher(higher),
    llower(lower),
    lcentering(true)
{
}

SimilarityEffect::SimilarityEffect(const EffectInfo* pEffectInfo, bool average,
    bool alterPopularity, bool egoPopularity, bool higher, bool lower, bool useSecondState) :
    NetworkDependentBehaviorEffect(pEffectInfo, useSecondState),
    laverage(average),
    lalterPopularity(alterPopularity),
    legoPopularity(egoPopularity),
    lhigher(higher),
    llower(lower),
    lcentering(pEffectInfo->internalEffectParameter() <= 1)
{
}

// With only the higher flag, b = 2 gives 2 and b = -2 gives 0; with both flags each gives 2. Level
// alters give 0.
double SimilarityEffect::distance(double b) const
{
    if (lhigher && b > 0)
    {
        return b;
    }
    if (llower && b < 0)
    {
        return -b;
    }
    return 0;
}

double SimilarityEffect::calculateChangeContribution(int actor, int difference)
{
    const int degree = pNetwork()->outDegree(actor);
    if (degree == 0)
    {
        return 0;
    }
    const int higher = lalterPopularity ? numberAlterHigherPop(actor) : numberAlterHigher(actor);
    const int lower = lalterPopularity ? numberAlterLowerPop(actor) : numberAlterLower(actor);
    const int equal = lalterPopularity ? numberAlterEqualPop(actor) : numberAlterEqual(actor);

    // A step up brings the ego nearer to the alters above it and farther
    // from those level with or below it; a step down the reverse.
    int steps = 0;
    // Only the sign of the difference is read, so the counts stand for a step of one unit. With
    // both flags and 2 alters above, 1 level and 1 below, a step up gives 2 - (1 + 1) = 0 and a
    // step down -2 - 1 + 1 = -2.
    if (difference > 0)
    {
        steps = (lhigher ? higher : 0) - (llower ? equal + lower : 0);
    }
    else if (difference < 0)
    {
        steps = (lhigher ? -higher - equal : 0) + (llower ? lower : 0);
    }
    double contribution = steps / range();
    if (laverage)
    {
        contribution /= degree;
    }
    else if (lhigher && llower && lcentering)
    {
        contribution -= degree * similarityMean();
    }
    if (legoPopularity)
    {
        contribution *= pNetwork()->inDegree(actor);
    }
    return contribution;
}

double SimilarityEffect::egoStatistic(int ego, double* currentValues)
{
    const Network& rNetwork = *pNetwork();
    int count = 0;
    double distanceSum = 0;
    double weightSum = 0;
    for (IncidentTieIterator iter = rNetwork.outTies(ego); iter.valid(); iter.next())
    {
        const int j = iter.actor();
        if (missingInPeriod(j))
        {
            continue;
        }
        count++;
        // Both values are on the same scale, so any common centring cancels in the difference.
        double b = currentValues[j] - currentValues[ego];
        if (lalterPopularity)
        {
            // The in-degree is not negative, so scaling before the call to distance cannot move an
            // alter to the other side of the ego.
            b *= rNetwork.inDegree(j);
            weightSum += rNetwork.inDegree(j);
        }
        distanceSum += distance(b);
    }
    const double weight = lalterPopularity ? weightSum : count;
    // Each neighbour starts at full similarity and loses its distance over the range. Differences
    // 2 and -1 with range 4 and both flags give 2 - 3 / 4 = 1.25 before centring.
    double statistic = weight - distanceSum / range();
    if (lhigher && llower && lcentering)
    {
        statistic -= weight * similarityMean();
    }
    if (laverage && count > 0)
    {
        statistic /= count;
    }
    if (legoPopularity)
    {
        statistic *= rNetwork.inDegree(ego);
    }
    return statistic;
}

double SimilarityEffect::egoEndowmentStatistic(int ego, const int* difference,
    double* currentValues)
{
    if (lalterPopularity)
    {
        throw std::runtime_error(POPULARITY_ENDOWMENT_ERROR);
    }
    if (missingInPeriod(ego) || difference[ego] <= 0 || pNetwork()->outDegree(ego) == 0)
    {
        return 0;
    }
    int count = 0;
    double endDistance = 0;
    double startDistance = 0;
    // Differences are start minus end, so adding one to a current value restores the value at the
    // start: 2 with difference 1 began at 3. The alters are taken back the same way below.
    const double egoStart = currentValues[ego] + difference[ego];
    for (IncidentTieIterator iter = pNetwork()->outTies(ego); iter.valid(); iter.next())
    {
        const int j = iter.actor();
        if (missingInPeriod(j))
        {
            continue;
        }
        count++;
        endDistance += distance(currentValues[j] - currentValues[ego]);
        startDistance += distance(currentValues[j] + difference[j] - egoStart);
    }
    const double statistic = endDistance - startDistance;
    // The count can still be 0 here, when the ego has ties but all its neighbours are missing.
    return laverage && count > 0 ? statistic / count : statistic;
}

} // namespace korva
