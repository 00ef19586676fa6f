/*
 * Scales the ego's value, and a step of it, by the number of ties the ego sends, so an actor
 * without out-ties scores 0.
 */
#include "effects/behavior/OutdegreeEffect.h"

namespace korva
{

OutdegreeEffect::OutdegreeEffect(const EffectInfo* pEffectInfo) :
    NetworkDependentBehaviorEffect(pEffectInfo)
{
}

double OutdegreeEffect::calculateChangeContribution(int actor, int difference)
{
    return difference * pNetwork()->outDegree(actor);
}

double OutdegreeEffect::egoStatistic(int ego, double* currentValues)
{
    return pNetwork()->outDegree(ego) * currentValues[ego];
}

double OutdegreeEffect::egoEndowmentStatistic(int ego, const int* difference, double*)
{
    // A fall of 2 with out-degree 3 gives -6.
    return difference[ego] > 0 ? -difference[ego] * pNetwork()->outDegree(ego) : 0.0;
}

} // namespace korva
