/*
 * Scores a tie 0 or 1 by comparing the values of ego and alter. The same rule is written twice,
 * for one alter and for a whole pass over the alters, and the two must stay in step.
 */
#include "effects/covariate/SameCovariateEffect.h"

namespace korva
{

SameCovariateEffect::SameCovariateEffect(const EffectInfo* pEffectInfo, bool same,
    bool reciprocal) :
    CovariateDependentNetworkEffect(pEffectInfo),
    lsame(same),
    lreciprocal(reciprocal)
{
}

double SameCovariateEffect::calculateContribution(int alter) const
{
    const bool equal = equalValues(value(ego()), value(alter));
    // Decided before the reciprocal test, so that flag has no influence without the same flag.
    if (!lsame)
    {
        return equal ? 0 : 1;
    }
    if (lreciprocal && !inTieExists(alter))
    {
        return 0;
    }
    return equal ? 1 : 0;
}

void SameCovariateEffect::addContributions(double weight, const bool* pPermitted,
    double* pSums, int stride) const
{
    if (lsame && lreciprocal)
    {
        // 0 but where the alter has a tie to the ego.
        addOwnAtInTies(this, weight, pPermitted, pSums, stride);
        return;
    }
    const double equal = lsame ? 1 : 0;
    const double different = lsame ? 0 : 1;
    // Both lambdas capture by value, so the inner one stays usable after the outer one, which
    // supplies the ego's value, has returned.
    addOnCopy(this, weight, pPermitted, pSums, stride, [=](const double* pValues, double egoValue) {
        return [=](int j) { return equalValues(egoValue, pValues[j]) ? equal : different; };
    });
}

double SameCovariateEffect::tieStatistic(int alter)
{
    return missingEgoOrAlter(alter) ? 0 : calculateContribution(alter);
}

} // namespace korva
