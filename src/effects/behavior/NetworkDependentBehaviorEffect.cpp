/*
 * Ties a behaviour effect to one network and answers questions about an actor's neighbours there.
 * An initialize has to come first: it chooses the network, sizes the two stores of aggregates and
 * looks up the network's cache. After that preprocessEgo only marks the stored figures as stale;
 * the first accessor that asks for an actor fills that actor's figures, and later reads reuse them
 * until the next preprocessEgo.
 */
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

// The null lpNetwork marks an effect that is not yet initialized; preprocessEgo tests for it.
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
    // The base takes the first state whatever the flag says; only the network can come from
    // pState2.
    BehaviorEffect::initialize(pData, pState, period, pCache);
    // Looked up even when the second state's network replaces it, so the first state must hold an
    // acceptable network too.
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
    // Sized apart because one store is indexed by senders and the other by receivers, whose
    // numbers may differ.
    lsenderFigures.resize(pNetwork->n());
    lreceiverTotals.resize(pNetwork->m());
    lpNetworkCache = pCache ? pCache->pNetworkCache(pNetwork) : nullptr;
}

const OneModeNetwork* NetworkDependentBehaviorEffect::pOneModeNetwork(
    const char* className) const
{
    // A null lpNetwork also casts to null, so a call before initialize ends in the same exception.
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
    // The difference is start minus end. An ego ending at 1 with difference 2 started at 3;
    // neighbour sums of 2 at the end and 1 at the start give 1 * 2 - 3 * 1 = -1.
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
    // The values or ties may have changed since the last ego: the
    // aggregates are recomputed as they are read, for the actors read only.
    lsenderFigures.invalidate();
    lreceiverTotals.invalidate();
}

const NetworkDependentBehaviorEffect::SenderFigures&
NetworkDependentBehaviorEffect::senderFigures(int i) const
{
    return lsenderFigures.figures(i, [this](int sender, SenderFigures& rFigures) {
        const int v = value(sender);
        // The figures below are added up, so anything left from an earlier fill must be cleared
        // first.
        rFigures = SenderFigures();
        for (IncidentTieIterator iter = lpNetwork->outTies(sender); iter.valid(); iter.next())
        {
            const int j = iter.actor();
            rFigures.total += centeredValue(j);
            const int w = value(j);
            const int popularity = lpNetwork->inDegree(j);
            // With v = 2, a neighbour at 3 whose in-degree is 4 adds 1 to higher and 4 to
            // higherPop.
            if (w > v)
            {
                rFigures.higher++;
                rFigures.higherPop += popularity;
            }
            else if (w < v)
            {
                rFigures.lower++;
                rFigures.lowerPop += popularity;
            }
            else
            {
                rFigures.equal++;
                rFigures.equalPop += popularity;
            }
        }
    });
}

double NetworkDependentBehaviorEffect::totalInAlterValue(int j) const
{
    return lreceiverTotals.figures(j, [this](int receiver, double& rTotal) {
        rTotal = centeredSum(lpNetwork->inTies(receiver));
    });
}

} // namespace korva
