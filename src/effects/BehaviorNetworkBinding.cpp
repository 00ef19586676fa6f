/*
 * Looks up a network in the state by name and refuses one whose size does not fit the behaviour
 * variable. The two description-based forms just pick the first or second interaction name and
 * share the checks of the named form.
 */
#include "effects/BehaviorNetworkBinding.h"

#include <stdexcept>
#include <string>

#include "model/EffectInfo.h"
#include "model/State.h"
#include "network/Network.h"

namespace korva
{

const Network* behaviorNetwork(const State* pState, const EffectInfo* pEffectInfo,
    int actorCount)
{
    return behaviorNetwork(pState, pEffectInfo->interactionName1(), pEffectInfo, actorCount);
}

const Network* secondBehaviorNetwork(const State* pState, const EffectInfo* pEffectInfo,
    int actorCount)
{
    return behaviorNetwork(pState, pEffectInfo->interactionName2(), pEffectInfo, actorCount);
}

const Network* behaviorNetwork(const State* pState, const std::string& name,
    const EffectInfo* pEffectInfo, int actorCount)
{
    // A null state is reported as a missing network.
    const Network* pNetwork = pState ? pState->pNetwork(name) : nullptr;
    if (!pNetwork)
    {
        throw std::logic_error("Network '" + name + "' expected.");
    }
    // Fewer receivers than actors are accepted: with 50 actors, a 50 by 30 network passes and a 50
    // by 60 one is refused.
    if (pNetwork->n() != actorCount || pNetwork->m() > actorCount)
    {
        throw std::logic_error("Network '" + name +
            "' does not connect the actors of behavior variable '" +
            pEffectInfo->variableName() + "'.");
    }
    return pNetwork;
}

} // namespace korva
