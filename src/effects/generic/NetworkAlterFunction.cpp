/*
 * Looks up a network by name in a state and keeps it, with its cache, for the tie queries here and
 * in derived classes. Both forms of initialize end in bind, and until one has run both pointers
 * are null.
 */
#include "effects/generic/NetworkAlterFunction.h"

#include <stdexcept>
#include <utility>

#include "model/State.h"
#include "model/tables/Cache.h"

namespace korva
{

NetworkAlterFunction::NetworkAlterFunction(std::string name) :
    NetworkAlterFunction(std::move(name), false)
{
}

// Bases are initialized before members, so NamedObject takes its copy of the name before the
// member's move empties it.
NetworkAlterFunction::NetworkAlterFunction(std::string name, bool useSecondState) :
    NamedObject(name),
    lpNetwork(nullptr),
    lnetworkName(std::move(name)),
    lpNetworkCache(nullptr),
    luseSecondState(useSecondState)
{
}

void NetworkAlterFunction::initialize(const Data*, State* pState, int, Cache* pCache)
{
    bind(pState, pCache);
}

void NetworkAlterFunction::initialize(const Data*, State* pState, State* pOtherState, int,
    Cache* pCache)
{
    bind(luseSecondState ? pOtherState : pState, pCache);
}

void NetworkAlterFunction::preprocessEgo(int ego)
{
    AlterFunction::preprocessEgo(ego);
}

void NetworkAlterFunction::throwOneModeError()
{
    throw std::logic_error("One-mode network expected.");
}

void NetworkAlterFunction::bind(State* pState, Cache* pCache)
{
    // A null state is treated like a state without the network.
    const Network* pNetwork = pState ? pState->pNetwork(lnetworkName) : nullptr;
    if (!pNetwork)
    {
        throw std::logic_error("Network '" + lnetworkName + "' expected.");
    }
    // Assigned only after the check, so a missing network leaves an earlier binding as it was.
    lpNetwork = pNetwork;
    lpNetworkCache = pCache->pNetworkCache(pNetwork);
}

} // namespace korva
