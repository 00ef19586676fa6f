/*
 * Scores an actor's centred value, or a step of it, only while the actor's tie count in one chosen
 * direction is zero.
 */
#include "effects/behavior/IsolateEffect.h"

namespace korva
{

IsolateEffect::IsolateEffect(const EffectInfo* pEffectInfo, bool inIsolate) :
    NetworkDependentBehaviorEffect(pEffectInfo),
    linIsolate(inIsolate)
{
}

bool IsolateEffect::isolated(int i) const
{
    // Only the chosen direction counts: with linIsolate an actor that sends ties but receives none
    // is isolated.
    return (linIsolate ? pNetwork()->inDegree(i) : pNetwork()->outDegree(i)) == 0;
}

double IsolateEffect::calculateChangeContribution(int actor, int difference)
{
    return isolated(actor) ? difference : 0;
}

double IsolateEffect::egoStatistic(int ego, double* currentValues)
{
    return isolated(ego) ? currentValues[ego] : 0;
}

} // namespace korva
