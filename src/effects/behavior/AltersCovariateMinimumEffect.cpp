/*
 * Scales the ego's behaviour by the smallest covariate among its out-neighbours, which all three
 * methods take from minimumAlterValue.
 */
#include "effects/behavior/AltersCovariateMinimumEffect.h"

namespace korva
{

AltersCovariateMinimumEffect::AltersCovariateMinimumEffect(const EffectInfo* pEffectInfo) :
    CovariateAndNetworkBehaviorEffect(pEffectInfo)
{
}

double AltersCovariateMinimumEffect::calculateChangeContribution(int actor, int difference)
{
    // The contribution is linear in the difference: a minimum of 1.5 and a difference of 2 give 3.
    return difference * minimumAlterValue(actor);
}

double AltersCovariateMinimumEffect::egoStatistic(int ego, double* currentValues)
{
    return currentValues[ego] * minimumAlterValue(ego);
}

double AltersCovariateMinimumEffect::egoEndowmentStatistic(int ego, const int* difference,
    double*)
{
    return decreaseEndowment(ego, difference, minimumAlterValue(ego));
}

} // namespace korva
