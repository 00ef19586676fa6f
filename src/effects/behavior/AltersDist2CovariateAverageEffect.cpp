/*
 * Combines covariates found two steps from the ego: an inner figure for each out-neighbour c, then
 * an outer total or average over them. The contribution takes its inner sums from preprocessed
 * totals, while the statistic walks the ties itself. Both go through figure, so a change to how
 * the ego is left out must be made on both paths.
 */
#include "effects/behavior/AltersDist2CovariateAverageEffect.h"

namespace korva
{

AltersDist2CovariateAverageEffect::AltersDist2CovariateAverageEffect(
    const EffectInfo* pEffectInfo, bool outerAverage, bool innerAverage) :
    AltersDist2CovariateAverageEffect(pEffectInfo, outerAverage, innerAverage, false)
{
}

AltersDist2CovariateAverageEffect::AltersDist2CovariateAverageEffect(
    const EffectInfo* pEffectInfo, bool outerAverage, bool innerAverage, bool inward) :
    CovariateAndNetworkBehaviorEffect(pEffectInfo),
    linward(inward),
    louterAverage(outerAverage),
    linnerAverage(innerAverage)
{
}

double AltersDist2CovariateAverageEffect::figure(int ego, bool preprocessed) const
{
    const Network& rNetwork = *pNetwork();
    const int degree = rNetwork.outDegree(ego);
    return distanceTwoFigure(ego, degree, louterAverage, [&](int c) {
        // The ego is always one of c's in-neighbours, and one of its
        // out-neighbours when c has a tie back.
        const int ownTie = linward || rNetwork.hasEdge(c, ego) ? 1 : 0;
        double sum = 0;
        if (preprocessed)
        {
            // If c has ties to the ego with covariate 5 and to two others with 1 and 3, the total
            // 9 less 5 leaves 4.
            sum = (linward ? totalInAlterValue(c) : totalAlterValue(c)) -
                ownTie * covariateValue(ego);
        }
        else
        {
            IncidentTieIterator iter = linward ? rNetwork.inTies(c) : rNetwork.outTies(c);
            for (; iter.valid(); iter.next())
            {
                sum += iter.actor() == ego ? 0 : covariateValue(iter.actor());
            }
        }
        // The divisor leaves the ego out as well, so in that case the inner average is 4 / 2 = 2,
        // not 4 / 3.
        const int others = (linward ? rNetwork.inDegree(c) : rNetwork.outDegree(c)) - ownTie;
        return innerFigure(sum, others, linnerAverage);
    });
}

double AltersDist2CovariateAverageEffect::calculateChangeContribution(int actor,
    int difference)
{
    return difference * figure(actor, true);
}

double AltersDist2CovariateAverageEffect::egoStatistic(int ego, double* currentValues)
{
    return currentValues[ego] * figure(ego, false);
}

} // namespace korva
