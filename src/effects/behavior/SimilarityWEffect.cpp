/*
 * A single template walks the out-ties and applies weights, averaging and popularity, and the two
 * public methods differ only in the filter and the term they hand it. The contribution admits
 * every neighbour and works on the current integer values; the statistic admits those not missing
 * and uses the values passed in.
 */
#include "effects/behavior/SimilarityWEffect.h"

#include <cmath>
#include <cstdlib>

#include "model/EffectInfo.h"

namespace korva
{

SimilarityWEffect::SimilarityWEffect(const EffectInfo* pEffectInfo, bool average,
    bool alterPopularity, bool egoPopularity) :
    DyadicCovariateAndNetworkBehaviorEffect(pEffectInfo),
    laverage(average),
    lalterPopularity(alterPopularity),
    legoPopularity(egoPopularity),
    lweightedAverage(pEffectInfo->internalEffectParameter() >= 1.99)
{
}

template<class Include, class Term>
double SimilarityWEffect::weightedSum(int ego, Include include, Term term) const
{
    const Network& rNetwork = *pNetwork();
    double sum = 0;
    double divisor = 0;
    int weighted = 0;
    for (IncidentTieIterator iter = rNetwork.outTies(ego); iter.valid(); iter.next())
    {
        const int j = iter.actor();
        if (!include(j))
        {
            continue;
        }
        const double w = dycoValue(ego, j);
        const double s = term(j) * w;
        sum += lalterPopularity ? s * rNetwork.inDegree(j) : s;
        // Terms 0.5 and -0.25 with weights 2 and 1 sum to 0.75: the weighted average divides by 3
        // and gives 0.25, the plain one by 2 and gives 0.375. A neighbour of weight 0 still adds 1
        // to the plain divisor.
        divisor += lweightedAverage ? w : 1;
        weighted += w != 0 ? 1 : 0;
    }
    // Centred weights can sum to 0: the sum is then left undivided rather
    // than made infinite.
    if (laverage && weighted > 0 && std::fabs(divisor) > 1e-6)
    {
        sum /= divisor;
    }
    return legoPopularity ? sum * rNetwork.inDegree(ego) : sum;
}

double SimilarityWEffect::calculateChangeContribution(int actor, int difference)
{
    if (pNetwork()->outDegree(actor) == 0)
    {
        return 0;
    }
    const int v = value(actor);
    return weightedSum(actor, [](int) { return true; },
        [this, v, difference](int j) {
            // Here w is the neighbour's value, not the dyadic weight. The term is the old distance
            // less the new: from 2 towards 4 a step of 1 gives 2 - 1 = 1, positive because the ego
            // came nearer.
            const int w = value(j);
            return (std::abs(w - v) - std::abs(v + difference - w)) / range();
        });
}

double SimilarityWEffect::egoStatistic(int ego, double* currentValues)
{
    if (pNetwork()->outDegree(ego) == 0)
    {
        return 0;
    }
    return weightedSum(ego, [this](int j) { return !missingInPeriod(j); },
        [this, ego, currentValues](int j) {
            return similarity(currentValues[ego], currentValues[j]);
        });
}

} // namespace korva
