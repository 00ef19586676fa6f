/*
 * Counts ties: each alter contributes 1 whoever the actors are, so the weight alone decides what a
 * tie adds. Only tieStatistic consults the data, to recognise a symmetric network.
 */
#include "effects/DensityEffect.h"

#include <cstddef>

#include "data/NetworkLongitudinalData.h"
#include "data/OneModeNetworkLongitudinalData.h"

namespace korva
{

DensityEffect::DensityEffect(const EffectInfo* pEffectInfo) :
    NetworkEffect(pEffectInfo)
{
}

double DensityEffect::calculateContribution(int) const
{
    return 1;
}

void DensityEffect::addContributions(double weight, const bool* pPermitted, double* pSums,
    int stride) const
{
    const double term = 1.0 * weight;
    forEachAlter(pPermitted, [&](int j) { pSums[static_cast<std::size_t>(j) * stride] += term; });
}

bool DensityEffect::egoEffect() const
{
    return true;
}

double DensityEffect::tieStatistic(int)
{
    const OneModeNetworkLongitudinalData* pOneModeData =
        dynamic_cast<const OneModeNetworkLongitudinalData*>(pData());
    // A symmetric tie seen from both its ends adds 0.5 + 0.5 = 1.
    return pOneModeData && pOneModeData->symmetric() ? 0.5 : 1;
}

} // namespace korva
