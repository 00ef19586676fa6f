/*
 * Finds what the ego's tie to an alter does to the ego's isolation from the ego's own degrees, so
 * the alter matters only through whether that tie exists.
 */
#include "effects/network/IsolateNetEffect.h"

#include "network/Network.h"

namespace korva
{

IsolateNetEffect::IsolateNetEffect(const EffectInfo* pEffectInfo) :
    OneModeNetworkEffect(pEffectInfo)
{
}

double IsolateNetEffect::calculateContribution(int alter) const
{
    return change(outTieExists(alter));
}

double IsolateNetEffect::change(bool present) const
{
    // Only the ego's first out-tie (or its withdrawal) changes its isolation.
    if (pNetwork()->inDegree(ego()) != 0)
    {
        return 0;
    }
    const int degree = pNetwork()->outDegree(ego());
    return degree == 0 || (degree == 1 && present) ? -1 : 0;
}

bool IsolateNetEffect::alterTerm(AlterTerm& rTerm) const
{
    // The rows are equal because only the ego's own tie counts. With no in-ties and one out-tie
    // each row is 0, -1.
    const double values[2][2] = {{change(false), change(true)}, {change(false), change(true)}};
    rTerm = AlterTerm::byTies(values);
    return true;
}

double IsolateNetEffect::egoStatistic(int ego, const Network*)
{
    return pNetwork()->inDegree(ego) == 0 && pNetwork()->outDegree(ego) == 0 ? 1 : 0;
}

} // namespace korva
