/*
 * Scans the ego's out-alters for the extreme centred value, with one flag choosing the direction;
 * alters' values are read, so the base is told to check the receivers too.
 */
#include "effects/continuous/MaxAlterContinuousEffect.h"

#include "network/IncidentTieIterator.h"
#include "network/Network.h"

namespace korva
{

MaxAlterContinuousEffect::MaxAlterContinuousEffect(const EffectInfo* pEffectInfo, bool minimum) :
    NetworkDependentContinuousEffect(pEffectInfo, true),
    lminimum(minimum)
{
}

double MaxAlterContinuousEffect::calculateChangeContribution(int ego)
{
    // Without this return an ego with no alters would yield the starting bound of the scan.
    if (pNetwork()->outDegree(ego) <= 0)
    {
        return 0;
    }
    // The start of the running extreme, which an alter must pass to count.
    double extreme = lminimum ? 100000000 : -100000000;
    for (IncidentTieIterator iter = pNetwork()->outTies(ego); iter.valid(); iter.next())
    {
        const double value = centeredValue(iter.actor());
        if (lminimum ? value < extreme : value > extreme)
        {
            extreme = value;
        }
    }
    return extreme;
}

} // namespace korva
