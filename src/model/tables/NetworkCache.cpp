/*
 * Keeps, for one network and one current ego, the ego's tie values as arrays indexed by actor,
 * together with the tables of configuration counts. initialize() moves everything to a new ego: it
 * refills the tie values at once but only marks the ego-centric tables for calculation on their
 * first read. The tie values are a snapshot, so later changes to the network show only after the
 * next initialize().
 */
#include "model/tables/NetworkCache.h"

#include <algorithm>
#include <stdexcept>

#include "model/tables/BetweennessTable.h"
#include "model/tables/CriticalInStarTable.h"
#include "model/tables/TwoPathTable.h"
#include "model/tables/TouchedValues.h"
#include "network/Network.h"

namespace korva
{

namespace
{

// Returns the pointer it checks, so that the test can stand inside the constructor's initialiser
// list.
const Network* checkedNetwork(const Network* pNetwork)
{
    if (!pNetwork)
    {
        throw std::invalid_argument("A network cache needs a network");
    }
    return pNetwork;
}


} // namespace

// Out-tie values are indexed by receiver and so need m entries, in-tie values by sender and need
// n. A two-mode network keeps no in-tie values, and the zero array covers the larger dimension.
NetworkCache::NetworkCache(const Network* pNetwork) :
    lpNetwork(checkedNetwork(pNetwork)),
    loneModeNetwork(pNetwork->isOneMode()),
    loutTieValues(pNetwork->m(), 0),
    linTieValues(loneModeNetwork ? pNetwork->n() : 0, 0),
    lzeros(std::max(pNetwork->n(), pNetwork->m()), 0),
    loutTouched(),
    linTouched(),
    lstepType(0)
{
    // The tables read the owner's network while being constructed, so they are made in the body,
    // once the members are set. For a two-mode network the one-mode tables stay null.
    if (loneModeNetwork)
    {
        lpTwoPathTable.reset(new TwoPathTable(this, OUT_TIES, OUT_TIES));
        lpReverseTwoPathTable.reset(new TwoPathTable(this, IN_TIES, IN_TIES));
    }
    // Made for both kinds of network: an out-step followed by an in-step starts and ends at
    // senders, even when receivers are a separate set.
    lpInStarTable.reset(new TwoPathTable(this, OUT_TIES, IN_TIES));
    if (loneModeNetwork)
    {
        lpOutStarTable.reset(new TwoPathTable(this, IN_TIES, OUT_TIES));
        lpCriticalInStarTable.reset(new CriticalInStarTable(this));
        lpRRTable.reset(new TwoPathTable(this, RECIPROCATED_TIES, RECIPROCATED_TIES));
        lpRFTable.reset(new TwoPathTable(this, RECIPROCATED_TIES, OUT_TIES));
        lpRBTable.reset(new TwoPathTable(this, RECIPROCATED_TIES, IN_TIES));
        lpFRTable.reset(new TwoPathTable(this, OUT_TIES, RECIPROCATED_TIES));
        lpBRTable.reset(new TwoPathTable(this, IN_TIES, RECIPROCATED_TIES));
        lpBetweennessTable.reset(new BetweennessTable(this));
    }
    initialize(-1);
}

NetworkCache::~NetworkCache() = default;

void NetworkCache::initialize(int ego)
{
    const Network& network = *lpNetwork;
    // An ego outside the senders, such as the -1 passed by the constructor, raises no error here
    // and leaves all tie values at 0.
    bool validEgo = ego >= 0 && ego < network.n();

    // The previous ego's values must go before the new ones are written, or ties the new ego lacks
    // would seem to exist.
    clearTouchedValues(loutTieValues, loutTouched, network.m());
    if (validEgo)
    {
        for (IncidentTieIterator iter = network.outTies(ego); iter.valid(); iter.next())
        {
            loutTieValues[iter.actor()] = iter.value();
            // Each written index is noted for the clearing at the next binding. If ego 2 has one
            // tie, to actor 4 with value 3, entry 4 holds 3 and only 4 is noted.
            loutTouched.push_back(iter.actor());
        }
    }

    if (loneModeNetwork)
    {
        clearTouchedValues(linTieValues, linTouched, network.n());
        if (validEgo)
        {
            for (IncidentTieIterator iter = network.inTies(ego, "nwc"); iter.valid();
                iter.next())
            {
                linTieValues[iter.actor()] = iter.value();
                linTouched.push_back(iter.actor());
            }
        }
        // Binding is needed even when the ego is the same as before, since it is what makes these
        // tables count again after a network change. The betweenness table is left out because it
        // depends on no ego.
        lpTwoPathTable->initialize(ego);
        lpReverseTwoPathTable->initialize(ego);
        lpOutStarTable->initialize(ego);
        lpCriticalInStarTable->initialize(ego);
        lpRRTable->initialize(ego);
        lpRFTable->initialize(ego);
        lpRBTable->initialize(ego);
        lpFRTable->initialize(ego);
        lpBRTable->initialize(ego);
    }

    lpInStarTable->initialize(ego);
}

// Null for a two-mode network, as is every table here except the in-star table.
EgocentricConfigurationTable* NetworkCache::pTwoPathTable() const
{
    return lpTwoPathTable.get();
}

EgocentricConfigurationTable* NetworkCache::pReverseTwoPathTable() const
{
    return lpReverseTwoPathTable.get();
}

EgocentricConfigurationTable* NetworkCache::pInStarTable() const
{
    return lpInStarTable.get();
}

EgocentricConfigurationTable* NetworkCache::pOutStarTable() const
{
    return lpOutStarTable.get();
}

EgocentricConfigurationTable* NetworkCache::pRRTable() const
{
    return lpRRTable.get();
}

CriticalInStarTable* NetworkCache::pCriticalInStarTable() const
{
    return lpCriticalInStarTable.get();
}

TwoPathTable* NetworkCache::pRFTable() const
{
    return lpRFTable.get();
}

TwoPathTable* NetworkCache::pRBTable() const
{
    return lpRBTable.get();
}

// Takes an out-tie first and a reciprocated tie second. pRFTable() has the steps the other way
// round, so the two counts generally differ.
TwoPathTable* NetworkCache::pFRTable() const
{
    return lpFRTable.get();
}

TwoPathTable* NetworkCache::pBRTable() const
{
    return lpBRTable.get();
}

// Needs no binding: its get() recalculates by itself when the network has changed, unlike the
// ego-centric tables.
BetweennessTable* NetworkCache::pBetweennessTable() const
{
    return lpBetweennessTable.get();
}

} // namespace korva
