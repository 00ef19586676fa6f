/*
 * Turns the ego's in-degree into a value that is the same for each of its out-ties. What varies is
 * the network the degree is read from: the current one for contributions, the one at the start of
 * the period for endowment statistics, and either or both for tieStatistic, which alone depends on
 * the internal parameter. With centring, initialize must run first to set lcentering.
 */
#include "effects/network/IndegreeActivityEffect.h"

#include <cmath>

#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "model/EffectInfo.h"
#include "network/Network.h"
#include "utils/SqrtTable.h"

namespace korva
{

IndegreeActivityEffect::IndegreeActivityEffect(const EffectInfo* pEffectInfo, bool root,
    bool centered) :
    NetworkEffect(pEffectInfo),
    lroot(root),
    lpSqrtTable(SqrtTable::instance()),
    lcentered(centered),
    lparameterIsZero(false),
    lparameterNotPositive(false),
    lcentering(0),
    lvariableName(pEffectInfo->variableName())
{
    // Compared as a double: casting a huge parameter to int would overflow.
    double k = std::round(pEffectInfo->internalEffectParameter());
    // Zero sets both flags, so tieStatistic tests lparameterNotPositive first and then tells the
    // two cases apart. Both 0.4 and -0.4 round to zero.
    lparameterIsZero = k == 0;
    lparameterNotPositive = k <= 0;
}

void IndegreeActivityEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, period, pCache);
    if (lcentered)
    {
        lcentering = pData->pNetworkData(lvariableName)->averageInDegree();
    }
}

double IndegreeActivityEffect::value(int inDegree) const
{
    // Without centring lcentering stays 0 and the raw degree comes out; the root form ignores it.
    return lroot ? lpSqrtTable->sqrt(inDegree) : inDegree - lcentering;
}

double IndegreeActivityEffect::calculateContribution(int) const
{
    // The ego's in-degree does not depend on the ego's own ties.
    return value(pNetwork()->inDegree(ego()));
}

bool IndegreeActivityEffect::alterTerm(AlterTerm& rTerm) const
{
    // The same for every alter.
    const double contribution = IndegreeActivityEffect::calculateContribution(ego());
    const double values[2][2] = {{contribution, contribution}, {contribution, contribution}};
    rTerm = AlterTerm::byTies(values);
    return true;
}

double IndegreeActivityEffect::endowmentStatistic(Network* pLostTiesNetwork)
{
    return endowmentStatistic(pLostTiesNetwork, false).first;
}

std::pair<double, double*> IndegreeActivityEffect::endowmentStatistic(
    Network* pLostTiesNetwork, bool actorStatistics)
{
    const Network* pStart = pData()->pNetwork(period());
    return senderWeightedSum(pLostTiesNetwork, actorStatistics,
        [this, pStart](int k) { return value(pStart->inDegree(k)); });
}

double IndegreeActivityEffect::tieStatistic(int)
{
    int degree = pNetwork()->inDegree(ego());
    if (lparameterNotPositive)
    {
        int startDegree = pData()->pNetwork(period())->inDegree(ego());
        // With 3 in-ties now and 2 at the start, parameter 0 gives 2, -1 gives 5 and 1 gives 3.
        degree = lparameterIsZero ? startDegree : degree + startDegree;
    }
    return value(degree);
}

} // namespace korva
