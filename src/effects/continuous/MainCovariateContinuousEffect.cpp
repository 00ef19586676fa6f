/*
 * Uses the attribute's value as the drift contribution and leaves the treatment of missing values
 * in the statistic to the base class's product.
 */
#include "effects/continuous/MainCovariateContinuousEffect.h"

namespace korva
{

MainCovariateContinuousEffect::MainCovariateContinuousEffect(const EffectInfo* pEffectInfo) :
    CovariateDependentContinuousEffect(pEffectInfo)
{
}

double MainCovariateContinuousEffect::calculateChangeContribution(int ego)
{
    return covariateValue(ego);
}

double MainCovariateContinuousEffect::egoStatistic(int ego, double* values)
{
    return covariateTimesValue(ego, values);
}

} // namespace korva
