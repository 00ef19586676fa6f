#ifndef KORVA_NETWORK_DISTANCETWOLAYER_H
#define KORVA_NETWORK_DISTANCETWOLAYER_H

#include <vector>

#include "network/IncidentTieIterator.h"
#include "network/NetworkLayer.h"

namespace korva
{

// Per actor (per sender of a two-mode network), a sparse map of the actors
// sharing at least one neighbour (one-mode) or receiver (two-mode) with it,
// with the number shared. Map x holds y exactly when map y holds x, with
// the same positive count.
class DistanceTwoLayer : public NetworkLayer
{
public:
    DistanceTwoLayer();
    ~DistanceTwoLayer() override;

    void onTieIntroductionEvent(const Network& network, int ego, int alter) override;
    void onTieWithdrawalEvent(const Network& network, int ego, int alter) override;
    // Empties the maps but keeps them.
    void onNetworkClearEvent(const Network& network) override;
    // Frees the maps: the layer holds nothing until the next initialize.
    void onNetworkDisposeEvent(const Network& network) override;

    // The actors sharing a neighbour (or receiver) with actor, ascending,
    // each with the number shared as its value. Throws std::out_of_range for
    // an actor outside the maps held (every actor when none are held).
    IncidentTieIterator getDistanceTwoNeighbors(int actor) const
    {
        checkActor(actor);
        return IncidentTieIterator(ladjacency[actor]);
    }

    // The number of entries of the actor's map; checked as above.
    int size(int actor) const override
    {
        checkActor(actor);
        return ladjacency[actor].size();
    }

    void initialize(const Network& network) override;

private:
    void initializeOneMode(const Network& network);
    void initializeTwoMode(const Network& network);
    // Moves the counts of the touched actors into map x (which is empty)
    // and resets both scratch arrays.
    void fillMap(int x, std::vector<int>& counts, std::vector<int>& touched);
    void updateSingleTieValue(int x, int y, int delta);
    void modify2PathCountOneMode(const Network& network, int ego, int alter, int delta);
    void modify2PathCountTwoMode(const Network& network, int ego, int alter, int delta);
    void clear(int n);
    // Tie events need maps for every sender of the network.
    void checkHeldFor(const Network& network) const;

    void checkActor(int actor) const
    {
        if (actor < 0 || actor >= static_cast<int>(ladjacency.size()))
        {
            throwActorRangeError(actor);
        }
    }

    [[noreturn]] void throwActorRangeError(int actor) const;

    // One map per actor (sender); empty while the layer holds no maps.
    std::vector<SortedTieMap> ladjacency;
};

} // namespace korva

#endif
