#ifndef KORVA_MODEL_TABLES_NEIGHBORSTEPS_H
#define KORVA_MODEL_TABLES_NEIGHBORSTEPS_H

#include "network/CommonNeighborIterator.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"
#include "network/UnionNeighborIterator.h"

namespace korva
{

// The reciprocated and either-direction neighbours of an actor, built from
// the plain network operations so that every index is range checked by the
// network whatever its kind. The sender check comes first, as in the
// one-mode network's own operations.

inline CommonNeighborIterator reciprocatedNeighbors(const Network& network, int actor)
{
    IncidentTieIterator outTies = network.outTies(actor);
    return CommonNeighborIterator(network.inTies(actor), outTies);
}

inline UnionNeighborIterator eitherNeighbors(const Network& network, int actor)
{
    IncidentTieIterator outTies = network.outTies(actor);
    return UnionNeighborIterator(network.inTies(actor), outTies);
}

} // namespace korva

#endif
