/*
 * Flags egos that send no ties; the inherited statistic is therefore the ego's value for them and
 * 0 for others.
 */
#include "effects/continuous/IsolateOutContinuousEffect.h"

#include "network/Network.h"

namespace korva
{

IsolateOutContinuousEffect::IsolateOutContinuousEffect(const EffectInfo* pEffectInfo) :
    NetworkDependentContinuousEffect(pEffectInfo)
{
}

double IsolateOutContinuousEffect::calculateChangeContribution(int ego)
{
    return pNetwork()->outDegree(ego) == 0 ? 1 : 0;
}

} // namespace korva
