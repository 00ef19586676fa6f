/*
 * Ties the ego's value to the spread of values among its out-neighbours. One helper walks the ties
 * once, and the lambda passed to it picks the values: centred current ones for a change, the
 * caller's array for the statistics. Each public method tests the out-degree first, because the
 * helper divides by it.
 */
#include "effects/behavior/VarianceAlterEffect.h"

namespace korva
{

namespace
{

// The variance of value(j) over the out-neighbours j of the ego, of whom
// there are degree (at least one).
template<class Value>
double alterVariance(const Network& rNetwork, int ego, int degree, Value value)
{
    double sum = 0;
    double squares = 0;
    for (IncidentTieIterator iter = rNetwork.outTies(ego); iter.valid(); iter.next())
    {
        const double x = value(iter.actor());
        sum += x;
        squares += x * x;
    }
    // Mean of the squares less the square of the mean: values 1 and 3 give 10 / 2 - 4 = 1.
    const double mean = sum / degree;
    return squares / degree - mean * mean;
}

} // namespace

VarianceAlterEffect::VarianceAlterEffect(const EffectInfo* pEffectInfo) :
    NetworkDependentBehaviorEffect(pEffectInfo)
{
}

double VarianceAlterEffect::calculateChangeContribution(int actor, int difference)
{
    const int degree = pNetwork()->outDegree(actor);
    if (degree == 0)
    {
        return 0;
    }
    // The bracket does not depend on the actor's own value, so a step of any size just multiplies
    // it.
    return difference *
        (alterVariance(*pNetwork(), actor, degree, [this](int j) { return centeredValue(j); }) -
            variance());
}

double VarianceAlterEffect::egoStatistic(int ego, double* currentValues)
{
    const int degree = pNetwork()->outDegree(ego);
    if (degree == 0)
    {
        return 0;
    }
    return currentValues[ego] *
        (alterVariance(*pNetwork(), ego, degree, [currentValues](int j) {
            return currentValues[j];
        }) - variance());
}

double VarianceAlterEffect::egoEndowmentStatistic(int ego, const int* difference,
    double* currentValues)
{
    const int degree = pNetwork()->outDegree(ego);
    if (difference[ego] <= 0 || degree == 0)
    {
        return 0;
    }
    // The statistic at the end less the statistic at the start.
    const double end = alterVariance(*pNetwork(), ego, degree,
        [currentValues](int j) { return currentValues[j]; });
    // The difference is start less end, so adding it to the current value restores the starting
    // one.
    const double start = alterVariance(*pNetwork(), ego, degree,
        [currentValues, difference](int j) { return currentValues[j] + difference[j]; });
    // The starting value exceeds the final one by difference[ego], so the two variance() parts of
    // the statistics reduce to this first term.
    return variance() * difference[ego] + end * currentValues[ego] -
        (currentValues[ego] + difference[ego]) * start;
}

} // namespace korva
