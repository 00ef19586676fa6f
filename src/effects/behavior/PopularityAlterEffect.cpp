/*
 * Weights the ego's value by the ties its out-neighbours receive; contribution and statistic share
 * averageInDegree, so their weights agree.
 */
#include "effects/behavior/PopularityAlterEffect.h"

namespace korva
{

PopularityAlterEffect::PopularityAlterEffect(const EffectInfo* pEffectInfo, bool average) :
    NetworkDependentBehaviorEffect(pEffectInfo),
    laverage(average)
{
}

double PopularityAlterEffect::averageInDegree(int ego) const
{
    const Network& rNetwork = *pNetwork();
    const int degree = rNetwork.outDegree(ego);
    // Keeps the average below from dividing by zero.
    if (degree == 0)
    {
        return 0;
    }
    double sum = sumOverOutNeighbors(ego, [&](int j) { return rNetwork.inDegree(j); });
    // In-degrees 2 and 5 give 3.5 averaged, 7 as a total.
    return laverage ? sum / degree : sum;
}

double PopularityAlterEffect::calculateChangeContribution(int actor, int difference)
{
    return difference * averageInDegree(actor);
}

double PopularityAlterEffect::egoStatistic(int ego, double* currentValues)
{
    return averageInDegree(ego) * currentValues[ego];
}

} // namespace korva
