/*
 * Sums the table counts that the two switches select. alterTerm states the same choice as
 * coefficients, so it must stay in step with calculateContribution.
 */
#include "effects/network/TransitiveTripletsEffect.h"

#include "model/tables/EgocentricConfigurationTable.h"

namespace korva
{

TransitiveTripletsEffect::TransitiveTripletsEffect(const EffectInfo* pEffectInfo, bool twoPaths,
    bool inStars) :
    OneModeNetworkEffect(pEffectInfo),
    ltwoPaths(twoPaths),
    linStars(inStars)
{
}

double TransitiveTripletsEffect::calculateContribution(int alter) const
{
    double contribution = 0;
    // With 2 two-paths and 3 in-stars, both switches give 5, the first alone 2, the second alone
    // 3, and neither 0.
    if (ltwoPaths)
    {
        contribution += pTwoPathTable()->get(alter);
    }
    if (linStars)
    {
        contribution += pInStarTable()->get(alter);
    }
    return contribution;
}

bool TransitiveTripletsEffect::alterTerm(AlterTerm& rTerm) const
{
    rTerm = AlterTerm();
    rTerm.twoPaths = ltwoPaths ? 1 : 0;
    rTerm.inStars = linStars ? 1 : 0;
    return true;
}

double TransitiveTripletsEffect::tieStatistic(int alter)
{
    return pTwoPathTable()->get(alter);
}

} // namespace korva
