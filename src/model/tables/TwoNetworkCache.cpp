/*
 * Keeps two dense arrays of the ego's out-tie values, one slot per receiver of each network,
 * beside eight mixed two-path tables that are handed this cache. A call to initialize(ego) wipes
 * what the previous ego left, refills the arrays and then rebinds the tables, so what the
 * accessors return belongs to the ego of the last call. The constructor makes one such call itself
 * with an ego that matches no sender.
 */
#include "model/tables/TwoNetworkCache.h"

#include <stdexcept>

#include "model/tables/MixedTwoPathTable.h"
#include "model/tables/TouchedValues.h"
#include "network/Network.h"

namespace korva
{

namespace
{

const Network* checkedNetwork(const Network* pNetwork)
{
    if (!pNetwork)
    {
        throw std::invalid_argument("A two-network cache needs two networks");
    }
    return pNetwork;
}


// Fills the ego's out-tie values of a network; returns the number of ties.
int fillValues(const Network& network, int ego, std::vector<int>& values,
    std::vector<int>& touched)
{
    // Counts stored ties, not their values: two ties valued 2 and 3 give a degree of 2. Each
    // written index also goes into touched, since the next clearing zeroes no other entries.
    int degree = 0;
    for (IncidentTieIterator iter = network.outTies(ego); iter.valid(); iter.next())
    {
        values[iter.actor()] = iter.value();
        touched.push_back(iter.actor());
        degree++;
    }
    return degree;
}

} // namespace

// Both null checks run in the first two initialisers, before the later ones dereference the raw
// pointers. Members are initialised in declaration order, so the network pointers must stay
// declared first.
TwoNetworkCache::TwoNetworkCache(const Network* pFirstNetwork, const Network* pSecondNetwork) :
    lpFirstNetwork(checkedNetwork(pFirstNetwork)),
    lpSecondNetwork(checkedNetwork(pSecondNetwork)),
    lfirstOneMode(pFirstNetwork->isOneMode()),
    lsecondOneMode(pSecondNetwork->isOneMode()),
    lfirstOutTieValues(pFirstNetwork->m(), 0),
    lsecondOutTieValues(pSecondNetwork->m(), 0),
    lfirstTouched(),
    lsecondTouched(),
    lsecondOutDegree(0)
{
    // The one conditional table: otherwise the pointer stays null, which pFFTable() passes on and
    // initialize skips.
    if (lfirstOneMode)
    {
        lpFFTable.reset(new MixedTwoPathTable(this, OUT_TIES, OUT_TIES));
    }
    lpFBTable.reset(new MixedTwoPathTable(this, OUT_TIES, IN_TIES));
    lpBFTable.reset(new MixedTwoPathTable(this, IN_TIES, OUT_TIES));
    lpFRTable.reset(new MixedTwoPathTable(this, OUT_TIES, RECIPROCATED_TIES));
    lpEETable.reset(new MixedTwoPathTable(this, EITHER_TIES, EITHER_TIES));
    lpFETable.reset(new MixedTwoPathTable(this, OUT_TIES, EITHER_TIES));
    lpERTable.reset(new MixedTwoPathTable(this, EITHER_TIES, RECIPROCATED_TIES));
    lpRFTable.reset(new MixedTwoPathTable(this, RECIPROCATED_TIES, OUT_TIES));
    // No sender has index -1, so the arrays stay zero and the tables still get a defined ego.
    initialize(-1);
}

TwoNetworkCache::~TwoNetworkCache() = default;

void TwoNetworkCache::initialize(int ego)
{
    const Network& first = *lpFirstNetwork;
    const Network& second = *lpSecondNetwork;

    // Clearing comes before filling because the touched list still describes the previous ego; it
    // also fits the array to the current number of receivers, so the indices written next are in
    // range.
    clearTouchedValues(lfirstOutTieValues, lfirstTouched, first.m());
    if (ego >= 0 && ego < first.n())
    {
        fillValues(first, ego, lfirstOutTieValues, lfirstTouched);
    }

    clearTouchedValues(lsecondOutTieValues, lsecondTouched, second.m());
    lsecondOutDegree = 0;
    // Each network has its own sender range: ego 5 with 10 first and 4 second senders gets values
    // in the first alone, and the degree keeps the 0 set above.
    if (ego >= 0 && ego < second.n())
    {
        lsecondOutDegree = fillValues(second, ego, lsecondOutTieValues, lsecondTouched);
    }

    if (lpFFTable)
    {
        lpFFTable->initialize(ego);
    }
    lpFBTable->initialize(ego);
    lpBFTable->initialize(ego);
    lpFRTable->initialize(ego);
    lpEETable->initialize(ego);
    lpFETable->initialize(ego);
    lpERTable->initialize(ego);
    lpRFTable->initialize(ego);
}

MixedTwoPathTable* TwoNetworkCache::pFFTable() const
{
    return lpFFTable.get();
}

MixedTwoPathTable* TwoNetworkCache::pFBTable() const
{
    return lpFBTable.get();
}

MixedTwoPathTable* TwoNetworkCache::pBFTable() const
{
    return lpBFTable.get();
}

MixedTwoPathTable* TwoNetworkCache::pFRTable() const
{
    return lpFRTable.get();
}

MixedTwoPathTable* TwoNetworkCache::pEETable() const
{
    return lpEETable.get();
}

MixedTwoPathTable* TwoNetworkCache::pFETable() const
{
    return lpFETable.get();
}

MixedTwoPathTable* TwoNetworkCache::pERTable() const
{
    return lpERTable.get();
}

MixedTwoPathTable* TwoNetworkCache::pRFTable() const
{
    return lpRFTable.get();
}

} // namespace korva
