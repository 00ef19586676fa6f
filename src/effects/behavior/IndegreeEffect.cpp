/*
 * Multiplies behaviour, or a change in it, by the actor's in-degree in the bound network.
 */
#include "effects/behavior/IndegreeEffect.h"

namespace korva
{

IndegreeEffect::IndegreeEffect(const EffectInfo* pEffectInfo) :
    NetworkDependentBehaviorEffect(pEffectInfo)
{
}

double IndegreeEffect::calculateChangeContribution(int actor, int difference)
{
    return difference * pNetwork()->inDegree(actor);
}

double IndegreeEffect::egoStatistic(int ego, double* currentValues)
{
    return pNetwork()->inDegree(ego) * currentValues[ego];
}

double IndegreeEffect::egoEndowmentStatistic(int ego, const int* difference, double*)
{
    // Only a decrease counts, as a negative amount: a drop of 2 with in-degree 3 gives -6.
    return difference[ego] > 0 ? -difference[ego] * pNetwork()->inDegree(ego) : 0.0;
}

} // namespace korva
