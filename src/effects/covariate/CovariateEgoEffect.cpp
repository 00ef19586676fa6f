/*
 * Gives each tie of an ego the same score, the ego's own value or its threshold indicator, so over
 * the ego's ties the statistic is that score times their number.
 */
#include "effects/covariate/CovariateEgoEffect.h"

#include "model/EffectInfo.h"

namespace korva
{

// Delegates with secondObservation false, so the threshold is set up in one place.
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

bool CovariateEgoEffect::alterTerm(AlterTerm& rTerm) const
{
    // The same for every alter: a constant.
    rTerm = AlterTerm();
    // The offset is subtracted, hence the minus sign. The argument is ignored, and the qualified
    // name avoids a virtual call.
    rTerm.offset = -CovariateEgoEffect::calculateContribution(ego());
    return true;
}

double CovariateEgoEffect::tieStatistic(int alter)
{
    return missing(ego()) ? 0 : calculateContribution(alter);
}

bool CovariateEgoEffect::egoEffect() const
{
    return true;
}

} // namespace korva
