#ifndef KORVA_NETWORK_PRIMARYLAYER_H
#define KORVA_NETWORK_PRIMARYLAYER_H

#include <memory>

#include "network/NetworkLayer.h"

namespace korva
{

class OneModeNetwork;

// For a one-mode network: the number of neighbours every pair of actors
// shares, and the primary network, in which x and y are tied when they are
// tied in either direction or share a neighbour. A neighbour of an actor is
// any other actor tied to it in either direction.
class PrimaryLayer : public NetworkLayer
{
public:
    PrimaryLayer();
    ~PrimaryLayer() override;

    // One-mode networks only; anything else raises an R error, which
    // does not return.
    void onTieIntroductionEvent(const Network& network, int ego, int alter) override;
    void onTieWithdrawalEvent(const Network& network, int ego, int alter) override;
    void onNetworkClearEvent(const Network& network) override;
    // The layer keeps its networks: an assignment of the network is followed
    // by an initialization, which rebuilds them.
    void onNetworkDisposeEvent(const Network& network) override;

    // The number of primary partners of the actor. Throws std::out_of_range
    // for an actor outside the layer (every actor before the first
    // initialisation).
    int size(int actor) const override;
    void initialize(const Network& network) override;

    // Owned by the layer; null before the first initialisation.
    const OneModeNetwork* pCounts() const
    {
        return lpCounts.get();
    }

    const OneModeNetwork* pLayer() const
    {
        return lpLayer.get();
    }

private:
    void initializeOneMode(const Network& network);
    void initializeTwoMode(const Network& network);
    void updateSingleTieValue(const Network& network, int x, int y, int delta);
    void modify2PathCountOneMode(const Network& network, int ego, int alter, int delta);

    // Shared neighbours per pair; symmetric, only positive counts stored.
    std::unique_ptr<OneModeNetwork> lpCounts;
    // The 0/1 primary network; symmetric, no loops.
    std::unique_ptr<OneModeNetwork> lpLayer;
};

} // namespace korva

#endif
