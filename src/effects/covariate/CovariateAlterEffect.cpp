/*
 * Scores a tie by the alter's covariate value alone, in plain, squared or threshold form.
 * calculateContribution defines the score for one alter, addContributions adds the same scores for
 * many alters, and alterTerm describes the plain form as data, so a change to one must be carried
 * into the others.
 */
#include "effects/covariate/CovariateAlterEffect.h"

#include "model/EffectInfo.h"

namespace korva
{

CovariateAlterEffect::CovariateAlterEffect(const EffectInfo* pEffectInfo, bool leftThreshold,
    bool rightThreshold, bool squared) :
    CovariateDependentNetworkEffect(pEffectInfo),
    lthreshold(leftThreshold, rightThreshold, pEffectInfo->internalEffectParameter()),
    lsquared(squared)
{
}

double CovariateAlterEffect::calculateContribution(int alter) const
{
    const double x = value(alter);
    if (lthreshold.thresholded())
    {
        return lthreshold.indicator(x);
    }
    return lsquared ? x * x : x;
}

void CovariateAlterEffect::addContributions(double weight, const bool* pPermitted,
    double* pSums, int stride) const
{
    const double* pValues = fixedValues(pNetwork()->m());
    // With no array to read in place, or with a threshold, the work falls back on
    // addOwnContributions.
    if (!pValues || lthreshold.thresholded())
    {
        addOwnContributions(this, weight, pPermitted, pSums, stride);
        return;
    }
    // calculateContribution on the copy, read in place.
    if (lsquared)
    {
        addEach(weight, pPermitted, pSums, stride, [pValues](int j) { return pValues[j] * pValues[j]; });
        return;
    }
    addEach(weight, pPermitted, pSums, stride, [pValues](int j) { return pValues[j]; });
}

bool CovariateAlterEffect::alterTerm(AlterTerm& rTerm) const
{
    const double* pValues = fixedValues(pNetwork()->m());
    // Only the plain value is a constant factor times the array; on false rTerm is left untouched.
    if (!pValues || lthreshold.thresholded() || lsquared)
    {
        return false;
    }
    rTerm = AlterTerm();
    rTerm.pValues = pValues;
    rTerm.valueFactor = 1;
    return true;
}

double CovariateAlterEffect::tieStatistic(int alter)
{
    return missing(alter) ? 0 : calculateContribution(alter);
}

} // namespace korva
