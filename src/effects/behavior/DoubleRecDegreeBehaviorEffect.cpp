/*
 * Counts the ego's mutual first-network neighbours that also have the required second-network tie,
 * and multiplies the count by behaviour. The direction is checked at construction, the network's
 * type at each count. Both the contribution and the statistic go through that count, so either can
 * throw.
 */
#include "effects/behavior/DoubleRecDegreeBehaviorEffect.h"

#include <stdexcept>

#include "network/CommonNeighborIterator.h"
#include "network/IncidentTieIterator.h"
#include "network/OneModeNetwork.h"

namespace korva
{

DoubleRecDegreeBehaviorEffect::DoubleRecDegreeBehaviorEffect(const EffectInfo* pEffectInfo,
    int secondDirection) :
    TwoNetworkDependentBehaviorEffect(pEffectInfo),
    lsecondDirection(secondDirection)
{
    if (secondDirection < 0 || secondDirection > 2)
    {
        throw std::runtime_error(
            "DoubleRecDegreeBehaviorEffect: secondDirection must be 0, 1, or 2");
    }
}

int DoubleRecDegreeBehaviorEffect::calculateDoubleRecDegree(int ego) const
{
    // The network is bound only by initialize, so its mode is checked here.
    const OneModeNetwork* pFirst = dynamic_cast<const OneModeNetwork*>(pFirstNetwork());
    if (!pFirst)
    {
        throw std::runtime_error(
            "One-mode first network expected in DoubleRecDegreeBehaviorEffect");
    }
    int count = 0;
    // Walking the out-ties and in-ties together yields just the actors present in both, which are
    // the reciprocated ones. If the ego sends to 2, 4, 7 and receives from 4, 7, 9, only 4 and 7
    // go on to the second-network test.
    for (CommonNeighborIterator iter(pFirst->outTies(ego), pFirst->inTies(ego)); iter.valid();
         iter.next())
    {
        if (secondTie(ego, iter.actor(), lsecondDirection))
        {
            count++;
        }
    }
    return count;
}

double DoubleRecDegreeBehaviorEffect::calculateChangeContribution(int actor, int difference)
{
    return difference * calculateDoubleRecDegree(actor);
}

double DoubleRecDegreeBehaviorEffect::egoStatistic(int ego, double* currentValues)
{
    return calculateDoubleRecDegree(ego) * currentValues[ego];
}

} // namespace korva
