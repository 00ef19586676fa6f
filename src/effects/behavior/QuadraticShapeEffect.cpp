/*
 * Gives behaviour a squared term on the centred scale, and supplies the sum over falling actors
 * that the raw-scale shape reuses with an offset.
 */
#include "effects/behavior/QuadraticShapeEffect.h"

namespace korva
{

QuadraticShapeEffect::QuadraticShapeEffect(const EffectInfo* pEffectInfo) :
    BehaviorEffect(pEffectInfo)
{
}

double QuadraticShapeEffect::calculateChangeContribution(int actor, int difference)
{
    // This is (x + d)^2 - x^2: x = 1.5 and d = -1 give -2.
    return (2 * centeredValue(actor) + difference) * difference;
}

double QuadraticShapeEffect::egoStatistic(int ego, double* currentValues)
{
    return currentValues[ego] * currentValues[ego];
}

double QuadraticShapeEffect::endowmentStatistic(const int* difference, double* currentValues)
{
    checkStatisticArguments(currentValues, difference, true);
    return squaredDecreaseSum(n(), difference, currentValues, 0);
}

double squaredDecreaseSum(int n, const int* difference, const double* currentValues,
    double offset)
{
    double sum = 0;
    for (int i = 0; i < n; i++)
    {
        if (difference[i] > 0)
        {
            const double end = currentValues[i] + offset;
            const double start = end + difference[i];
            // An end value of 1 with difference 2 started at 3 and adds 1 - 9 = -8.
            sum += end * end - start * start;
        }
    }
    return sum;
}

} // namespace korva
