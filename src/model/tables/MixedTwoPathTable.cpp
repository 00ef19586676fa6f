/*
 * Counts two-step paths from the ego whose first step lies in the first network and whose second
 * lies in the second. calculate() picks the first-step iterator by direction, performFirstStep()
 * visits each middle actor h, and the inherited performSecondStep() takes the neighbours of h.
 */
#include "model/tables/MixedTwoPathTable.h"

#include "model/tables/NeighborSteps.h"
#include "network/Network.h"

namespace korva
{

MixedTwoPathTable::MixedTwoPathTable(TwoNetworkCache* pOwner, Direction firstDirection,
    Direction secondDirection) :
    TwoStepTable(pOwner, firstDirection, secondDirection)
{
}

MixedTwoPathTable::~MixedTwoPathTable() = default;

void MixedTwoPathTable::calculate()
{
    fitToNetworks();
    // Follows the fitting, so that the remembered indices belong to the table's present size. It
    // also means an unknown direction leaves every entry at 0.
    clearTouchedEntries();
    const Network& first = *pFirstNetwork();
    int ego = this->ego();

    switch (firstDirection())
    {
    case OUT_TIES:
        performFirstStep(first.outTies(ego));
        break;
    case IN_TIES:
        performFirstStep(first.inTies(ego, "mtpt1"));
        break;
    case RECIPROCATED_TIES:
    case EITHER_TIES:
        // An either-direction first step deliberately follows reciprocated
        // ties only.
        performFirstStep(reciprocatedNeighbors(first, ego));
        break;
    default:
        break;
    }
}

// A template because plain, reciprocated and either-direction neighbours come from different
// iterator types.
template<class Iterator>
void MixedTwoPathTable::performFirstStep(Iterator iter)
{
    const Network& second = *pSecondNetwork();
    for (; iter.valid(); iter.next())
    {
        int h = iter.actor();
        switch (secondDirection())
        {
        case OUT_TIES:
            performSecondStep(second.outTies(h));
            break;
        case IN_TIES:
            performSecondStep(second.inTies(h, "mtpt2"));
            break;
        case RECIPROCATED_TIES:
            performSecondStep(reciprocatedNeighbors(second, h));
            break;
        case EITHER_TIES:
            // A neighbour tied to h both ways counts once for this h, but again for each other h:
            // if the ego reaches 1 and 2 and both lead to 4, entry 4 becomes 2.
            performSecondStep(eitherNeighbors(second, h));
            break;
        default:
            break;
        }
    }
}

} // namespace korva
