#include "effects/network/MixedOnlyTwoPathEffect.h"

#include <stdexcept>

#include "network/CommonNeighborIterator.h"
#include "network/Network.h"

namespace korva
{

MixedOnlyTwoPathEffect::MixedOnlyTwoPathEffect(const EffectInfo* pEffectInfo) :
    MixedNetworkEffect(pEffectInfo)
{
}

void MixedOnlyTwoPathEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    MixedNetworkEffect::initialize(pData, pState, period, pCache);
    if (!pSecondNetwork()->isOneMode())
    {
        throw std::runtime_error("One-mode second network expected in MixedOnlyTwoPathEffect");
    }
    requireMatchingNetworks(false);
}

double MixedOnlyTwoPathEffect::calculateContribution(int alter) const
{
    // The in-star table gives, for each h, the number of out-neighbours that
    // the ego and h share. A contact h with h -> alter changes status with
    // the tie exactly when alter is their only shared out-neighbour (tie
    // present) or when they share none yet (tie absent).
    const int ego = this->ego();
    const int unchanged = firstOutTieExists(alter) ? 1 : 0;
    int contribution = 0;
    for (CommonNeighborIterator iter(pSecondNetwork()->outTies(ego),
             pFirstNetwork()->inTies(alter));
         iter.valid(); iter.next())
    {
        const int h = iter.actor();
        if (h != ego && pInStarTable()->get(h) == unchanged)
        {
            contribution++;
        }
    }
    return contribution;
}

double MixedOnlyTwoPathEffect::egoStatistic(int ego, const Network*)
{
    int statistic = 0;
    for (IncidentTieIterator iter = pSecondNetwork()->outTies(ego); iter.valid(); iter.next())
    {
        const int h = iter.actor();
        if (h != ego && pInStarTable()->get(h) > 0)
        {
            statistic++;
        }
    }
    return statistic;
}

} // namespace korva
