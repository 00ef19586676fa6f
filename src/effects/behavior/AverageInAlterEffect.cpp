/*
 * Multiplies the ego's value by the total or average value of its in-neighbours. The contribution
 * uses the preprocessed total and divides by the full in-degree. The statistic divides by the
 * count from sumOverPresent, so the two averages differ when some in-neighbours are not present.
 */
#include "effects/behavior/AverageInAlterEffect.h"

namespace korva
{

AverageInAlterEffect::AverageInAlterEffect(const EffectInfo* pEffectInfo, bool average) :
    NetworkDependentBehaviorEffect(pEffectInfo),
    laverage(average)
{
}

double AverageInAlterEffect::calculateChangeContribution(int actor, int difference)
{
    const int degree = pNetwork()->inDegree(actor);
    if (degree == 0)
    {
        return 0;
    }
    double contribution = difference * totalInAlterValue(actor);
    return laverage ? contribution / degree : contribution;
}

double AverageInAlterEffect::egoStatistic(int ego, double* currentValues)
{
    int count = 0;
    const double sum = sumOverPresent(pNetwork()->inTies(ego),
        [currentValues](int h) { return currentValues[h]; }, count);
    // The count can be 0 even when the ego has in-ties, so the in-degree could not stand in for
    // this test.
    if (count == 0)
    {
        return 0;
    }
    double statistic = sum * currentValues[ego];
    // Two present in-neighbours at 1 and 2 with the ego at 2 give 6, or 3 as an average.
    return laverage ? statistic / count : statistic;
}

double AverageInAlterEffect::egoEndowmentStatistic(int ego, const int* difference,
    double* currentValues)
{
    const int degree = pNetwork()->inDegree(ego);
    if (difference[ego] <= 0 || degree == 0)
    {
        return 0;
    }
    double statistic = alterProductChange(ego, difference, currentValues, true);
    return laverage ? statistic / degree : statistic;
}

} // namespace korva
