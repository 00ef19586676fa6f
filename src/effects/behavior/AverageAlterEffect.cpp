/*
 * Multiplies the ego's behaviour by the summed behaviour of its out-neighbours, with an optional
 * weight for each. The contribution holds the neighbours' sum fixed and is linear in the
 * difference. The three methods return 0 for an ego without out-ties, which also keeps the
 * averaging from dividing by zero.
 */
#include "effects/behavior/AverageAlterEffect.h"

namespace korva
{

AverageAlterEffect::AverageAlterEffect(const EffectInfo* pEffectInfo, bool average,
    bool alterPopularity) :
    AverageAlterEffect(pEffectInfo, average, alterPopularity, false)
{
}

AverageAlterEffect::AverageAlterEffect(const EffectInfo* pEffectInfo, bool average,
    bool alterPopularity, bool useSecondState) :
    NetworkDependentBehaviorEffect(pEffectInfo, useSecondState),
    laverage(average),
    lalterPopularity(alterPopularity)
{
}

double AverageAlterEffect::calculateChangeContribution(int actor, int difference)
{
    const Network& rNetwork = *pNetwork();
    const int degree = rNetwork.outDegree(actor);
    if (degree == 0)
    {
        return 0;
    }
    // The preprocessed total carries no in-degree weights, so the popularity variant has to visit
    // the neighbours. Values 1 and -2 with in-degrees 3 and 1 sum to 3 - 2 = 1.
    double sum = lalterPopularity
        ? sumOverOutNeighbors(actor,
              [&](int j) { return rNetwork.inDegree(j) * centeredValue(j); })
        : totalAlterValue(actor);
    double contribution = difference * sum;
    // The average divides by the number of neighbours, not by the sum of their weights, so that
    // sum of 1 becomes 0.5.
    return laverage ? contribution / degree : contribution;
}

double AverageAlterEffect::egoStatistic(int ego, double* currentValues)
{
    const Network& rNetwork = *pNetwork();
    const int degree = rNetwork.outDegree(ego);
    if (degree == 0)
    {
        return 0;
    }
    double sum = sumOverOutNeighbors(ego, [&](int j) {
        return lalterPopularity ? rNetwork.inDegree(j) * currentValues[j] : currentValues[j];
    });
    double statistic = currentValues[ego] * sum;
    return laverage ? statistic / degree : statistic;
}

double AverageAlterEffect::egoEndowmentStatistic(int ego, const int* difference,
    double* currentValues)
{
    // The popularity weights do not enter the endowment statistic.
    const int degree = pNetwork()->outDegree(ego);
    if (difference[ego] <= 0 || degree == 0)
    {
        return 0;
    }
    double statistic = alterProductChange(ego, difference, currentValues, false);
    return laverage ? statistic / degree : statistic;
}

} // namespace korva
