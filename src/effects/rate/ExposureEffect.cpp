/*
 * Divides by the out-degree for "avExposure" after the threshold has been applied, so the
 * threshold acts on the total and not on the average.
 */
#include "effects/rate/ExposureEffect.h"

#include "network/Network.h"

namespace korva
{

ExposureEffect::ExposureEffect(const EffectInfo* pEffectInfo) :
    DiffusionRateEffect(pEffectInfo)
{
}

double ExposureEffect::proximityValue(const Network* pNetwork, int i) const
{
    const int degree = pNetwork->outDegree(i);
    if (degree <= 0)
    {
        return applyThreshold(0, 0);
    }
    const double exposure = thresholdedExposure(pNetwork, i);
    return shortName() == "avExposure" ? exposure / degree : exposure;
}

} // namespace korva
