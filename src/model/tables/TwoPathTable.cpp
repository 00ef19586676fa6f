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
    const Network& network = *pNetwork();
    for (; iter.valid(); iter.next())
    {
        int h = iter.actor();
        switch (secondDirection())
        {
        case OUT_TIES:
            performSecondStep(network.outTies(h));
            break;
        case IN_TIES:
            performSecondStep(network.inTies(h, "tpt2"));
            break;
        default:
            performSecondStep(reciprocatedNeighbors(network, h));
            break;
        }
    }
}

} // namespace korva
