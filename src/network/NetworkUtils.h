#ifndef KORVA_NETWORK_NETWORKUTILS_H
#define KORVA_NETWORK_NETWORKUTILS_H

#include <vector>

#include "network/IncidentTieIterator.h"

namespace korva
{

class Network;

// The number of actors present in both ascending sequences. Taken by value,
// so the caller's iterators do not move.
int commonActorCount(IncidentTieIterator first, IncidentTieIterator second);

// A new plain network of first's sizes, owned by the caller, with value 1 at
// every tie present in exactly one of the two networks (values are ignored).
// second needs at least first's senders, and its receivers must lie within
// first's receivers.
Network* symmetricDifference(const Network* first, const Network* second);

// Sets every tie of other to 0 in network through setTieValue, so network's
// listeners hear one withdrawal per removed tie and its modification count
// rises once per tie of other.
void subtractNetwork(Network* network, const Network* other);

// For every tie (i, j) of mask, sets network's (i, j) to values' (i, j)
// through setTieValue (0 removes the tie).
void replaceNetwork(Network* network, const Network* values, const Network* mask);

// A new vector, owned by the caller: ego and every actor tied to ego in
// either direction, ascending, each once.
std::vector<int>* primarySetting(const Network* network, int ego);

} // namespace korva

#endif
