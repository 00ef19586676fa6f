#include "effects/behavior/ThresholdShapeEffect.h"

#include <climits>
#include <cmath>
#include <stdexcept>

#include "model/EffectInfo.h"

namespace korva
{

namespace
{

// A threshold beyond the range of int acts as the nearest end of it on real
// values; converting the double itself would overflow.
int roundedThreshold(double parameter)
{
    if (std::isnan(parameter))
    {
        throw std::invalid_argument("Effect parameter for ThresholdShapeEffect is not a number.");
    }
    const double rounded = std::round(parameter);
    if (rounded >= INT_MAX)
    {
        return INT_MAX;
    }
    if (rounded <= INT_MIN)
    {
        return INT_MIN;
    }
    return static_cast<int>(rounded);
}

} // namespace

ThresholdShapeEffect::ThresholdShapeEffect(const EffectInfo* pEffectInfo) :
    BehaviorEffect(pEffectInfo),
    lthreshold(roundedThreshold(pEffectInfo->internalEffectParameter()))
{
}

double ThresholdShapeEffect::calculateChangeContribution(int actor, int difference)
{
    const long long before = value(actor);
    const long long after = before + difference;
    if (after >= lthreshold && before < lthreshold)
    {
        return 1;
    }
    if (after < lthreshold && before >= lthreshold)
    {
        return -1;
    }
    return 0;
}

double ThresholdShapeEffect::egoStatistic(int ego, double* currentValues)
{
    return reached(ego, currentValues) ? 1 : 0;
}

double ThresholdShapeEffect::egoEndowmentStatistic(int ego, const int* difference,
    double* currentValues)
{
    return reached(ego, currentValues) && difference[ego] > 0 ? 1 : 0;
}

bool ThresholdShapeEffect::reached(int ego, const double* currentValues) const
{
    // The centred value plus the mean is the raw value up to rounding error.
    return std::round(overallCenterMean() + currentValues[ego]) >= lthreshold;
}

} // namespace korva
