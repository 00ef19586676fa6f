#include "effects/network/InIsolateDegreeEffect.h"

#include "network/Network.h"

namespace korva
{

InIsolateDegreeEffect::InIsolateDegreeEffect(const EffectInfo* pEffectInfo) :
    OneModeNetworkEffect(pEffectInfo)
{
}

double InIsolateDegreeEffect::calculateContribution(int) const
{
    // The ego's in-degree does not depend on its own out-ties.
    return pNetwork()->inDegree(ego()) == 0 ? 1 : 0;
}

double InIsolateDegreeEffect::tieStatistic(int alter)
{
    return calculateContribution(alter);
}

} // namespace korva
