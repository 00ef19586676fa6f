/*
 * Gives a tie the ego's own attribute value, or a threshold indicator of that value, whichever
 * alter the tie goes to. calculateContribution reads the value, addContributions works it out once
 * and spreads it over the alters, and tieStatistic scores a tie.
 */
#include "effects/CovariateEgoEffect.h"

#include "model/EffectInfo.h"

namespace korva
{

CovariateEgoEffect::CovariateEgoEffect(const EffectInfo* pEffectInfo, bool leftThreshold,
    bool rightThreshold) :
    CovariateEgoEffect(pEffectInfo, leftThreshold, rightThreshold, false)
{
}

CovariateEgoEffect::CovariateEgoEffect(const EffectInfo* pEffectInfo, bool leftThreshold,
    bool rightThreshold, bool secondObservation) :
    CovariateDependentNetworkEffect(pEffectInfo, secondObservation),
    lthreshold(leftThreshold, rightThreshold, pEffectInfo->internalEffectParameter())
{
}

double CovariateEgoEffect::calculateContribution(int) const
{
    const double x = value(ego());
    return lthreshold.thresholded() ? lthreshold.indicator(x) : x;
}

void CovariateEgoEffect::addContributions(double weight, const bool* pPermitted,
    double* pSums, int stride) const
{
    // The same for every alter.
    const double contribution = CovariateEgoEffect::calculateContribution(ego());
    addEach(weight, pPermitted, pSums, stride, [contribution](int) { return contribution; });
}

double CovariateEgoEffect::tieStatistic(int alter)
{
    // A missing ego value takes the ego's ties out of the statistic; calculateContribution itself
    // never asks whether the value is missing.
    return missing(ego()) ? 0 : calculateContribution(alter);
}

bool CovariateEgoEffect::egoEffect() const
{
    return true;
}

} // namespace korva
