/*
 * Squares the ego's distance from the actors' current mean, which each call finds anew by a pass
 * over all n actors.
 */
#include "effects/behavior/QuadraticShapeCcEffect.h"

namespace korva
{

QuadraticShapeCcEffect::QuadraticShapeCcEffect(const EffectInfo* pEffectInfo) :
    BehaviorEffect(pEffectInfo)
{
}

double QuadraticShapeCcEffect::calculateChangeContribution(int actor, int difference)
{
    const int count = n();
    double sum = 0;
    for (int i = 0; i < count; i++)
    {
        sum += value(i);
    }
    const double mean = sum / count;
    // This is (c + d)^2 - c^2 for distance c: value 4, mean 2.5 and d = 1 give 4.
    return (2 * (value(actor) - mean) + difference) * difference;
}

double QuadraticShapeCcEffect::egoStatistic(int ego, double* currentValues)
{
    const int count = n();
    double sum = 0;
    for (int i = 0; i < count; i++)
    {
        sum += currentValues[i];
    }
    const double centered = currentValues[ego] - sum / count;
    return centered * centered;
}

} // namespace korva
