/*
 * Leaves the degree arithmetic to a shared terms object. preprocessEgo fills it for one ego, so it
 * must run before calculateContribution asks about that ego's alters, while tieStatistic just
 * multiplies the terms of the two current degrees.
 */
#include "effects/network/OutInDegreeAssortativityEffect.h"

#include "network/Network.h"

namespace korva
{

OutInDegreeAssortativityEffect::OutInDegreeAssortativityEffect(const EffectInfo* pEffectInfo) :
    NetworkEffect(pEffectInfo),
    lterms(pEffectInfo)
{
}

void OutInDegreeAssortativityEffect::preprocessEgo(int ego)
{
    NetworkEffect::preprocessEgo(ego);
    lterms.preprocessOutDegreeEgo(pNetwork(), ego, true);
}

double OutInDegreeAssortativityEffect::calculateContribution(int alter) const
{
    // The new tie raises the alter's in-degree too.
    return lterms.outDegreeEgoContribution(pNetwork()->inDegree(alter), outTieExists(alter),
        1);
}

double OutInDegreeAssortativityEffect::tieStatistic(int alter)
{
    return lterms.product(pNetwork()->outDegree(ego()), pNetwork()->inDegree(alter));
}

} // namespace korva
