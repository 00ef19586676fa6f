/*
 * Pulls the ego towards the mean of its out-alters. The contribution uses all alters through their
 * centred values, while the statistic reads the caller's array and leaves out alters with missing
 * data. The flag passed to the base makes initialize insist that receivers are the variable's
 * actors.
 */
#include "effects/continuous/AverageAlterContinuousEffect.h"

#include "network/IncidentTieIterator.h"
#include "network/Network.h"

namespace korva
{

AverageAlterContinuousEffect::AverageAlterContinuousEffect(const EffectInfo* pEffectInfo) :
    NetworkDependentContinuousEffect(pEffectInfo, true)
{
}

double AverageAlterContinuousEffect::calculateChangeContribution(int ego)
{
    const int degree = pNetwork()->outDegree(ego);
    if (degree <= 0)
    {
        return 0;
    }
    double sum = 0;
    for (IncidentTieIterator iter = pNetwork()->outTies(ego); iter.valid(); iter.next())
    {
        sum += centeredValue(iter.actor());
    }
    return sum / degree;
}

double AverageAlterContinuousEffect::egoStatistic(int ego, double* values)
{
    const int start = period();
    double sum = 0;
    int count = 0;
    for (IncidentTieIterator iter = pNetwork()->outTies(ego); iter.valid(); iter.next())
    {
        const int alter = iter.actor();
        if (!missing(start, alter) && !missing(start + 1, alter))
        {
            sum += values[alter];
            count++;
        }
    }
    // Only the alters counted form the divisor: an ego at 3 with usable alters 2 and 4 and one
    // missing gives 3 * 6 / 2 = 9.
    return count == 0 ? 0 : values[ego] * sum / count;
}

} // namespace korva
