/*
 * Scores an ego by d (d - c), where d is its out-degree and c an optional centering constant.
 * Initialization fixes c, and every later figure subtracts it. Single contributions and the bulk
 * version use the same two formulas, one for a tie that exists and one for a tie that would be
 * added, so they must be changed together.
 */
#include "effects/OutdegreeActivityEffect.h"

#include <cstddef>

#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "model/EffectInfo.h"
#include "network/Network.h"

#include "model/tables/NetworkCache.h"

namespace korva
{

OutdegreeActivityEffect::OutdegreeActivityEffect(const EffectInfo* pEffectInfo,
    bool centered) :
    NetworkEffect(pEffectInfo),
    lcentered(centered),
    lcentering(0),
    lvariableName(pEffectInfo->variableName())
{
}

void OutdegreeActivityEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, period, pCache);
    if (lcentered)
    {
        // Without centering the value stays at the constructor's 0, so the formulas below need no
        // branch for it.
        lcentering = pData->pNetworkData(lvariableName)->averageOutDegree();
    }
}

double OutdegreeActivityEffect::calculateContribution(int alter) const
{
    // d (d - c) changes by 2d + 1 - c when d grows by one.
    int degree = pNetwork()->outDegree(ego());
    // For an existing tie the figure is what the tie is worth now, d (d - c) minus the same for d
    // - 1. With d = 3 and c = 2 that is 3 - 0 = 3, while a new tie gives 8 - 3 = 5.
    return (outTieExists(alter) ? 2 * degree - 1 : 2 * degree + 1) - lcentering;
}

void OutdegreeActivityEffect::addContributions(double weight, const bool* pPermitted,
    double* pSums, int stride) const
{
    // The ego's out-degree is the same for every alter.
    const int degree = pNetwork()->outDegree(ego());
    const double dropped = (2 * degree - 1) - lcentering;
    const double added = (2 * degree + 1) - lcentering;
    const NetworkCache* pCache = pNetworkCache();
    forEachAlter(pPermitted, [&](int j) {
        const double contribution = pCache->outTieValue(j) != 0 ? dropped : added;
        // Sums are interleaved: with a stride of 3, alter 2 adds to element 6.
        pSums[static_cast<std::size_t>(j) * stride] += contribution * weight;
    });
}

double OutdegreeActivityEffect::endowmentStatistic(Network* pLostTiesNetwork)
{
    return endowmentStatistic(pLostTiesNetwork, false).first;
}

std::pair<double, double*> OutdegreeActivityEffect::endowmentStatistic(
    Network* pLostTiesNetwork, bool actorStatistics)
{
    const Network* pStart = pData()->pNetwork(period());
    // Lost ties are weighted by the sender's out-degree in the network of the period's start, not
    // by its current one.
    return senderWeightedSum(pLostTiesNetwork, actorStatistics,
        [this, pStart](int k) { return pStart->outDegree(k) - lcentering; });
}

double OutdegreeActivityEffect::tieStatistic(int)
{
    // Each of the d ties yields d - c, so their sum over the ego is d (d - c).
    return pNetwork()->outDegree(ego()) - lcentering;
}

} // namespace korva
