/*
 * Measures whether the ego sends more ties than it receives, on a scale from -1 (only receives) to
 * 1 (only sends).
 */
#include "effects/continuous/OutIndegreeBalanceContinuousEffect.h"

#include "network/Network.h"

namespace korva
{

OutIndegreeBalanceContinuousEffect::OutIndegreeBalanceContinuousEffect(
    const EffectInfo* pEffectInfo) :
    NetworkDependentContinuousEffect(pEffectInfo)
{
}

double OutIndegreeBalanceContinuousEffect::calculateChangeContribution(int ego)
{
    const int out = pNetwork()->outDegree(ego);
    const int in = pNetwork()->inDegree(ego);
    if (out + in <= 0)
    {
        return 0;
    }
    // The cast prevents integer division: 3 out and 1 in give 0.5, not 0.
    return static_cast<double>(out - in) / (out + in);
}

} // namespace korva
