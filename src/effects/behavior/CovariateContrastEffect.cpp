/*
 * Multiplies the ego's behaviour, or its change, by the gap between its out-degree and its own
 * covariate value. One private helper works out the gap for all three public calculations, and the
 * two statistics first rule out egos with a missing covariate.
 */
#include "effects/behavior/CovariateContrastEffect.h"

namespace korva
{

CovariateContrastEffect::CovariateContrastEffect(const EffectInfo* pEffectInfo, bool positive,
    bool negative) :
    CovariateAndNetworkBehaviorEffect(pEffectInfo),
    lpositive(positive),
    lnegative(negative)
{
}

double CovariateContrastEffect::contrast(int ego) const
{
    const double c = covariateValue(ego);
    const double k = pNetwork()->outDegree(ego);
    // With out-degree 5 and covariate 3 the positive flag gives 2 and the negative flag alone
    // gives 0. Both flags together give the absolute gap.
    if (lpositive && c < k)
    {
        return k - c;
    }
    if (lnegative && c > k)
    {
        return c - k;
    }
    return 0;
}

double CovariateContrastEffect::calculateChangeContribution(int actor, int difference)
{
    return difference * contrast(actor);
}

double CovariateContrastEffect::egoStatistic(int ego, double* currentValues)
{
    if (missingCovariateEitherEnd(ego, period()))
    {
        return 0;
    }
    return currentValues[ego] * contrast(ego);
}

double CovariateContrastEffect::egoEndowmentStatistic(int ego, const int* difference,
    double*)
{
    if (difference[ego] <= 0 || missingCovariateEitherEnd(ego, period()))
    {
        return 0;
    }
    // A positive entry is a decrease, so a drop of 2 with a contrast of 3 gives -6.
    return -difference[ego] * contrast(ego);
}

} // namespace korva
