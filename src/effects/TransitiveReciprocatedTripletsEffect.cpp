/*
 * Combines two per-alter tables with a test of the alter's tie to the ego. The contribution covers
 * each role the tie can play in a triplet, while the statistic covers only the closing role. The
 * bulk version repeats the contribution's sum on the raw arrays.
 */
#include "effects/TransitiveReciprocatedTripletsEffect.h"

#include "model/tables/EgocentricConfigurationTable.h"
#include "model/tables/TwoPathTable.h"

namespace korva
{

TransitiveReciprocatedTripletsEffect::TransitiveReciprocatedTripletsEffect(
    const EffectInfo* pEffectInfo) :
    OneModeNetworkEffect(pEffectInfo)
{
}

double TransitiveReciprocatedTripletsEffect::calculateContribution(int alter) const
{
    double contribution = pRBTable()->get(alter);
    // Two-paths count only if the tie would be reciprocated. With 2 from the first table and 3
    // two-paths, the result is 5 with an in-tie and 2 without.
    if (inTieExists(alter))
    {
        contribution += pTwoPathTable()->get(alter);
    }
    return contribution;
}

void TransitiveReciprocatedTripletsEffect::addContributions(double weight, const bool* pPermitted,
    double* pSums, int stride) const
{
    // calculateContribution from the tables' arrays.
    const int* pReciprocated = pRBTable()->values();
    const int* pTwoPaths = pTwoPathTable()->values();
    addEach(weight, pPermitted, pSums, stride, [&](int j) {
        double contribution = pReciprocated[j];
        if (inTieExists(j))
        {
            contribution += pTwoPaths[j];
        }
        return contribution;
    });
}

double TransitiveReciprocatedTripletsEffect::tieStatistic(int alter)
{
    // The first table is left out because its triplets are counted at their own closing ties;
    // adding it would count them twice.
    return inTieExists(alter) ? pTwoPathTable()->get(alter) : 0;
}

} // namespace korva
