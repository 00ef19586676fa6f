#include "effects/network/AverageDegreeEffect.h"

#include "model/EffectInfo.h"
#include "network/Network.h"

namespace korva
{

AverageDegreeEffect::AverageDegreeEffect(const EffectInfo* pEffectInfo) :
    NetworkEffect(pEffectInfo),
    lcentering(pEffectInfo->internalEffectParameter())
{
}

double AverageDegreeEffect::calculateContribution(int alter) const
{
    // The tie changes both L and d by one, so (L / n - c) d changes by
    // (L + d + 1) / n - c when it is created, with L and d counted without
    // it. The tie count keeps this O(1).
    const Network* pNetwork = this->pNetwork();
    double n = this->n();
    double base = (pNetwork->tieCount() + pNetwork->outDegree(ego())) / n - lcentering;
    return outTieExists(alter) ? base - 1 / n : base + 1 / n;
}

double AverageDegreeEffect::egoStatistic(int ego, const Network* pSummationTieNetwork)
{
    double average = pSummationTieNetwork->tieCount() / static_cast<double>(
        pSummationTieNetwork->n());
    return (average - lcentering) * pSummationTieNetwork->outDegree(ego);
}

} // namespace korva
