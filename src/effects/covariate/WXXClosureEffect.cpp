#include "effects/covariate/WXXClosureEffect.h"

#include <algorithm>

#include "network/IncidentTieIterator.h"
#include "network/Network.h"

namespace korva
{

WXXClosureEffect::WXXClosureEffect(const EffectInfo* pEffectInfo) :
    DyadicCovariateDependentNetworkEffect(pEffectInfo),
    lsums(nullptr)
{
}

WXXClosureEffect::~WXXClosureEffect()
{
    delete[] lsums;
}

void WXXClosureEffect::initialize(const Data* pData, State* pState, int period, Cache* pCache)
{
    DyadicCovariateDependentNetworkEffect::initialize(pData, pState, period, pCache);
    requireCovariateShape(n(), n());
    delete[] lsums;
    lsums = nullptr;
    // Indexed by the alters: the receivers, more than the senders in some
    // two-mode networks.
    lsums = new double[pNetwork()->m()];
}

void WXXClosureEffect::preprocessEgo(int ego)
{
    DyadicCovariateDependentNetworkEffect::preprocessEgo(ego);
    calculateSums(ego, pNetwork(), lsums);
}

double WXXClosureEffect::calculateContribution(int alter) const
{
    return lsums[alter];
}

double WXXClosureEffect::tieStatistic(int alter)
{
    return lsums[alter];
}

void WXXClosureEffect::calculateSums(int ego, const Network* pNetwork, double* sums) const
{
    std::fill(sums, sums + pNetwork->m(), 0.0);
    for (DyadicCovariateValueIterator iter = rowValues(ego); iter.valid(); iter.next())
    {
        int h = iter.actor();
        // Through h = ego the closing tie would be the ego's own tie to k:
        // counting it would make the sums depend on the tie they price.
        if (h == ego)
        {
            continue;
        }
        double weight = iter.value();
        for (IncidentTieIterator ties = pNetwork->outTies(h); ties.valid(); ties.next())
        {
            sums[ties.actor()] += weight;
        }
    }
}

} // namespace korva
