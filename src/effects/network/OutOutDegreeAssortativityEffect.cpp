/*
 * Follows the same path as the out-in form, preprocessing an ego before its contributions are
 * read, but takes the alter's out-degree.
 */
#include "effects/network/OutOutDegreeAssortativityEffect.h"

#include "network/Network.h"

namespace korva
{

OutOutDegreeAssortativityEffect::OutOutDegreeAssortativityEffect(const EffectInfo* pEffectInfo) :
    OneModeNetworkEffect(pEffectInfo),
    lterms(pEffectInfo)
{
}

void OutOutDegreeAssortativityEffect::preprocessEgo(int ego)
{
    OneModeNetworkEffect::preprocessEgo(ego);
    lterms.preprocessOutDegreeEgo(pNetwork(), ego, false);
}

double OutOutDegreeAssortativityEffect::calculateContribution(int alter) const
{
    // The last argument is 0 because a tie from the ego leaves the alter's out-degree as it was.
    return lterms.outDegreeEgoContribution(pNetwork()->outDegree(alter), outTieExists(alter),
        0);
}

double OutOutDegreeAssortativityEffect::tieStatistic(int alter)
{
    return lterms.product(pNetwork()->outDegree(ego()), pNetwork()->outDegree(alter));
}

} // namespace korva
