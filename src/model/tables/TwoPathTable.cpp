#include "model/tables/TwoPathTable.h"

#include <stdexcept>

#include "model/tables/NeighborSteps.h"
#include "network/Network.h"

namespace korva
{

TwoPathTable::TwoPathTable(NetworkCache* pOwner, Direction firstDirection,
    Direction secondDirection) :
    TwoStepTable(pOwner, firstDirection, secondDirection)
{
    // The entries are the senders: on a two-mode network only a second step
    // along in-ties is sure to end at one.
    if (!pNetwork()->isOneMode() && secondDirection != IN_TIES)
    {
        throw std::invalid_argument(
            "A two-path table of a two-mode network needs in-ties as its second step");
    }
}

TwoPathTable::~TwoPathTable() = default;

void TwoPathTable::calculate()
{
    fitToNetwork();
    clearTouchedEntries();
    const Network& network = *pNetwork();
    int ego = this->ego();

    switch (firstDirection())
    {
    case OUT_TIES:
        performFirstStep(network.outTies(ego));
        break;
    case IN_TIES:
        performFirstStep(network.inTies(ego, "tpt1"));
        break;
    default:
        performFirstStep(reciprocatedNeighbors(network, ego));
        break;
    }
}

template<class Iterator>
void TwoPathTable::performFirstStep(Iterator iter)
{
    // The neighbours' ties lie apart in memory: asking for all of them
    // before the walk lets their loads overlap.
    if (secondDirection() == OUT_TIES || secondDirection() == IN_TIES)
    {
        const Network& network = *pNetwork();
        for (Iterator ahead = iter; ahead.valid(); ahead.next())
        {
            const int h = ahead.actor();
            (secondDirection() == OUT_TIES ? network.rOutTieMap(h) : network.rInTieMap(h, "tpt2"))
                .prefetch();
        }
    }
    for (; iter.valid(); iter.next())
    {
        performSecondStep(iter.actor());
    }
}

void TwoPathTable::performSecondStep(int h)
{
    // The network stays as it is while the table counts: its ties are read
    // in place.
    const Network& network = *pNetwork();
    switch (secondDirection())
    {
    case OUT_TIES:
        countPartners(network.rOutTieMap(h));
        break;
    case IN_TIES:
        countPartners(network.rInTieMap(h, "tpt2"));
        break;
    default:
        TwoStepTable::performSecondStep(reciprocatedNeighbors(network, h));
        break;
    }
}

void TwoPathTable::countPartners(const SortedTieMap& rTies)
{
    for (const SortedTieMap::Entry& rTie : rTies)
    {
        increment(rTie.first);
    }
}

} // namespace korva
