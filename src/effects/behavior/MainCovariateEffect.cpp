/*
 * Weights the ego's behaviour, and a step of it, by the ego's own covariate value.
 */
#include "effects/behavior/MainCovariateEffect.h"

namespace korva
{

MainCovariateEffect::MainCovariateEffect(const EffectInfo* pEffectInfo) :
    CovariateDependentBehaviorEffect(pEffectInfo)
{
}

double MainCovariateEffect::calculateChangeContribution(int actor, int difference)
{
    return difference * covariateValue(actor);
}

double MainCovariateEffect::egoStatistic(int ego, double* currentValues)
{
    if (missingCovariateEitherEnd(ego, period()))
    {
        return 0;
    }
    return currentValues[ego] * covariateValue(ego);
}

double MainCovariateEffect::egoEndowmentStatistic(int ego, const int* difference, double*)
{
    // A fall of 2 with covariate value 1.5 gives -3; a rise or an unchanged value gives 0.
    return difference[ego] > 0 ? -difference[ego] * covariateValue(ego) : 0;
}

} // namespace korva
