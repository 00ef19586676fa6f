/*
 * Multiplies the ego's centred value by a total or average over all actors, the ego included.
 * Since the ego is part of the group, changing its value moves both factors, and the contribution
 * allows for that. shift() moves the group term to another centre when a parameter sets one.
 */
#include "effects/behavior/AverageGroupEffect.h"

#include "model/EffectInfo.h"

namespace korva
{

// lcenter is set from lobservedCenter, so the header must go on declaring lobservedCenter first:
// members are initialised in declaration order.
AverageGroupEffect::AverageGroupEffect(const EffectInfo* pEffectInfo, bool average) :
    BehaviorEffect(pEffectInfo),
    lobservedCenter(pEffectInfo->internalEffectParameter() <= 0.5),
    lcenter(lobservedCenter ? 0 : pEffectInfo->internalEffectParameter()),
    laverage(average)
{
}

void AverageGroupEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    // The group term reads only what the interface binds.
    BehaviorEffect::initialize(pData, pState, period, pCache);
}

double AverageGroupEffect::calculateChangeContribution(int actor, int difference)
{
    // The ego's own value and the group's sum both move by the difference.
    const int count = n();
    double sum = 0;
    for (int i = 0; i < count; i++)
    {
        sum += centeredValue(i);
    }
    // For a total, values -1, 0 and 1 sum to 0. Moving the ego from -1 by 2 gives 2 * (0 - 1 + 2)
    // = 2, matching the product's rise from -1 * 0 to 1 * 2.
    sum += centeredValue(actor) + difference;
    if (laverage)
    {
        sum /= count;
    }
    return difference * (sum + shift());
}

double AverageGroupEffect::egoStatistic(int ego, double* currentValues)
{
    const int count = n();
    double sum = 0;
    for (int i = 0; i < count; i++)
    {
        sum += currentValues[i];
    }
    if (laverage)
    {
        sum /= count;
    }
    return currentValues[ego] * (sum + shift());
}

double AverageGroupEffect::egoEndowmentStatistic(int ego, const int* difference,
    double* currentValues)
{
    return difference[ego] > 0 ? difference[ego] * egoStatistic(ego, currentValues) : 0;
}

double AverageGroupEffect::shift() const
{
    return lobservedCenter ? 0 : overallCenterMean() - lcenter;
}

} // namespace korva
