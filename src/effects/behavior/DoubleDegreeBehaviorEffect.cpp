/*
 * Counts an ego's first-network neighbours that are also tied to it in the second network, and
 * multiplies that count by behaviour. The contribution and the statistic share one count, which
 * reads ties only, so it stays the same while the ego's behaviour moves.
 */
#include "effects/behavior/DoubleDegreeBehaviorEffect.h"

#include <stdexcept>

#include "model/EffectInfo.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"

namespace korva
{

DoubleDegreeBehaviorEffect::DoubleDegreeBehaviorEffect(const EffectInfo* pEffectInfo,
    bool firstForward, int secondDirection) :
    TwoNetworkDependentBehaviorEffect(pEffectInfo),
    lfirstForward(firstForward),
    lsecondDirection(secondDirection),
    lsubtract(pEffectInfo->internalEffectParameter() >= 2)
{
    if (secondDirection < 0 || secondDirection > 2)
    {
        throw std::runtime_error(
            "DoubleDegreeBehaviorEffect: secondDirection must be 0, 1, or 2");
    }
}

int DoubleDegreeBehaviorEffect::calculateDoubleDegree(int ego) const
{
    const Network* pFirst = pFirstNetwork();
    int count = 0;
    int neighbors = 0;
    for (IncidentTieIterator iter = lfirstForward ? pFirst->outTies(ego) : pFirst->inTies(ego);
         iter.valid(); iter.next())
    {
        neighbors++;
        if (secondTie(ego, iter.actor(), lsecondDirection))
        {
            count++;
        }
    }
    // With 5 neighbours of which 3 have the second tie, the result is 3, or 3 - 5 = -2 when
    // subtracting. The subtracted form is therefore never positive, and an ego without neighbours
    // gets 0 in both.
    return lsubtract ? count - neighbors : count;
}

double DoubleDegreeBehaviorEffect::calculateChangeContribution(int actor, int difference)
{
    return difference * calculateDoubleDegree(actor);
}

double DoubleDegreeBehaviorEffect::egoStatistic(int ego, double* currentValues)
{
    return calculateDoubleDegree(ego) * currentValues[ego];
}

} // namespace korva
