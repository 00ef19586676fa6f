/*
 * Uses one table, read at the alter, for both the contribution and the statistic, so the two agree
 * for any given state of the table. Neither scales the entry.
 */
#include "effects/TransitiveReciprocatedTriplets2Effect.h"

#include "effects/NetworkEffectChecks.h"
#include "model/tables/TwoPathTable.h"

namespace korva
{

TransitiveReciprocatedTriplets2Effect::TransitiveReciprocatedTriplets2Effect(
    const EffectInfo* pEffectInfo) :
    NetworkEffect(pEffectInfo)
{
}

void TransitiveReciprocatedTriplets2Effect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, period, pCache);
    // This runs at binding so that a wrong network fails here with the effect's name, before any
    // table is read.
    requireOneModeNetwork(pNetworkCache(), pEffectInfo());
}

double TransitiveReciprocatedTriplets2Effect::calculateContribution(int alter) const
{
    return pFRTable()->get(alter);
}

double TransitiveReciprocatedTriplets2Effect::tieStatistic(int alter)
{
    return pFRTable()->get(alter);
}

} // namespace korva
