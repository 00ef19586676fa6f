#include "effects/behavior/NetworkDependentBehaviorEffect.h"

#include <stdexcept>
#include <string>

#include "effects/BehaviorNetworkBinding.h"
#include "model/EffectInfo.h"
#include "model/tables/Cache.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"
#include "network/OneModeNetwork.h"

namespace korva
{

NetworkDependentBehaviorEffect::NetworkDependentBehaviorEffect(const EffectInfo* pEffectInfo) :
    NetworkDependentBehaviorEffect(pEffectInfo, false)
{
}

NetworkDependentBehaviorEffect::NetworkDependentBehaviorEffect(const EffectInfo* pEffectInfo,
    bool useSecondState) :
    BehaviorEffect(pEffectInfo),
    luseSecondState(useSecondState),
    lpNetwork(nullptr),
    lpNetworkCache(nullptr)
{
}

NetworkDependentBehaviorEffect::~NetworkDependentBehaviorEffect()
{
}

void NetworkDependentBehaviorEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    BehaviorEffect::initialize(pData, pState, period, pCache);
    bindNetwork(behaviorNetwork(pState, pEffectInfo(), n()), pCache);
}

void NetworkDependentBehaviorEffect::initialize(const Data* pData, State* pState,
    State* pState2, int period, Cache* pCache)
{
    BehaviorEffect::initialize(pData, pState, period, pCache);
    const Network* pNetwork = behaviorNetwork(pState, pEffectInfo(), n());
    if (luseSecondState)
    {
        pNetwork = behaviorNetwork(pState2, pEffectInfo(), n());
    }
    bindNetwork(pNetwork, pCache);
}

void NetworkDependentBehaviorEffect::bindNetwork(const Network* pNetwork, Cache* pCache)
{
    lpNetwork = pNetwork;
    const int senders = pNetwork->n();
    ltotalAlterValues.assign(senders, 0.0);
    ltotalInAlterValues.assign(pNetwork->m(), 0.0);
    lhigher.assign(senders, 0);
    llower.assign(senders, 0);
    lequal.assign(senders, 0);
    lhigherPop.assign(senders, 0);
    llowerPop.assign(senders, 0);
    lequalPop.assign(senders, 0);
    lpNetworkCache = pCache ? pCache->pNetworkCache(pNetwork) : nullptr;
}

const OneModeNetwork* NetworkDependentBehaviorEffect::pOneModeNetwork(
    const char* className) const
{
    const OneModeNetwork* pNetwork = dynamic_cast<const OneModeNetwork*>(lpNetwork);
    if (!pNetwork)
    {
        throw std::runtime_error(std::string("One-mode network expected in ") + className);
    }
    return pNetwork;
}

double NetworkDependentBehaviorEffect::alterProductChange(int ego, const int* difference,
    const double* currentValues, bool inNeighbors) const
{
    auto end = [currentValues](int j) { return currentValues[j]; };
    auto start = [currentValues, difference](int j) { return currentValues[j] + difference[j]; };
    const double endSum =
        inNeighbors ? sumOverInNeighbors(ego, end) : sumOverOutNeighbors(ego, end);
    const double startSum =
        inNeighbors ? sumOverInNeighbors(ego, start) : sumOverOutNeighbors(ego, start);
    return currentValues[ego] * endSum - (currentValues[ego] + difference[ego]) * startSum;
}

void NetworkDependentBehaviorEffect::preprocessEgo(int ego)
{
    BehaviorEffect::preprocessEgo(ego);
    if (!lpNetwork)
    {
        throw std::logic_error("Effect '" + pEffectInfo()->effectName() +
            "' is not initialized");
    }
    const int senders = lpNetwork->n();
    for (int i = 0; i < senders; i++)
    {
        const int v = value(i);
        double total = 0;
        int higher = 0;
        int lower = 0;
        int equal = 0;
        int higherPop = 0;
        int lowerPop = 0;
        int equalPop = 0;
        for (IncidentTieIterator iter = lpNetwork->outTies(i); iter.valid(); iter.next())
        {
            const int j = iter.actor();
            total += centeredValue(j);
            const int w = value(j);
            const int popularity = lpNetwork->inDegree(j);
            if (w > v)
            {
                higher++;
                higherPop += popularity;
            }
            else if (w < v)
            {
                lower++;
                lowerPop += popularity;
            }
            else
            {
                equal++;
                equalPop += popularity;
            }
        }
        ltotalAlterValues[i] = total;
        lhigher[i] = higher;
        llower[i] = lower;
        lequal[i] = equal;
        lhigherPop[i] = higherPop;
        llowerPop[i] = lowerPop;
        lequalPop[i] = equalPop;
    }
    const int receivers = lpNetwork->m();
    for (int j = 0; j < receivers; j++)
    {
        double total = 0;
        for (IncidentTieIterator iter = lpNetwork->inTies(j); iter.valid(); iter.next())
        {
            total += centeredValue(iter.actor());
        }
        ltotalInAlterValues[j] = total;
    }
}

} // namespace korva
