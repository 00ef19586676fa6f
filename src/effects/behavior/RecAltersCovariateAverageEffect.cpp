/*
 * One helper sums covariate terms over the ego's reciprocated partners and turns them into a total
 * or an average. preprocessEgo stores that figure over every partner, and the contribution then
 * only scales it, so it holds for the ego last preprocessed. The two statistics call the helper
 * afresh with a filter on presence.
 */
#include "effects/behavior/RecAltersCovariateAverageEffect.h"

#include "network/OneModeNetwork.h"

namespace korva
{

RecAltersCovariateAverageEffect::RecAltersCovariateAverageEffect(
    const EffectInfo* pEffectInfo, bool average, bool same) :
    CovariateAndNetworkBehaviorEffect(pEffectInfo),
    laverage(average),
    lsame(same),
    legoValue(0)
{
}

template<class Include>
double RecAltersCovariateAverageEffect::figure(int ego, Include include) const
{
    int count = 0;
    const double sum = sumOver(pOneModeNetwork()->reciprocatedTies(ego), include,
        [this, ego](int j) { return covariateTerm(ego, j, lsame); }, count);
    return totalOrAverage(sum, count, laverage);
}

void RecAltersCovariateAverageEffect::preprocessEgo(int ego)
{
    preprocessEgoOnly(ego);
    legoValue = figure(ego, [](int) { return true; });
}

double RecAltersCovariateAverageEffect::calculateChangeContribution(int, int difference)
{
    return difference * legoValue;
}

double RecAltersCovariateAverageEffect::egoStatistic(int ego, double* currentValues)
{
    return currentValues[ego] * figure(ego, [this](int j) { return presentInPeriod(j); });
}

double RecAltersCovariateAverageEffect::egoEndowmentStatistic(int ego, const int* difference,
    double*)
{
    // A positive difference is a loss over the period: a fall of 2 with a figure of 1.5 gives -3.
    if (difference[ego] <= 0 || pOneModeNetwork()->reciprocalDegree(ego) == 0 ||
        (lsame && missing(period() + 1, ego)))
    {
        return 0;
    }
    return -difference[ego] * figure(ego, [this](int j) { return presentInPeriod(j); });
}

} // namespace korva
