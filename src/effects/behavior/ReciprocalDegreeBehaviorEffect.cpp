/*
 * The statistic is linear in the ego's value, so a step changes it by the step times the
 * reciprocated degree: -1 with 3 reciprocated ties gives -3, and the centring of the values plays
 * no part.
 */
#include "effects/behavior/ReciprocalDegreeBehaviorEffect.h"

#include "network/OneModeNetwork.h"

namespace korva
{

namespace
{

const char CLASS_NAME[] = "ReciprocalDegreeBehaviorEffect";

} // namespace

ReciprocalDegreeBehaviorEffect::ReciprocalDegreeBehaviorEffect(const EffectInfo* pEffectInfo) :
    NetworkDependentBehaviorEffect(pEffectInfo)
{
}

double ReciprocalDegreeBehaviorEffect::calculateChangeContribution(int actor, int difference)
{
    return difference * pOneModeNetwork(CLASS_NAME)->reciprocalDegree(actor);
}

double ReciprocalDegreeBehaviorEffect::egoStatistic(int ego, double* currentValues)
{
    return pOneModeNetwork(CLASS_NAME)->reciprocalDegree(ego) * currentValues[ego];
}

} // namespace korva
