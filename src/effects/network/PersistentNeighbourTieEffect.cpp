/*
 * Compares the current network with the one at the start of the period to score ties the ego has
 * gained. The contribution is a constant 0, so all the work lies in tieStatistic.
 */
#include "effects/network/PersistentNeighbourTieEffect.h"

#include "data/NetworkLongitudinalData.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"

namespace korva
{

PersistentNeighbourTieEffect::PersistentNeighbourTieEffect(const EffectInfo* pEffectInfo,
    bool alterToNeighbour) :
    OneModeNetworkEffect(pEffectInfo),
    lalterToNeighbour(alterToNeighbour)
{
}

double PersistentNeighbourTieEffect::calculateContribution(int) const
{
    return 0;
}

double PersistentNeighbourTieEffect::tieStatistic(int alter)
{
    const Network* pStart = pData()->pNetwork(period());
    int e = ego();
    // Past this test no h in the loop can be the alter, since each h had a tie from the ego at the
    // start.
    if (pStart->tieValue(e, alter) != 0)
    {
        return 0;
    }

    // Only the ego's ties that exist at both ends of the period carry the
    // configuration.
    int sum = 0;
    for (IncidentTieIterator iter = pStart->outTies(e); iter.valid(); iter.next())
    {
        int h = iter.actor();
        if (outTieExists(h))
        {
            int from = lalterToNeighbour ? alter : h;
            int to = lalterToNeighbour ? h : alter;
            // The product vanishes unless the tie exists at both times; values 2 and 3 add 6.
            sum += pNetwork()->tieValue(from, to) * pStart->tieValue(from, to);
        }
    }
    return sum;
}

} // namespace korva
