/*
 * Passes the bound attribute's value on as the drift contribution, and its product with the ego's
 * value as the statistic.
 */
#include "effects/continuous/FeedbackEffect.h"

namespace korva
{

FeedbackEffect::FeedbackEffect(const EffectInfo* pEffectInfo) :
    CovariateDependentContinuousEffect(pEffectInfo)
{
}

double FeedbackEffect::calculateChangeContribution(int ego)
{
    return covariateValue(ego);
}

double FeedbackEffect::egoStatistic(int ego, double* values)
{
    return covariateTimesValue(ego, values);
}

} // namespace korva
