#include "effects/behavior/ConstantEffect.h"

#include <cmath>

namespace korva
{

ConstantEffect::ConstantEffect(const EffectInfo* pEffectInfo) :
    BehaviorEffect(pEffectInfo)
{
}

void ConstantEffect::initialize(const Data* pData, State* pState, int period, Cache* pCache)
{
    // The start values the statistic compares with are bound by the
    // interface; nothing else is needed.
    BehaviorEffect::initialize(pData, pState, period, pCache);
}

double ConstantEffect::calculateChangeContribution(int, int difference)
{
    return difference != 0 ? -1 : 0;
}

double ConstantEffect::egoStatistic(int ego, double* currentValues)
{
    return -std::fabs(currentValues[ego] + overallCenterMean() - initialValue(ego));
}

} // namespace korva
