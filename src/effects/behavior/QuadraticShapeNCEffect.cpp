/*
 * Squares behaviour on its raw scale: the contribution reads the integer values directly, while
 * the statistics add overallCenterMean back to centred ones.
 */
#include "effects/behavior/QuadraticShapeNCEffect.h"

#include "effects/behavior/QuadraticShapeEffect.h"

namespace korva
{

QuadraticShapeNCEffect::QuadraticShapeNCEffect(const EffectInfo* pEffectInfo) :
    BehaviorEffect(pEffectInfo)
{
}

double QuadraticShapeNCEffect::calculateChangeContribution(int actor, int difference)
{
    // Exact in integers; formed wide so that large values cannot overflow.
    const long long d = difference;
    // Value 3 and step -1 give -1 * (-1 + 6) = -5, which is 4 - 9.
    return static_cast<double>(d * (d + 2 * static_cast<long long>(value(actor))));
}

double QuadraticShapeNCEffect::egoStatistic(int ego, double* currentValues)
{
    const double raw = currentValues[ego] + overallCenterMean();
    return raw * raw;
}

double QuadraticShapeNCEffect::endowmentStatistic(const int* difference,
    double* currentValues)
{
    checkStatisticArguments(currentValues, difference, true);
    // The offset makes the shared sum square raw values, as egoStatistic does.
    return squaredDecreaseSum(n(), difference, currentValues, overallCenterMean());
}

} // namespace korva
