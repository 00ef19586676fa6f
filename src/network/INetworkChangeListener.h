#ifndef KORVA_NETWORK_INETWORKCHANGELISTENER_H
#define KORVA_NETWORK_INETWORKCHANGELISTENER_H

namespace korva
{

class Network;

// Receives the changes of a Network it is registered with. Events arrive
// after the change is stored (tie events, clear) or before the content goes
// away (dispose). The network does not own its listeners; a listener must be
// removed, or the network destroyed, before the listener dies.
class INetworkChangeListener
{
public:
    virtual ~INetworkChangeListener() = default;

    // Build the listener's state from the whole network.
    virtual void onInitializationEvent(const Network& network) = 0;
    // The tie ego->alter has just appeared.
    virtual void onTieIntroductionEvent(const Network& network, int ego, int alter) = 0;
    // The tie ego->alter has just disappeared.
    virtual void onTieWithdrawalEvent(const Network& network, int ego, int alter) = 0;
    // All ties have just been removed.
    virtual void onNetworkClearEvent(const Network& network) = 0;
    // The content is about to be replaced or destroyed: drop what was built
    // from it. Only the sizes and ties may be read here.
    virtual void onNetworkDisposeEvent(const Network& network) = 0;
};

} // namespace korva

#endif
