/*
 * Weighs the ego's activity by the transformed size of its primary setting, the same for each
 * alter. Contributions use the marks left by preprocessEgo; egoStatistic replaces them with those
 * of the start network.
 */
#include "effects/setting/PrimarySettingEffect.h"

#include <stdexcept>
#include <string>

#include "data/NetworkLongitudinalData.h"
#include "model/EffectInfo.h"
#include "network/Network.h"

namespace korva
{

PrimarySettingEffect::PrimarySettingEffect(const EffectInfo* pEffectInfo, bool difference,
    bool logarithm, bool root, bool inverse) :
    NetworkWithPrimaryEffect(pEffectInfo),
    lp(pEffectInfo->internalEffectParameter()),
    ldifference(difference),
    ltransform(logarithm, root, inverse),
    lcurrentTerm(lp >= 2)
{
}

double PrimarySettingEffect::transform(int v) const
{
    if (v < 0)
    {
        throw std::logic_error("negative value in PrimarySettingEffect::transform: value= " +
            std::to_string(v));
    }
    return ltransform(v);
}

double PrimarySettingEffect::transformedSize(int outDegree) const
{
    // The out-degree must come from the network the marks were made in. There the out-neighbours
    // belong to the setting, while a degree from another network could exceed its size and make
    // transform throw.
    return transform(ldifference ? primaryDegree() - outDegree : primaryDegree());
}

double PrimarySettingEffect::calculateContribution(int) const
{
    return transformedSize(pNetwork()->outDegree(ego()));
}

bool PrimarySettingEffect::egoEffect() const
{
    return true;
}

double PrimarySettingEffect::egoStatistic(int ego, const Network* pSummationTieNetwork)
{
    // The current term first: the marks still describe the current network.
    const double current = lcurrentTerm ? transformedSize(pNetwork()->outDegree(ego)) : 0;
    const Network* pStart = pData()->pNetwork(period());
    primaryProperties(ego, pStart);
    const double start = transformedSize(pStart->outDegree(ego));
    // With the inverse transform, sizes 1 now and 3 at the start give 0.5 + 0.25, so 4 ties yield
    // 3.
    return pSummationTieNetwork->outDegree(ego) * (current + start);
}

} // namespace korva
