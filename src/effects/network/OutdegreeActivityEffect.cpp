/*
 * Works with the ego statistic d (d - c), d being the ego's out-degree and c a centring value that
 * stays 0 unless centring is on and initialize has loaded it. calculateContribution gives the
 * change for one alter, and alterTerm gives the same change as a table by tie code. The endowment
 * statistics take degrees from the start of the period instead of the current network.
 */
#include "effects/network/OutdegreeActivityEffect.h"

#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "model/EffectInfo.h"
#include "network/Network.h"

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
        lcentering = pData->pNetworkData(lvariableName)->averageOutDegree();
    }
}

double OutdegreeActivityEffect::calculateContribution(int alter) const
{
    // d (d - c) changes by 2d + 1 - c when d grows by one.
    int degree = pNetwork()->outDegree(ego());
    // With d = 3 and c = 0, an existing tie gives 9 - 4 = 5 and a new one 16 - 9 = 7.
    return (outTieExists(alter) ? 2 * degree - 1 : 2 * degree + 1) - lcentering;
}

bool OutdegreeActivityEffect::alterTerm(AlterTerm& rTerm) const
{
    // Tie codes 2 and 3: the tie to the alter exists.
    const int degree = pNetwork()->outDegree(ego());
    rTerm = AlterTerm();
    rTerm.tie[0] = rTerm.tie[1] = 2 * degree + 1;
    rTerm.tie[2] = rTerm.tie[3] = 2 * degree - 1;
    // The centring stays out of the four tie values and travels as the offset.
    rTerm.offset = lcentering;
    return true;
}

double OutdegreeActivityEffect::endowmentStatistic(Network* pLostTiesNetwork)
{
    return endowmentStatistic(pLostTiesNetwork, false).first;
}

std::pair<double, double*> OutdegreeActivityEffect::endowmentStatistic(
    Network* pLostTiesNetwork, bool actorStatistics)
{
    const Network* pStart = pData()->pNetwork(period());
    return senderWeightedSum(pLostTiesNetwork, actorStatistics,
        [this, pStart](int k) { return pStart->outDegree(k) - lcentering; });
}

double OutdegreeActivityEffect::tieStatistic(int)
{
    return pNetwork()->outDegree(ego()) - lcentering;
}

} // namespace korva
