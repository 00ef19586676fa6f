/*
 * Scores how similar an ego is to its out-neighbours, weighted by covariate, as an average. The
 * statistic divides by the count that covariateSimilaritySum fills in, while the contribution and
 * the endowment statistic divide by the full out-degree.
 */
#include "effects/behavior/AltersCovariateAvSimEffect.h"

namespace korva
{

AltersCovariateAvSimEffect::AltersCovariateAvSimEffect(const EffectInfo* pEffectInfo) :
    CovariateAndNetworkBehaviorEffect(pEffectInfo)
{
}

double AltersCovariateAvSimEffect::calculateChangeContribution(int actor, int difference)
{
    const int degree = pNetwork()->outDegree(actor);
    // The degree is the divisor below, so an ego without out-ties has to leave here with 0.
    if (degree == 0)
    {
        return 0;
    }
    return covariateClosenessChange(actor, difference) / degree;
}

double AltersCovariateAvSimEffect::egoStatistic(int ego, double* currentValues)
{
    int count = 0;
    const double sum = covariateSimilaritySum(ego, currentValues, count);
    return totalOrAverage(sum, count, true);
}

double AltersCovariateAvSimEffect::egoEndowmentStatistic(int ego, const int* difference,
    double*)
{
    const int degree = pNetwork()->outDegree(ego);
    if (difference[ego] <= 0 || missingDummy(ego) || degree == 0)
    {
        return 0;
    }
    return -covariateClosenessChange(ego, difference[ego]) / degree;
}

} // namespace korva
