#include "effects/network/AntiIsolateEffect.h"

#include "effects/NetworkEffectChecks.h"
#include "network/Network.h"

namespace korva
{

AntiIsolateEffect::AntiIsolateEffect(const EffectInfo* pEffectInfo, bool noOutTies,
    int minimumInDegree) :
    NetworkEffect(pEffectInfo),
    lminimumInDegree(minimumInDegree),
    lnoOutTies(noOutTies)
{
}

void AntiIsolateEffect::initialize(const Data* pData, State* pState, int period, Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, period, pCache);
    if (lnoOutTies)
    {
        requireOneModeNetwork(pNetworkCache(), pEffectInfo());
    }
}

double AntiIsolateEffect::calculateContribution(int alter) const
{
    const Network* pNet = pNetwork();
    const bool present = outTieExists(alter);
    double change = 0;
    // The alter enters the count when the tie lifts its in-degree to the
    // minimum (its out-ties do not depend on the tie).
    const int alterInDegree = pNet->inDegree(alter) - (present ? 1 : 0);
    if (alterInDegree == lminimumInDegree - 1 &&
        !(lnoOutTies && pNet->outDegree(alter) > 0))
    {
        change += 1;
    }
    // With the no-out-ties condition the tie is the ego's first out-tie
    // when it had none without it, and the ego then leaves the count.
    if (lnoOutTies && pNet->outDegree(ego()) - (present ? 1 : 0) == 0 &&
        pNet->inDegree(ego()) >= lminimumInDegree)
    {
        change -= 1;
    }
    return change;
}

void AntiIsolateEffect::addContributions(double weight, const bool* pPermitted,
    double* pSums, int stride) const
{
    // calculateContribution with the ego's part, which depends on the alter
    // only through the tie, taken once for each state of the tie.
    const Network* const pNet = pNetwork();
    double egoChange[2] = {0, 0};
    for (int present = 0; present < 2; present++)
    {
        if (lnoOutTies && pNet->outDegree(ego()) - present == 0 &&
            pNet->inDegree(ego()) >= lminimumInDegree)
        {
            egoChange[present] = -1;
        }
    }
    const int entering = lminimumInDegree - 1;
    const bool noOutTies = lnoOutTies;
    addEach(weight, pPermitted, pSums, stride, [&](int j) {
        const int present = outTieExists(j) ? 1 : 0;
        const bool enters = pNet->inDegree(j) - present == entering &&
            !(noOutTies && pNet->outDegree(j) > 0);
        return (enters ? 1.0 : 0.0) + egoChange[present];
    });
}

double AntiIsolateEffect::egoStatistic(int ego, const Network*)
{
    if (ego != 0)
    {
        return 0;
    }
    const Network* pNet = pNetwork();
    int count = 0;
    for (int k = 0; k < pNet->m(); k++)
    {
        if (pNet->inDegree(k) >= lminimumInDegree && !(lnoOutTies && pNet->outDegree(k) > 0))
        {
            count++;
        }
    }
    return count;
}

} // namespace korva
