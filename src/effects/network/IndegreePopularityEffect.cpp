#include "effects/network/IndegreePopularityEffect.h"

#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "model/EffectInfo.h"
#include "network/Network.h"
#include "utils/SqrtTable.h"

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
        lcentering = pData->pNetworkData(lvariableName)->averageInDegree();
    }
}

double IndegreePopularityEffect::calculateContribution(int alter) const
{
    // The new tie raises the alter's in-degree; an existing one is counted.
    int degree = pNetwork()->inDegree(alter) + (outTieExists(alter) ? 0 : 1);
    return lroot ? lpSqrtTable->sqrt(degree) : degree - lcentering;
}

void IndegreePopularityEffect::addContributions(double weight, const bool* pPermitted,
    double* pSums, int stride) const
{
    if (!lroot)
    {
        // The alter term's sweep.
        NetworkEffect::addContributions(weight, pPermitted, pSums, stride);
        return;
    }
    // calculateContribution's root, with the branches it takes hoisted.
    const Network* const pNetwork = this->pNetwork();
    SqrtTable* const pTable = lpSqrtTable;
    addEach(weight, pPermitted, pSums, stride, [&](int j) {
        return pTable->sqrt(pNetwork->inDegree(j) + (outTieExists(j) ? 0 : 1));
    });
}

bool IndegreePopularityEffect::alterTerm(AlterTerm& rTerm) const
{
    // The square root is not a count.
    if (lroot)
    {
        return false;
    }
    // Tie codes 0 and 1: no tie to the alter yet, which the new one adds.
    rTerm = AlterTerm();
    rTerm.tie[0] = 1;
    rTerm.tie[1] = 1;
    rTerm.inDegree = 1;
    rTerm.offset = lcentering;
    return true;
}

double IndegreePopularityEffect::tieStatistic(int alter)
{
    int degree = pNetwork()->inDegree(alter);
    return lroot ? lpSqrtTable->sqrt(degree) : degree - lcentering;
}

} // namespace korva
