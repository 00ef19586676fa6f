#include "effects/covariate/XXWClosureEffect.h"

#include <algorithm>

#include "effects/NetworkEffectChecks.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"

namespace korva
{

XXWClosureEffect::XXWClosureEffect(const EffectInfo* pEffectInfo, bool outStars,
    bool inStars) :
    DyadicCovariateDependentNetworkEffect(pEffectInfo),
    loutStarSums(nullptr),
    linStarSums(nullptr),
    loutStars(outStars),
    linStars(inStars)
{
}

XXWClosureEffect::~XXWClosureEffect()
{
    delete[] loutStarSums;
    delete[] linStarSums;
}

void XXWClosureEffect::initialize(const Data* pData, State* pState, int period, Cache* pCache)
{
    DyadicCovariateDependentNetworkEffect::initialize(pData, pState, period, pCache);
    requireOneModeNetwork(pNetworkCache(), pEffectInfo());
    requireCovariateShape(n(), n());
    delete[] loutStarSums;
    delete[] linStarSums;
    loutStarSums = nullptr;
    linStarSums = nullptr;
    loutStarSums = new double[n()];
    linStarSums = new double[n()];
}

void XXWClosureEffect::preprocessEgo(int ego)
{
    DyadicCovariateDependentNetworkEffect::preprocessEgo(ego);
    calculateOutStarSums(ego, pNetwork(), loutStarSums);
    calculateInStarSums(ego, pNetwork(), linStarSums);
}

double XXWClosureEffect::calculateContribution(int alter) const
{
    return (loutStars ? loutStarSums[alter] : 0) + (linStars ? linStarSums[alter] : 0);
}

double XXWClosureEffect::tieStatistic(int alter)
{
    // Each triangle h -> i -> j closed by w(h, j) counts once, for the
    // sender of its last tie. The in-star part of a contribution prices the
    // triangles that the new tie starts for another ego, so a contribution is
    // the change of the whole network's statistic, as for three-cycles.
    return loutStarSums[alter];
}

void XXWClosureEffect::calculateOutStarSums(int ego, const Network* pNetwork,
    double* sums) const
{
    std::fill(sums, sums + pNetwork->n(), 0.0);
    for (IncidentTieIterator ties = pNetwork->inTies(ego); ties.valid(); ties.next())
    {
        for (DyadicCovariateValueIterator iter = rowValues(ties.actor()); iter.valid();
             iter.next())
        {
            sums[iter.actor()] += iter.value();
        }
    }
}

void XXWClosureEffect::calculateInStarSums(int ego, const Network* pNetwork,
    double* sums) const
{
    std::fill(sums, sums + pNetwork->n(), 0.0);
    for (DyadicCovariateValueIterator iter = rowValues(ego); iter.valid(); iter.next())
    {
        double weight = iter.value();
        for (IncidentTieIterator ties = pNetwork->inTies(iter.actor()); ties.valid();
             ties.next())
        {
            sums[ties.actor()] += weight;
        }
    }
}

} // namespace korva
