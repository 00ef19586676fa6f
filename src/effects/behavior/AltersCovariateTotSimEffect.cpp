/*
 * Sums the covariate-weighted similarity of the ego to its out-neighbours without dividing by
 * their number. The contribution is covariateClosenessChange as it stands, and the endowment
 * statistic negates it for a positive difference.
 */
#include "effects/behavior/AltersCovariateTotSimEffect.h"

namespace korva
{

AltersCovariateTotSimEffect::AltersCovariateTotSimEffect(const EffectInfo* pEffectInfo) :
    CovariateAndNetworkBehaviorEffect(pEffectInfo)
{
}

double AltersCovariateTotSimEffect::calculateChangeContribution(int actor, int difference)
{
    return covariateClosenessChange(actor, difference);
}

double AltersCovariateTotSimEffect::egoStatistic(int ego, double* currentValues)
{
    // The call needs a counter, but a total has no use for the result.
    int count = 0;
    return covariateSimilaritySum(ego, currentValues, count);
}

double AltersCovariateTotSimEffect::egoEndowmentStatistic(int ego, const int* difference,
    double*)
{
    if (difference[ego] <= 0 || missingDummy(ego) || pNetwork()->outDegree(ego) == 0)
    {
        return 0;
    }
    return -covariateClosenessChange(ego, difference[ego]);
}

} // namespace korva
