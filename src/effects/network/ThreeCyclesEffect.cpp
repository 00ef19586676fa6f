/*
 * Reads the count for a tie from the reverse two-path table, undivided for tie choices and scaled
 * down in the statistic.
 */
#include "effects/network/ThreeCyclesEffect.h"

#include "model/tables/EgocentricConfigurationTable.h"

namespace korva
{

ThreeCyclesEffect::ThreeCyclesEffect(const EffectInfo* pEffectInfo) :
    OneModeNetworkEffect(pEffectInfo)
{
}

double ThreeCyclesEffect::calculateContribution(int alter) const
{
    return pReverseTwoPathTable()->get(alter);
}

bool ThreeCyclesEffect::alterTerm(AlterTerm& rTerm) const
{
    rTerm = AlterTerm();
    rTerm.reverseTwoPaths = 1;
    return true;
}

double ThreeCyclesEffect::tieStatistic(int alter)
{
    // Dividing by 3.0 keeps the fraction: a count of 2 gives about 0.667.
    return pReverseTwoPathTable()->get(alter) / 3.0;
}

} // namespace korva
