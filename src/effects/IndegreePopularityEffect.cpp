/*
 * Scores a tie by its receiver's in-degree, taken as a square root or as the count less an
 * optional centre. The centre is set when the effect is bound, and contributions and statistics
 * then read the bound network. Contributions take the in-degree with the ego's tie in place, while
 * the tie statistic takes it as it stands.
 */
#include "effects/IndegreePopularityEffect.h"

#include <cstddef>

#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "model/EffectInfo.h"
#include "network/Network.h"
#include "utils/SqrtTable.h"

#include "model/tables/NetworkCache.h"

namespace korva
{

IndegreePopularityEffect::IndegreePopularityEffect(const EffectInfo* pEffectInfo, bool root,
    bool centered) :
    NetworkEffect(pEffectInfo),
    lroot(root),
    lpSqrtTable(SqrtTable::instance()),
    lcentered(centered),
    lcentering(0),
    lvariableName(pEffectInfo->variableName())
{
}

void IndegreePopularityEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, period, pCache);
    if (lcentered)
    {
        // The base call has already thrown if this variable has no data. Without centring the
        // value stays 0.
        lcentering = pData->pNetworkData(lvariableName)->averageInDegree();
    }
}

double IndegreePopularityEffect::calculateContribution(int alter) const
{
    // The new tie raises the alter's in-degree; an existing one is counted.
    int degree = pNetwork()->inDegree(alter) + (outTieExists(alter) ? 0 : 1);
    // In-degree 3 without the ego's tie counts as 4: root 2, or 1.5 with centre 2.5. The root form
    // ignores the centre.
    return lroot ? lpSqrtTable->sqrt(degree) : degree - lcentering;
}

void IndegreePopularityEffect::addContributions(double weight, const bool* pPermitted,
    double* pSums, int stride) const
{
    const Network* pNetwork = this->pNetwork();
    const NetworkCache* pCache = pNetworkCache();
    forEachAlter(pPermitted, [&](int j) {
        int degree = pNetwork->inDegree(j) + (pCache->outTieValue(j) != 0 ? 0 : 1);
        double contribution = lroot ? lpSqrtTable->sqrt(degree) : degree - lcentering;
        pSums[static_cast<std::size_t>(j) * stride] += contribution * weight;
    });
}

double IndegreePopularityEffect::tieStatistic(int alter)
{
    int degree = pNetwork()->inDegree(alter);
    return lroot ? lpSqrtTable->sqrt(degree) : degree - lcentering;
}

} // namespace korva
