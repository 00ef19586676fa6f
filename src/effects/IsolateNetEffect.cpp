/*
 * Gives an ego without in-ties the value 1 while it sends no ties, and gives -1 to the tie that
 * ends this state.
 */
#include "effects/IsolateNetEffect.h"

#include "network/Network.h"

namespace korva
{

IsolateNetEffect::IsolateNetEffect(const EffectInfo* pEffectInfo) :
    OneModeNetworkEffect(pEffectInfo)
{
}

double IsolateNetEffect::calculateContribution(int alter) const
{
    // Only the ego's first out-tie (or its withdrawal) changes its isolation.
    if (pNetwork()->inDegree(ego()) != 0)
    {
        return 0;
    }
    const int degree = pNetwork()->outDegree(ego());
    // At out-degree 1 only the alter already tied gives -1; for another alter the ego is not
    // isolated either way.
    return degree == 0 || (degree == 1 && outTieExists(alter)) ? -1 : 0;
}

void IsolateNetEffect::addContributions(double weight, const bool* pPermitted,
    double* pSums, int stride) const
{
    addOwnContributions(this, weight, pPermitted, pSums, stride);
}

double IsolateNetEffect::egoStatistic(int ego, const Network*)
{
    return pNetwork()->inDegree(ego) == 0 && pNetwork()->outDegree(ego) == 0 ? 1 : 0;
}

} // namespace korva
