/*
 * Values a tie by the alter's in-degree and the ego's out-degree together, either as the change
 * that toggling it makes (calculateContribution) or as its share in an observed network
 * (tieStatistic). The constructor fixes the root or the linear form, and initialize has to run
 * before a centred effect is evaluated, since lcentering is 0 until then. The statistic of lost
 * ties takes its degrees from the start of the period, not from the current network.
 */
#include "effects/network/BothDegreesEffect.h"

#include <stdexcept>

#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "model/EffectInfo.h"
#include "network/Network.h"
#include "utils/SqrtTable.h"

namespace korva
{

BothDegreesEffect::BothDegreesEffect(const EffectInfo* pEffectInfo, bool centered) :
    NetworkEffect(pEffectInfo),
    lroot(pEffectInfo->internalEffectParameter() >= 2),
    lpSqrtTable(SqrtTable::instance()),
    lcentered(centered),
    lcentering(0),
    lvariableName(pEffectInfo->variableName())
{
    // The centring is subtracted in the linear branches only, so a root form would drop it without
    // notice.
    if (lcentered && lroot)
    {
        throw std::logic_error(
            "centering and square root may not be combined for degree activity plus "
            "popularity effect.");
    }
}

void BothDegreesEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, period, pCache);
    if (lcentered)
    {
        // A tie counts two degrees, so it is centred on two averages.
        lcentering = 2 * pData->pNetworkData(lvariableName)->averageOutDegree();
    }
}

double BothDegreesEffect::calculateContribution(int alter) const
{
    bool absent = !outTieExists(alter);
    int inDegree = pNetwork()->inDegree(alter) + (absent ? 1 : 0);
    int degree = pNetwork()->outDegree(ego());
    // The popularity part counts the alter's in-degree with the tie; the
    // activity part is the change of the ego's d f(d).
    if (lroot)
    {
        // Counting the out-degree without the tie gives both cases one formula; an existing tie
        // means degree >= 1, so this is never -1.
        int without = absent ? degree : degree - 1;
        return lpSqrtTable->sqrt(inDegree) + (without + 1) * lpSqrtTable->sqrt(without + 1) -
            without * lpSqrtTable->sqrt(without);
    }
    // d * d grows by 2d + 1 and shrinks by 2d - 1: at out-degree 3, a new tie to an alter of
    // in-degree 4 gives 5 + 7 = 12 before centring.
    return inDegree + (absent ? 2 * degree + 1 : 2 * degree - 1) - lcentering;
}

double BothDegreesEffect::endowmentStatistic(Network* pLostTiesNetwork)
{
    return endowmentStatistic(pLostTiesNetwork, false).first;
}

std::pair<double, double*> BothDegreesEffect::endowmentStatistic(Network* pLostTiesNetwork,
    bool actorStatistics)
{
    const Network* pStart = pData()->pNetwork(period());
    return senderWeightedSum(pLostTiesNetwork, actorStatistics, [this, pStart](int k) {
        const int inDegree = pStart->inDegree(k);
        return lroot ? lpSqrtTable->sqrt(inDegree) : 2 * inDegree - lcentering;
    });
}

double BothDegreesEffect::tieStatistic(int alter)
{
    int inDegree = pNetwork()->inDegree(alter);
    int degree = pNetwork()->outDegree(ego());
    if (lroot)
    {
        return lpSqrtTable->sqrt(inDegree) + lpSqrtTable->sqrt(degree);
    }
    return inDegree + degree - lcentering;
}

} // namespace korva
