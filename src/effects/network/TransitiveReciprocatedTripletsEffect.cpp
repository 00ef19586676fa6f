/*
 * Draws on two tables: the RB table for triplets in which the tie is a leg, and the two-path table
 * for those it closes.
 */
#include "effects/network/TransitiveReciprocatedTripletsEffect.h"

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
    // With an RB entry of 2 and 3 two-paths, the contribution is 5 if the alter has a tie to the
    // ego and 2 otherwise.
    if (inTieExists(alter))
    {
        contribution += pTwoPathTable()->get(alter);
    }
    return contribution;
}

bool TransitiveReciprocatedTripletsEffect::alterTerm(AlterTerm& rTerm) const
{
    // The two-paths count where the alter has a tie to the ego.
    rTerm = AlterTerm();
    rTerm.reciprocatedPartners = 1;
    rTerm.reciprocalTwoPaths = 1;
    return true;
}

double TransitiveReciprocatedTripletsEffect::tieStatistic(int alter)
{
    // The RB entry is left out because the statistic meets each triplet at its closing tie.
    return inTieExists(alter) ? pTwoPathTable()->get(alter) : 0;
}

} // namespace korva
