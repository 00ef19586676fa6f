/*
 * Weighs everyone's behaviour by in-degree and multiplies the resulting group figure by the ego's
 * own behaviour. The statistics take the figure from the values passed in, while the contribution
 * sums over the current state. Each call loops over all receivers of the network, so nothing is
 * cached between calls.
 */
#include "effects/behavior/IndegreeWeightedAverageGroupEffect.h"

#include "model/EffectInfo.h"

namespace korva
{

// The reference is initialized from lcentered, so lcentered must stay declared before it in the
// class.
IndegreeWeightedAverageGroupEffect::IndegreeWeightedAverageGroupEffect(
    const EffectInfo* pEffectInfo, bool average) :
    NetworkDependentBehaviorEffect(pEffectInfo),
    lcentered(pEffectInfo->internalEffectParameter() <= 0.5),
    lreference(lcentered ? 0 : pEffectInfo->internalEffectParameter()),
    laverage(average)
{
}

double IndegreeWeightedAverageGroupEffect::figure(const double* currentValues) const
{
    const Network& rNetwork = *pNetwork();
    double sum = 0;
    double weights = 0;
    for (int k = 0; k < rNetwork.m(); k++)
    {
        sum += rNetwork.inDegree(k) * currentValues[k];
        weights += rNetwork.inDegree(k);
    }
    // Without ties there is nothing to average: the figure stays 0.
    if (laverage && weights > 0)
    {
        sum /= weights;
    }
    // Adding the mean turns a centred average back to the original scale before the reference is
    // taken off: average 0.4, mean 3 and parameter 2.5 give 0.9.
    return lcentered ? sum : sum + overallCenterMean() - lreference;
}

double IndegreeWeightedAverageGroupEffect::calculateChangeContribution(int actor,
    int difference)
{
    const Network& rNetwork = *pNetwork();
    double sum = 0;
    double weights = 0;
    for (int k = 0; k < rNetwork.m(); k++)
    {
        sum += rNetwork.inDegree(k) * centeredValue(k);
        weights += rNetwork.inDegree(k);
    }
    // An actor index at or past the number of receivers has no in-degree to look up, so it counts
    // as 0.
    const int own = actor < rNetwork.m() ? rNetwork.inDegree(actor) : 0;
    double e = own * centeredValue(actor) + difference + sum;
    if (laverage)
    {
        // Without ties there is nothing to average, as in the statistic.
        e = own + weights > 0 ? e / (own + weights) : 0;
    }
    return lcentered ? difference * e : difference * (e + overallCenterMean() - lreference);
}

double IndegreeWeightedAverageGroupEffect::egoStatistic(int ego, double* currentValues)
{
    return figure(currentValues) * currentValues[ego];
}

double IndegreeWeightedAverageGroupEffect::egoEndowmentStatistic(int ego,
    const int* difference, double* currentValues)
{
    if (difference[ego] <= 0)
    {
        return 0;
    }
    // The figure is taken once at the given values; only the ego's own drop is applied to it.
    return -difference[ego] * figure(currentValues);
}

} // namespace korva
