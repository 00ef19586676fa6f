#include "effects/network/InInDegreeAssortativityEffect.h"

#include "network/Network.h"

namespace korva
{

InInDegreeAssortativityEffect::InInDegreeAssortativityEffect(const EffectInfo* pEffectInfo) :
    OneModeNetworkEffect(pEffectInfo),
    lterms(pEffectInfo)
{
}

double InInDegreeAssortativityEffect::calculateContribution(int alter) const
{
    // The new tie raises the alter's in-degree; the ego's own is unchanged.
    const int alterDegree = pNetwork()->inDegree(alter) + (outTieExists(alter) ? 0 : 1);
    return lterms.product(pNetwork()->inDegree(ego()), alterDegree);
}

double InInDegreeAssortativityEffect::tieStatistic(int alter)
{
    return lterms.product(pNetwork()->inDegree(ego()), pNetwork()->inDegree(alter));
}

} // namespace korva
