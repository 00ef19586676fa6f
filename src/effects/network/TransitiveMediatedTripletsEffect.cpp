/*
 * Takes a tie's value from the out-star table, for tie choices and statistic alike; the bulk
 * method reads the table's array instead of asking per alter.
 */
#include "effects/network/TransitiveMediatedTripletsEffect.h"

#include "model/tables/EgocentricConfigurationTable.h"

namespace korva
{

TransitiveMediatedTripletsEffect::TransitiveMediatedTripletsEffect(const EffectInfo* pEffectInfo) :
    OneModeNetworkEffect(pEffectInfo)
{
}

double TransitiveMediatedTripletsEffect::calculateContribution(int alter) const
{
    return pOutStarTable()->get(alter);
}

void TransitiveMediatedTripletsEffect::addContributions(double weight, const bool* pPermitted,
    double* pSums, int stride) const
{
    const int* pOutStars = pOutStarTable()->values();
    // The lambda has to yield what calculateContribution returns for the same alter, or the two
    // ways of computing contributions would disagree.
    addEach(weight, pPermitted, pSums, stride,
        [pOutStars](int j) { return static_cast<double>(pOutStars[j]); });
}

double TransitiveMediatedTripletsEffect::tieStatistic(int alter)
{
    return pOutStarTable()->get(alter);
}

} // namespace korva
