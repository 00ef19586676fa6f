/*
 * Values a tie by how many alters the ego reaches in both networks, counted afresh on each call by
 * walking the two sets of out-ties together. The contribution takes differences of term, while
 * tieStatistic gives each doubly tied alter f(c), so that the c of them add up to the same c f(c).
 */
#include "effects/network/DoubleOutActEffect.h"

#include "model/EffectInfo.h"
#include "network/CommonNeighborIterator.h"
#include "network/Network.h"
#include "utils/SqrtTable.h"

namespace korva
{

DoubleOutActEffect::DoubleOutActEffect(const EffectInfo* pEffectInfo) :
    MixedNetworkEffect(pEffectInfo),
    lroot(pEffectInfo->internalEffectParameter() >= 2),
    lpSqrtTable(SqrtTable::instance())
{
}

void DoubleOutActEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    MixedNetworkEffect::initialize(pData, pState, period, pCache);
    requireMatchingNetworks(true);
}

int DoubleOutActEffect::doubleOutDegree() const
{
    int count = 0;
    for (CommonNeighborIterator iter(pFirstNetwork()->outTies(ego()),
             pSecondNetwork()->outTies(ego()));
         iter.valid(); iter.next())
    {
        count++;
    }
    return count;
}

double DoubleOutActEffect::term(int c) const
{
    return lroot ? c * lpSqrtTable->sqrt(c) : static_cast<double>(c) * c;
}

double DoubleOutActEffect::calculateContribution(int alter) const
{
    if (!secondOutTieExists(alter))
    {
        return 0;
    }
    // The change of c f(c) when c grows by one, c counted with the tie
    // when it exists.
    const int c = doubleOutDegree();
    // An existing tie is itself in c, so c - 1 is at least 0. In the raw form with c = 2 it is
    // worth 4 - 1 = 3, and a missing tie 9 - 4 = 5.
    return firstOutTieExists(alter) ? term(c) - term(c - 1) : term(c + 1) - term(c);
}

double DoubleOutActEffect::tieStatistic(int alter)
{
    if (!secondOutTieExists(alter))
    {
        return 0;
    }
    const int c = doubleOutDegree();
    return lroot ? lpSqrtTable->sqrt(c) : c;
}

} // namespace korva
