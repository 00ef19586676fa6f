/*
 * Values a tie by the number of actors, the ego included, that send ties to the alter in both
 * networks, or by the root of that number. The ego's own tie to the alter in the second network is
 * the condition for any value other than zero.
 */
#include "effects/network/DoubleInPopEffect.h"

#include "model/EffectInfo.h"
#include "network/CommonNeighborIterator.h"
#include "network/Network.h"
#include "utils/SqrtTable.h"

namespace korva
{

DoubleInPopEffect::DoubleInPopEffect(const EffectInfo* pEffectInfo) :
    MixedNetworkEffect(pEffectInfo),
    lroot(pEffectInfo->internalEffectParameter() >= 2),
    lpSqrtTable(SqrtTable::instance())
{
}

void DoubleInPopEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    MixedNetworkEffect::initialize(pData, pState, period, pCache);
    requireMatchingNetworks(true);
}

int DoubleInPopEffect::doubleInDegree(int alter, bool excludeEgo) const
{
    const int ego = this->ego();
    int count = 0;
    for (CommonNeighborIterator iter(pFirstNetwork()->inTies(alter),
             pSecondNetwork()->inTies(alter));
         iter.valid(); iter.next())
    {
        // The contribution leaves the ego out and adds it back as 1, so it is the same whether or
        // not the tie exists: two other double senders give 3 either way.
        if (!excludeEgo || iter.actor() != ego)
        {
            count++;
        }
    }
    return count;
}

double DoubleInPopEffect::calculateContribution(int alter) const
{
    if (!secondOutTieExists(alter))
    {
        return 0;
    }
    // With the tie, the ego is one of the senders of both kinds.
    const int x = 1 + doubleInDegree(alter, true);
    return lroot ? lpSqrtTable->sqrt(x) : x;
}

double DoubleInPopEffect::tieStatistic(int alter)
{
    if (!secondOutTieExists(alter))
    {
        return 0;
    }
    // The tie is present in both networks here, so the ego is already among the common senders and
    // no 1 is added.
    const int x = doubleInDegree(alter, false);
    return lroot ? lpSqrtTable->sqrt(x) : x;
}

} // namespace korva
