/*
 * Values the ego's ties by d * sqrt(d), with roots taken from the shared table.
 * calculateContribution and alterTerm both go through change, so the two agree on the effect of a
 * tie. tieStatistic reads the current out-degree, whereas the endowment statistics read the one at
 * the start of the period.
 */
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
    int degree = pNetwork()->outDegree(ego());
    // An existing tie is first taken off the degree: with d = 4 it gives change(3) = 4 * 2 - 3 *
    // 1.732, about 2.80.
    return change(outTieExists(alter) ? degree - 1 : degree);
}

double OutdegreeActivitySqrtEffect::change(int without) const
{
    // The change of d * sqrt(d) between the degrees without and with the
    // tie.
    return (without + 1) * lpSqrtTable->sqrt(without + 1) - without * lpSqrtTable->sqrt(without);
}

bool OutdegreeActivitySqrtEffect::alterTerm(AlterTerm& rTerm) const
{
    // The two values of calculateContribution, without and with the tie.
    const int degree = pNetwork()->outDegree(ego());
    const double values[2][2] = {{change(degree), change(degree - 1)},
        {change(degree), change(degree - 1)}};
    rTerm = AlterTerm::byTies(values);
    return true;
}

double OutdegreeActivitySqrtEffect::endowmentStatistic(Network* pLostTiesNetwork)
{
    return endowmentStatistic(pLostTiesNetwork, false).first;
}

std::pair<double, double*> OutdegreeActivitySqrtEffect::endowmentStatistic(
    Network* pLostTiesNetwork, bool actorStatistics)
{
    // A sender with 9 ties at the start that lost 2 of them adds 2 * 3 = 6.
    const Network* pStart = pData()->pNetwork(period());
    return senderWeightedSum(pLostTiesNetwork, actorStatistics,
        [this, pStart](int k) { return lpSqrtTable->sqrt(pStart->outDegree(k)); });
}

double OutdegreeActivitySqrtEffect::tieStatistic(int)
{
    return lpSqrtTable->sqrt(pNetwork()->outDegree(ego()));
}

} // namespace korva
