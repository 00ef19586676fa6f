/*
 * Leaves the drift untouched and measures only the squared distance between the ego's value and
 * the attribute.
 */
#include "effects/continuous/WienerEffect.h"

namespace korva
{

WienerEffect::WienerEffect(const EffectInfo* pEffectInfo) :
    CovariateDependentContinuousEffect(pEffectInfo)
{
}

double WienerEffect::calculateChangeContribution(int)
{
    return 0;
}

double WienerEffect::egoStatistic(int ego, double* values)
{
    if (missingCovariateEitherEnd(ego, period()))
    {
        return 0;
    }
    // A value of 5 against an attribute of 3 gives 4.
    const double move = values[ego] - covariateValue(ego);
    return move * move;
}

} // namespace korva
