/*
 * Multiplies the ego's behaviour by that of its out-neighbours, both centred on a mean taken over
 * all n() actors at each call. The cost of a call therefore grows with the number of actors, not
 * just with the ego's degree. An ego without out-ties gets 0 before the mean is worked out.
 */
#include "effects/behavior/AverageAlterCcEffect.h"

namespace korva
{

AverageAlterCcEffect::AverageAlterCcEffect(const EffectInfo* pEffectInfo, bool average) :
    AverageAlterCcEffect(pEffectInfo, average, false)
{
}

AverageAlterCcEffect::AverageAlterCcEffect(const EffectInfo* pEffectInfo, bool average,
    bool useSecondState) :
    NetworkDependentBehaviorEffect(pEffectInfo, useSecondState),
    laverage(average)
{
}

double AverageAlterCcEffect::calculateChangeContribution(int actor, int difference)
{
    const int degree = pNetwork()->outDegree(actor);
    if (degree == 0)
    {
        return 0;
    }
    const int count = n();
    double currentMean = 0;
    for (int i = 0; i < count; i++)
    {
        currentMean += value(i);
    }
    currentMean /= count;
    // The alters' values re-centred from the observed to the current mean;
    // the mean itself is held where it is.
    double contribution =
        difference * (totalAlterValue(actor) + (overallCenterMean() - currentMean) * degree);
    // With observed mean 3, current mean 4 and alters at 5 and 6, the centred total 5 plus (3 - 4)
    // * 2 gives 3, which is 1 + 2.
    return laverage ? contribution / degree : contribution;
}

double AverageAlterCcEffect::egoStatistic(int ego, double* currentValues)
{
    const int degree = pNetwork()->outDegree(ego);
    if (degree == 0)
    {
        return 0;
    }
    const int count = n();
    double mean = 0;
    for (int i = 0; i < count; i++)
    {
        mean += currentValues[i];
    }
    mean /= count;
    double sum = sumOverOutNeighbors(ego, [&](int j) { return currentValues[j]; });
    // A constant added to all of currentValues cancels out here, so the centre they arrive with
    // does not matter.
    double statistic = (currentValues[ego] - mean) * (sum - mean * degree);
    return laverage ? statistic / degree : statistic;
}

} // namespace korva
