#include "effects/network/OutdegreeActivitySqrtEffect.h"

#include "data/NetworkLongitudinalData.h"
#include "network/Network.h"
#include "utils/SqrtTable.h"

namespace korva
{

OutdegreeActivitySqrtEffect::OutdegreeActivitySqrtEffect(const EffectInfo* pEffectInfo) :
    NetworkEffect(pEffectInfo),
    lpSqrtTable(SqrtTable::instance())
{
}

double OutdegreeActivitySqrtEffect::calculateContribution(int alter) const
{
    // The change of d * sqrt(d) between the degrees without and with the
    // tie.
    int degree = pNetwork()->outDegree(ego());
    int without = outTieExists(alter) ? degree - 1 : degree;
    return (without + 1) * lpSqrtTable->sqrt(without + 1) - without * lpSqrtTable->sqrt(without);
}

double OutdegreeActivitySqrtEffect::endowmentStatistic(Network* pLostTiesNetwork)
{
    return endowmentStatistic(pLostTiesNetwork, false).first;
}

std::pair<double, double*> OutdegreeActivitySqrtEffect::endowmentStatistic(
    Network* pLostTiesNetwork, bool actorStatistics)
{
    const Network* pStart = pData()->pNetwork(period());
    return senderWeightedSum(pLostTiesNetwork, actorStatistics,
        [this, pStart](int k) { return lpSqrtTable->sqrt(pStart->outDegree(k)); });
}

double OutdegreeActivitySqrtEffect::tieStatistic(int)
{
    return lpSqrtTable->sqrt(pNetwork()->outDegree(ego()));
}

} // namespace korva
