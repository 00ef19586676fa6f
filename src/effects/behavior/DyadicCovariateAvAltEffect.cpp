/*
 * Combines an ego's behaviour with covariate weights, optionally multiplied by its neighbours'
 * behaviour. One summing helper serves the contribution and both statistics; the callers supply
 * the filter for pairs and the value taken from each neighbour. Contributions read the current
 * state, whereas the statistics read the values passed in.
 */
#include "effects/behavior/DyadicCovariateAvAltEffect.h"

#include <cmath>

#include "model/EffectInfo.h"

namespace korva
{

// Weighted averaging needs alter values; without them a parameter of 2 or more has no effect here.
DyadicCovariateAvAltEffect::DyadicCovariateAvAltEffect(const EffectInfo* pEffectInfo,
    bool average, bool alterValues, bool outgoing) :
    DyadicCovariateAndNetworkBehaviorEffect(pEffectInfo),
    laverage(average),
    lalterValues(alterValues),
    lweightedAverage(alterValues && pEffectInfo->internalEffectParameter() >= 2),
    loutgoing(outgoing)
{
}

int DyadicCovariateAvAltEffect::degree(int ego) const
{
    return loutgoing ? pNetwork()->outDegree(ego) : pNetwork()->inDegree(ego);
}

// Both outputs are reset first, so callers can reuse their variables. For weights 0.5 and 0.5 and
// neighbour values 2 and 4 the weighted sum is 3; the divisor is 1 with weighted averaging, giving
// 3, and otherwise 2, giving 1.5.
template<class Include, class U>
void DyadicCovariateAvAltEffect::sums(int ego, Include include, U u, double& rWeighted,
    double& rDivisor) const
{
    rWeighted = 0;
    rDivisor = 0;
    IncidentTieIterator iter = loutgoing ? pNetwork()->outTies(ego) : pNetwork()->inTies(ego);
    for (; iter.valid(); iter.next())
    {
        const int j = iter.actor();
        if (include(j))
        {
            const double w = dycoValue(ego, j);
            rWeighted += u(j) * w;
            rDivisor += lweightedAverage ? w : 1;
        }
    }
}

double DyadicCovariateAvAltEffect::calculateChangeContribution(int actor, int difference)
{
    if (degree(actor) < 1)
    {
        return 0;
    }
    double total = 0;
    double divisor = 0;
    sums(actor, [](int) { return true; },
        [this](int j) { return lalterValues ? centeredValue(j) : 1.0; }, total, divisor);
    if (!laverage)
    {
        return difference * total;
    }
    // Centred weights can cancel out, so a weighted divisor may be near zero or negative even when
    // there are neighbours; the absolute value keeps negative divisors usable.
    return std::fabs(divisor) > 1e-6 ? difference * total / divisor : 0;
}

double DyadicCovariateAvAltEffect::egoStatistic(int ego, double* currentValues)
{
    if (degree(ego) < 1)
    {
        return 0;
    }
    double total = 0;
    double divisor = 0;
    sums(ego, [this, ego](int j) { return !missingDyCo(ego, j); },
        [this, currentValues](int j) { return lalterValues ? currentValues[j] : 1.0; }, total,
        divisor);
    const double statistic = total * currentValues[ego];
    return laverage && std::fabs(divisor) > 1e-6 ? statistic / divisor : statistic;
}

double DyadicCovariateAvAltEffect::egoEndowmentStatistic(int ego, const int* difference,
    double* currentValues)
{
    // A positive difference means the ego started the period above its end value, so only
    // decreases count.
    if (difference[ego] <= 0 || degree(ego) < 1)
    {
        return 0;
    }
    // The change of the statistic from the start of the period to its end,
    // the neighbours' values included only where the statistic reads them.
    auto present = [this, ego](int j) { return !missingDyCo(ego, j); };
    double end = 0;
    double start = 0;
    double divisor = 0;
    sums(ego, present,
        [this, currentValues](int j) { return lalterValues ? currentValues[j] : 1.0; }, end,
        divisor);
    // This second pass resets the divisor and arrives at the same number, because the weights and
    // the filter do not depend on behaviour.
    sums(ego, present,
        [this, currentValues, difference](int j) {
            return lalterValues ? currentValues[j] + difference[j] : 1.0;
        },
        start, divisor);
    // With one neighbour of weight 0.5 and steady value 2, both sums are 1; an ego falling from 2
    // to 1 then gives 1 * 1 - 2 * 1 = -1.
    const double statistic =
        end * currentValues[ego] - (currentValues[ego] + difference[ego]) * start;
    return laverage && std::fabs(divisor) > 1e-15 ? statistic / divisor : statistic;
}

} // namespace korva
