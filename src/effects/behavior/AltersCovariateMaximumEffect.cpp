/*
 * Scales the ego's behaviour by the largest covariate among its out-neighbours, which all three
 * methods take from maximumAlterValue.
 */
#include "effects/behavior/AltersCovariateMaximumEffect.h"

namespace korva
{

AltersCovariateMaximumEffect::AltersCovariateMaximumEffect(const EffectInfo* pEffectInfo) :
    CovariateAndNetworkBehaviorEffect(pEffectInfo)
{
}

double AltersCovariateMaximumEffect::calculateChangeContribution(int actor, int difference)
{
    // The maximum is held fixed while the behaviour moves: 3 with a difference of -2 gives -6.
    return difference * maximumAlterValue(actor);
}

double AltersCovariateMaximumEffect::egoStatistic(int ego, double* currentValues)
{
    return currentValues[ego] * maximumAlterValue(ego);
}

double AltersCovariateMaximumEffect::egoEndowmentStatistic(int ego, const int* difference,
    double*)
{
    return decreaseEndowment(ego, difference, maximumAlterValue(ego));
}

} // namespace korva
