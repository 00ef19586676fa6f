/*
 * Gives behaviour a linear term, in which a step contributes its own size whatever the current
 * value.
 */
#include "effects/behavior/LinearShapeEffect.h"

namespace korva
{

LinearShapeEffect::LinearShapeEffect(const EffectInfo* pEffectInfo) :
    BehaviorEffect(pEffectInfo)
{
}

double LinearShapeEffect::calculateChangeContribution(int, int difference)
{
    return difference;
}

double LinearShapeEffect::egoStatistic(int ego, double* currentValues)
{
    return currentValues[ego];
}

double LinearShapeEffect::egoEndowmentStatistic(int ego, const int* difference, double*)
{
    // A positive difference is a fall: 2 gives -2, a rise gives 0.
    return difference[ego] > 0 ? -difference[ego] : 0;
}

} // namespace korva
