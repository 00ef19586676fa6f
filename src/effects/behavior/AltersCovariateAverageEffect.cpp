/*
 * Multiplies the ego's behaviour by a figure taken from its neighbours' covariates. preprocessEgo
 * stores that figure in legoValue and calculateChangeContribution only scales it, so preprocessing
 * must run first for the same ego, and again once its ties change. The two statistics work the
 * figure out afresh and leave legoValue alone.
 */
#include "effects/behavior/AltersCovariateAverageEffect.h"

namespace korva
{

AltersCovariateAverageEffect::AltersCovariateAverageEffect(const EffectInfo* pEffectInfo,
    bool average, bool same, bool outgoing) :
    CovariateAndNetworkBehaviorEffect(pEffectInfo),
    laverage(average),
    lsame(same),
    loutgoing(outgoing),
    legoValue(0)
{
}

template<class Include>
double AltersCovariateAverageEffect::figure(int ego, Include include) const
{
    int count = 0;
    auto term = [this, ego](int j) { return covariateTerm(ego, j, lsame); };
    const double sum = loutgoing ? sumOver(pNetwork()->outTies(ego), include, term, count)
                                 : sumOver(pNetwork()->inTies(ego), include, term, count);
    return totalOrAverage(sum, count, laverage);
}

void AltersCovariateAverageEffect::preprocessEgo(int ego)
{
    preprocessEgoOnly(ego);
    legoValue = figure(ego, [](int) { return true; });
}

double AltersCovariateAverageEffect::calculateChangeContribution(int, int difference)
{
    // With neighbour covariates 2 and 4 the stored average is 3, so a difference of -1 gives -3.
    return difference * legoValue;
}

double AltersCovariateAverageEffect::egoStatistic(int ego, double* currentValues)
{
    return currentValues[ego] * figure(ego, [this](int j) { return presentInPeriod(j); });
}

double AltersCovariateAverageEffect::egoEndowmentStatistic(int ego, const int* difference,
    double*)
{
    // The missing dummy is that of the out-neighbours also for the
    // in-neighbour variants.
    if (difference[ego] < 1 || allOutNeighborsLackCovariate(ego))
    {
        return 0;
    }
    // An average of 3 and a difference of 2 give -6; neighbours absent from the period count here
    // too.
    return -difference[ego] * figure(ego, [](int) { return true; });
}

} // namespace korva
