/*
 * Counts a tie as 1 when the alter has a tie to the ego, whatever that tie's value, and as 0
 * otherwise. The single contribution, the bulk version and the statistic apply this same rule and
 * have to stay in step.
 */
#include "effects/ReciprocityEffect.h"

#include <cstddef>

#include "model/tables/NetworkCache.h"

namespace korva
{

ReciprocityEffect::ReciprocityEffect(const EffectInfo* pEffectInfo) :
    OneModeNetworkEffect(pEffectInfo)
{
}

double ReciprocityEffect::calculateContribution(int alter) const
{
    return inTieExists(alter) ? 1 : 0;
}

void ReciprocityEffect::addContributions(double weight, const bool* pPermitted, double* pSums,
    int stride) const
{
    // A one-mode effect: the cache holds the ego's in-ties.
    const NetworkCache* pCache = pNetworkCache();
    forEachAlter(pPermitted, [&](int j) {
        const double contribution = pCache->inTieValue(j) != 0 ? 1 : 0;
        // The index is widened before the multiplication, so a large alter times stride cannot
        // overflow int.
        pSums[static_cast<std::size_t>(j) * stride] += contribution * weight;
    });
}

double ReciprocityEffect::tieStatistic(int alter)
{
    return inTieExists(alter) ? 1 : 0;
}

} // namespace korva
