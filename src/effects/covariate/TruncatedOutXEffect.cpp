#include "effects/covariate/TruncatedOutXEffect.h"

#include <limits>
#include <stdexcept>

#include "model/EffectInfo.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"

namespace korva
{

TruncatedOutXEffect::TruncatedOutXEffect(const EffectInfo* pEffectInfo) :
    CovariateDependentNetworkEffect(pEffectInfo),
    lthreshold(0)
{
    // Checked before the conversion, which a NaN or huge value would not
    // survive; a threshold beyond any int is reached by no degree anyway.
    const double p = pEffectInfo->internalEffectParameter() + 0.001;
    if (!(p >= 1))
    {
        throw std::invalid_argument(
            "Truncated/More OutdegreeEffect: Parameter value must be at least 1");
    }
    lthreshold = p < std::numeric_limits<int>::max() ? static_cast<int>(p) :
        std::numeric_limits<int>::max();
}

int TruncatedOutXEffect::positiveAlters(int ego) const
{
    int k = 0;
    for (IncidentTieIterator iter = pNetwork()->outTies(ego); iter.valid(); iter.next())
    {
        if (value(iter.actor()) > 0)
        {
            k++;
        }
    }
    return k;
}

double TruncatedOutXEffect::calculateContribution(int alter) const
{
    if (value(alter) <= 0)
    {
        return 0;
    }
    const int k = positiveAlters(ego());
    if (outTieExists(alter))
    {
        return k > lthreshold ? 1 : 0;
    }
    return k >= lthreshold ? 1 : 0;
}

double TruncatedOutXEffect::egoStatistic(int ego, const Network*)
{
    // Counted in the effect's own network, as the out-degree effects do.
    const int k = positiveAlters(ego);
    return k > lthreshold ? k - lthreshold : 0;
}

} // namespace korva
