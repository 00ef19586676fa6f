#include "effects/setting/SettingSizeEffect.h"

#include <cmath>

#include "model/EffectInfo.h"

namespace korva
{

namespace
{

// The ministeps that the creation variants count are those chosen in the
// primary setting, the second of a variable's settings.
const int PRIMARY_STEP_TYPE = 1;

} // namespace

SettingSizeEffect::SettingSizeEffect(const EffectInfo* pEffectInfo, bool opposite,
    bool logarithm, bool root, bool inverse, bool creation, bool subtractInStatistic) :
    SettingsNetworkEffect(pEffectInfo),
    lp(pEffectInfo->internalEffectParameter()),
    lopposite(opposite),
    ltransform(logarithm, root, inverse),
    lcreation(creation),
    lsubtractInStatistic(subtractInStatistic),
    llogStatistic(std::fabs(lp) < 0.0001),
    lrootStatistic(std::fabs(lp - 2) < 0.0001)
{
}

double SettingSizeEffect::calculateContribution(int alter) const
{
    if (lcreation)
    {
        // The step type of the ministep under way: the network variable
        // writes it into the cache after the effects were bound.
        if (outTieExists(alter) || pNetworkCache()->stepType() != PRIMARY_STEP_TYPE)
        {
            return 0;
        }
        const int v = settingDegree() - outDegree();
        return v <= 0 ? v : ltransform(v);
    }
    double v = settingDegree();
    if (lopposite)
    {
        v -= outDegree();
    }
    return v < 1 ? v : ltransform(v);
}

double SettingSizeEffect::egoStatistic(int, const Network*)
{
    int s = settingDegree();
    if (lsubtractInStatistic)
    {
        s -= outDegree();
    }
    if (s <= 0)
    {
        return 0;
    }
    if (llogStatistic)
    {
        return std::log(static_cast<double>(s));
    }
    if (lrootStatistic)
    {
        return std::sqrt(static_cast<double>(s));
    }
    return ltransform.inverse() ? 0 : s;
}

} // namespace korva
