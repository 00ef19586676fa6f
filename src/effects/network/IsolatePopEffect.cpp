/*
 * Values a tie by whether the ego is the alter's only sender, optionally counting only alters that
 * send no ties themselves.
 */
#include "effects/network/IsolatePopEffect.h"

#include "effects/NetworkEffectChecks.h"
#include "network/Network.h"

namespace korva
{

IsolatePopEffect::IsolatePopEffect(const EffectInfo* pEffectInfo, bool noOutTies) :
    NetworkEffect(pEffectInfo),
    lnoOutTies(noOutTies)
{
}

void IsolatePopEffect::initialize(const Data* pData, State* pState, int period, Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, period, pCache);
    if (lnoOutTies)
    {
        // This variant reads the out-degree of an alter, so the receivers have to be senders as
        // well.
        requireOneModeNetwork(pNetworkCache(), pEffectInfo());
    }
}

double IsolatePopEffect::calculateContribution(int alter) const
{
    if (lnoOutTies && pNetwork()->outDegree(alter) != 0)
    {
        return 0;
    }
    // The tie counts when it is (or would be) the alter's only in-tie.
    const int degree = pNetwork()->inDegree(alter);
    return degree == 0 || (degree == 1 && outTieExists(alter)) ? 1 : 0;
}

double IsolatePopEffect::tieStatistic(int alter)
{
    if (lnoOutTies && pNetwork()->outDegree(alter) != 0)
    {
        return 0;
    }
    // A tie being counted is itself in the in-degree, so 0 needs no case here, unlike in
    // calculateContribution.
    return pNetwork()->inDegree(alter) == 1 ? 1 : 0;
}

} // namespace korva
