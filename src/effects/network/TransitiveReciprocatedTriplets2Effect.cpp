/*
 * Looks up the same FR table entry for the contribution and the statistic, so a given table state
 * yields the same value for a tie in both.
 */
#include "effects/network/TransitiveReciprocatedTriplets2Effect.h"

#include "model/tables/TwoPathTable.h"

namespace korva
{

TransitiveReciprocatedTriplets2Effect::TransitiveReciprocatedTriplets2Effect(
    const EffectInfo* pEffectInfo) :
    OneModeNetworkEffect(pEffectInfo)
{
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
