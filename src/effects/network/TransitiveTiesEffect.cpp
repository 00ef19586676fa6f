/*
 * Judges a tie transitive by whether its two-path count is positive, and adds the critical in-star
 * count when weighing a change of the tie. The single and the bulk contribution spell out the same
 * formula separately, so they must be changed together.
 */
#include "effects/network/TransitiveTiesEffect.h"

#include "model/tables/CriticalInStarTable.h"
#include "model/tables/EgocentricConfigurationTable.h"

namespace korva
{

TransitiveTiesEffect::TransitiveTiesEffect(const EffectInfo* pEffectInfo) :
    OneModeNetworkEffect(pEffectInfo)
{
}

double TransitiveTiesEffect::calculateContribution(int alter) const
{
    double contribution = pCriticalInStarTable()->get(alter);
    // Several two-paths still make only one transitive tie: 4 critical in-stars and 3 two-paths
    // give 5, not 7.
    if (pTwoPathTable()->get(alter) > 0)
    {
        contribution++;
    }
    return contribution;
}

void TransitiveTiesEffect::addContributions(double weight, const bool* pPermitted,
    double* pSums, int stride) const
{
    // calculateContribution from the tables' arrays.
    const int* pCritical = pCriticalInStarTable()->values();
    const int* pTwoPaths = pTwoPathTable()->values();
    addEach(weight, pPermitted, pSums, stride, [&](int j) {
        double contribution = pCritical[j];
        if (pTwoPaths[j] > 0)
        {
            contribution++;
        }
        return contribution;
    });
}

double TransitiveTiesEffect::tieStatistic(int alter)
{
    return pTwoPathTable()->get(alter) > 0 ? 1 : 0;
}

} // namespace korva
