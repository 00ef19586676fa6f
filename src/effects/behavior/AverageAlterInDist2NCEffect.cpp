/*
 * Works on raw values, although the inputs come centred: both methods add overallCenterMean() back
 * before multiplying. They hand figure a lambda for the inner sum over j's in-neighbours, and
 * figure does the dividing and the outer sum. The lambda must leave the ego out itself, since
 * figure takes it out of the divisor only.
 */
#include "effects/behavior/AverageAlterInDist2NCEffect.h"

namespace korva
{

AverageAlterInDist2NCEffect::AverageAlterInDist2NCEffect(const EffectInfo* pEffectInfo,
    bool average, bool divide) :
    NetworkDependentBehaviorEffect(pEffectInfo),
    laverage(average),
    ldivide(divide)
{
}

template<class Inner>
double AverageAlterInDist2NCEffect::figure(int ego, Inner inner) const
{
    const Network& rNetwork = *pNetwork();
    const int degree = rNetwork.outDegree(ego);
    if (degree == 0)
    {
        return 0;
    }
    double sum = 0;
    for (IncidentTieIterator iter = rNetwork.outTies(ego); iter.valid(); iter.next())
    {
        const int j = iter.actor();
        const int others = rNetwork.inDegree(j) - 1;
        const double c = inner(j);
        sum += ldivide && others > 0 ? c / others : c;
    }
    return laverage ? sum / degree : sum;
}

double AverageAlterInDist2NCEffect::calculateChangeContribution(int actor, int difference)
{
    const double mean = overallCenterMean();
    // With mean 2.5, the ego at 4 and one other in-neighbour at 3, the centred total is 2; 2 * 2.5
    // + 2 - 4 = 3, the other's raw value.
    return difference * figure(actor, [this, actor, mean](int j) {
        // The raw values of j's in-neighbours, the ego's own taken out.
        return pNetwork()->inDegree(j) * mean + totalInAlterValue(j) - value(actor);
    });
}

double AverageAlterInDist2NCEffect::egoStatistic(int ego, double* currentValues)
{
    const double mean = overallCenterMean();
    return (currentValues[ego] + mean) * figure(ego, [this, ego, currentValues, mean](int j) {
        double sum = 0;
        for (IncidentTieIterator iter = pNetwork()->inTies(j); iter.valid(); iter.next())
        {
            // The mean is added for each in-neighbour kept, so the ego's place adds neither value
            // nor mean.
            sum += iter.actor() == ego ? 0 : currentValues[iter.actor()] + mean;
        }
        return sum;
    });
}

} // namespace korva
