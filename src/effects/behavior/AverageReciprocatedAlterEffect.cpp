/*
 * Multiplies the ego's value by the total or average value of the actors it has mutual ties with.
 * The contribution covers every reciprocated tie and divides by the reciprocal degree, while the
 * statistic takes its sum and divisor from sumOverPresent. Both return 0 when their divisor would
 * be 0.
 */
#include "effects/behavior/AverageReciprocatedAlterEffect.h"

#include "network/CommonNeighborIterator.h"
#include "network/OneModeNetwork.h"

namespace korva
{

namespace
{

const char CLASS_NAME[] = "AverageReciprocatedAlterEffect";

} // namespace

AverageReciprocatedAlterEffect::AverageReciprocatedAlterEffect(const EffectInfo* pEffectInfo,
    bool average) :
    NetworkDependentBehaviorEffect(pEffectInfo),
    laverage(average)
{
}

double AverageReciprocatedAlterEffect::calculateChangeContribution(int actor, int difference)
{
    // The local pointer hides the inherited pNetwork() in this method; reciprocated ties are asked
    // of the one-mode type.
    const OneModeNetwork* pNetwork = pOneModeNetwork(CLASS_NAME);
    const int degree = pNetwork->reciprocalDegree(actor);
    if (degree == 0)
    {
        return 0;
    }
    double sum = 0;
    for (CommonNeighborIterator iter = pNetwork->reciprocatedTies(actor); iter.valid();
         iter.next())
    {
        sum += centeredValue(iter.actor());
    }
    double contribution = difference * sum;
    // Partners at 1 and 2 with a difference of -1 give -3, or -1.5 as an average.
    return laverage ? contribution / degree : contribution;
}

double AverageReciprocatedAlterEffect::egoStatistic(int ego, double* currentValues)
{
    const OneModeNetwork* pNetwork = pOneModeNetwork(CLASS_NAME);
    int count = 0;
    const double sum = sumOverPresent(pNetwork->reciprocatedTies(ego),
        [currentValues](int j) { return currentValues[j]; }, count);
    if (count == 0)
    {
        return 0;
    }
    double statistic = sum * currentValues[ego];
    return laverage ? statistic / count : statistic;
}

} // namespace korva
