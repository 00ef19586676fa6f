#include "effects/network/InOutDegreeAssortativityEffect.h"

#include "network/Network.h"

namespace korva
{

InOutDegreeAssortativityEffect::InOutDegreeAssortativityEffect(const EffectInfo* pEffectInfo) :
    OneModeNetworkEffect(pEffectInfo),
    lterms(pEffectInfo)
{
}

double InOutDegreeAssortativityEffect::calculateContribution(int alter) const
{
    // Neither degree depends on the tie, so the tie's own value is the change.
    return lterms.product(pNetwork()->inDegree(ego()), pNetwork()->outDegree(alter));
}

double InOutDegreeAssortativityEffect::tieStatistic(int alter)
{
    return calculateContribution(alter);
}

} // namespace korva
