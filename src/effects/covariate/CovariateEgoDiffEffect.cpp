/*
 * Compares the ego's out-degree with the floor of its covariate value, the two flags choosing
 * which side counts. calculateContribution gives the change made by one more tie, egoStatistic the
 * gap itself.
 */
#include "effects/covariate/CovariateEgoDiffEffect.h"

#include <cmath>
#include <stdexcept>

#include "network/Network.h"

namespace korva
{

CovariateEgoDiffEffect::CovariateEgoDiffEffect(const EffectInfo* pEffectInfo, bool positive,
    bool negative) :
    CovariateDependentNetworkEffect(pEffectInfo),
    lpositive(positive),
    lnegative(negative)
{
}

double CovariateEgoDiffEffect::calculateContribution(int alter) const
{
    const double k = std::floor(value(ego()));
    int d = pNetwork()->outDegree(ego());
    if (outTieExists(alter))
    {
        d--;
    }
    // d counts the ties besides this one. One more widens an excess if d >= k and narrows a
    // shortfall if d < k: value 3.7 gives k = 3, so with both flags d = 3 yields 1 and d = 2
    // yields -1.
    if (lpositive)
    {
        if (d >= k)
        {
            return 1;
        }
        return lnegative ? -1 : 0;
    }
    return d < k ? -1 : 0;
}

double CovariateEgoDiffEffect::egoStatistic(int ego, const Network* pNetwork)
{
    if (missing(ego))
    {
        return 0;
    }
    const double diff = pNetwork->outDegree(ego) - std::floor(value(ego));
    if (lpositive && diff > 0)
    {
        return diff;
    }
    if (lnegative && diff < 0)
    {
        return -diff;
    }
    return 0;
}

bool CovariateEgoDiffEffect::egoEffect() const
{
    return true;
}

double CovariateEgoDiffEffect::endowmentStatistic(Network*)
{
    throw std::logic_error("Positive/negative outdegree covariate difference effect: "
        "Endowment effect not supported.");
}

} // namespace korva
