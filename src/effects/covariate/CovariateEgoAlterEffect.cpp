/*
 * Scores a tie by the product of the ego's and the alter's values, so values of opposite sign give
 * a negative score. The reciprocal form scores only alters with a tie back to the ego.
 */
#include "effects/covariate/CovariateEgoAlterEffect.h"

namespace korva
{

CovariateEgoAlterEffect::CovariateEgoAlterEffect(const EffectInfo* pEffectInfo,
    bool reciprocal) :
    CovariateDependentNetworkEffect(pEffectInfo),
    lreciprocal(reciprocal)
{
}

double CovariateEgoAlterEffect::calculateContribution(int alter) const
{
    if (lreciprocal && !inTieExists(alter))
    {
        return 0;
    }
    return value(ego()) * value(alter);
}

void CovariateEgoAlterEffect::addContributions(double weight, const bool* pPermitted,
    double* pSums, int stride) const
{
    addOwnContributions(this, weight, pPermitted, pSums, stride);
}

bool CovariateEgoAlterEffect::alterTerm(AlterTerm& rTerm) const
{
    const double* pValues = egoAndAlterValues();
    // The reciprocal form also depends on the in-tie, which one factor on the values cannot
    // express.
    if (!pValues || lreciprocal)
    {
        return false;
    }
    rTerm = AlterTerm();
    rTerm.pValues = pValues;
    rTerm.valueFactor = pValues[ego()];
    return true;
}

double CovariateEgoAlterEffect::tieStatistic(int alter)
{
    return missingEgoOrAlter(alter) ? 0 : calculateContribution(alter);
}

} // namespace korva
