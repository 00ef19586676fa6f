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
    addOwnContributions(this, weight, pPermitted, pSums, stride);
}

double SameCovariateEffect::tieStatistic(int alter)
{
    return missingEgoOrAlter(alter) ? 0 : calculateContribution(alter);
}

} // namespace korva
