/*
 * Contributes the same amount for every ego, so the statistic is simply the ego's own value.
 */
#include "effects/continuous/InterceptEffect.h"

namespace korva
{

InterceptEffect::InterceptEffect(const EffectInfo* pEffectInfo) :
    ContinuousEffect(pEffectInfo)
{
}

double InterceptEffect::calculateChangeContribution(int)
{
    return 1;
}

double InterceptEffect::egoStatistic(int ego, double* values)
{
    return values[ego];
}

} // namespace korva
