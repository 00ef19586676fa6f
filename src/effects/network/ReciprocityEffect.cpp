#include "effects/network/ReciprocityEffect.h"

namespace korva
{

ReciprocityEffect::ReciprocityEffect(const EffectInfo* pEffectInfo) :
    OneModeNetworkEffect(pEffectInfo)
{
}

double ReciprocityEffect::calculateContribution(int alter) const
{
    return inTieExists(alter) ? 1 : 0;
}

bool ReciprocityEffect::alterTerm(AlterTerm& rTerm) const
{
    // Tie codes 1 and 3: the alter has a tie to the ego.
    rTerm = AlterTerm();
    rTerm.tie[1] = 1;
    rTerm.tie[3] = 1;
    return true;
}

double ReciprocityEffect::tieStatistic(int alter)
{
    return inTieExists(alter) ? 1 : 0;
}

} // namespace korva
