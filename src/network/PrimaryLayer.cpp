/*
 * Keeps two derived networks in step with a one-mode network: shared-neighbour counts and the 0/1
 * primary ties that follow from them. Initialization fills both in full, after which each tie
 * event adjusts only the pairs it affects. An event needs an earlier initialization, and the
 * observed network must already hold the change, because direct ties are read back from it.
 */
#include "network/PrimaryLayer.h"

#include <stdexcept>
#include <string>

#include "network/IncidentTieIterator.h"
#include "network/Network.h"
#include "network/OneModeNetwork.h"

#include "utils/RError.h"

namespace korva
{

PrimaryLayer::PrimaryLayer() : lpCounts(), lpLayer()
{
}

PrimaryLayer::~PrimaryLayer() = default;

void PrimaryLayer::initialize(const Network& network)
{
    // The first network seen fixes the size of both; later calls reuse these objects.
    if (!lpCounts)
    {
        if (!network.isOneMode())
        {
            throw RError("not implemented");
        }
        lpCounts.reset(new OneModeNetwork(network.n(), false));
        lpLayer.reset(new OneModeNetwork(network.n(), false));
    }
    // Refilling writes only pairs that are tied or share a neighbour, so older entries must be
    // emptied first.
    lpCounts->clear();
    lpLayer->clear();
    if (network.isOneMode())
    {
        initializeOneMode(network);
    }
    else
    {
        initializeTwoMode(network);
    }
}

void PrimaryLayer::initializeTwoMode(const Network&)
{
    throw RError("primary layer not implemented for two-mode");
}

// x and its neighbours are partners, and so are x and every actor it
// shares a neighbour with.
void PrimaryLayer::initializeOneMode(const Network& network)
{
    countSharedNeighbours(
        network, [this](int x, int middle) { lpLayer->setTieValue(x, middle, 1); },
        [this](int x, int y, int count) {
            lpCounts->setTieValue(x, y, count);
            lpLayer->setTieValue(x, y, 1);
        });
}

int PrimaryLayer::size(int actor) const
{
    if (!lpLayer)
    {
        throw std::out_of_range("PrimaryLayer: The number " + std::to_string(actor) +
                                " is not in the range [0,0) of actors of the layer");
    }
    return lpLayer->outDegree(actor);
}

void PrimaryLayer::onTieIntroductionEvent(const Network& network, int ego, int alter)
{
    if (!network.isOneMode())
    {
        throw RError("not implemented");
    }
    modify2PathCountOneMode(network, ego, alter, 1);
}

void PrimaryLayer::onTieWithdrawalEvent(const Network& network, int ego, int alter)
{
    if (!network.isOneMode())
    {
        throw RError("not implemented");
    }
    modify2PathCountOneMode(network, ego, alter, -1);
}

void PrimaryLayer::onNetworkClearEvent(const Network&)
{
    if (lpCounts)
    {
        lpCounts->clear();
        lpLayer->clear();
    }
}

void PrimaryLayer::onNetworkDisposeEvent(const Network&)
{
}

void PrimaryLayer::updateSingleTieValue(const Network& network, int x, int y, int delta)
{
    // A delta of 0 keeps the count and only refreshes the primary tie. If a count of 1 gets delta
    // -1 and no direct tie exists, both entries become 0.
    int count = lpCounts->tieValue(x, y) + delta;
    lpCounts->setTieValue(x, y, count);
    // Tied in either direction, whatever the sign of the values.
    bool partners = count > 0 || network.tieValue(x, y) != 0 || network.tieValue(y, x) != 0;
    lpLayer->setTieValue(x, y, partners ? 1 : 0);
}

void PrimaryLayer::modify2PathCountOneMode(const Network& network, int ego, int alter, int delta)
{
    if (!lpCounts)
    {
        throw std::out_of_range("PrimaryLayer: a tie event reached a layer that was never "
                                "initialised");
    }
    // Storing 2->3 beside 1->2 gives actors 1 and 3 the shared neighbour 2, so both orders of that
    // pair rise by 1.
    bool changed = updateSharedNeighbours(network, ego, alter, delta,
        [this, &network](int x, int y, int d) { updateSingleTieValue(network, x, y, d); });
    // False means that ego and alter are neighbours exactly as before, so neither layer needs a
    // change.
    if (changed)
    {
        // The direct tie changed: recompute the pair's primary value.
        updateSingleTieValue(network, ego, alter, 0);
        updateSingleTieValue(network, alter, ego, 0);
    }
}

} // namespace korva
