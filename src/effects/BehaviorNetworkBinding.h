#ifndef KORVA_EFFECTS_BEHAVIORNETWORKBINDING_H
#define KORVA_EFFECTS_BEHAVIORNETWORKBINDING_H

#include <string>

namespace korva
{

class EffectInfo;
class Network;
class State;

// The network that a behaviour effect or rate effect reads: the one the
// state holds under the description's first interaction name.
// std::logic_error "Network '<name>' expected." when there is none, and
// when its senders are not the variable's actors or it has more receivers
// than the variable has actors: the effects read the values of both by
// their indices.
const Network* behaviorNetwork(const State* pState, const EffectInfo* pEffectInfo,
    int actorCount);
// The same for the network named by the second interaction name.
const Network* secondBehaviorNetwork(const State* pState, const EffectInfo* pEffectInfo,
    int actorCount);

// The same for the network of the given name, for effects that read more
// than one network.
const Network* behaviorNetwork(const State* pState, const std::string& networkName,
    const EffectInfo* pEffectInfo, int actorCount);

} // namespace korva

#endif
