/*
 * Counts transitive triplets within the ego's own value group. A contribution looks at the tie
 * both as first step and as closing tie, whereas the statistic takes it as the closing tie alone.
 * Missing values are checked only in the statistic.
 */
#include "effects/covariate/HomCovariateTransitiveTripletsEffect.h"

#include "network/IncidentTieIterator.h"
#include "network/Network.h"

namespace korva
{

HomCovariateTransitiveTripletsEffect::HomCovariateTransitiveTripletsEffect(
    const EffectInfo* pEffectInfo, bool reciprocal) :
    CovariateDependentNetworkEffect(pEffectInfo),
    lreciprocal(reciprocal)
{
    acceptOneModeOnly();
}

double HomCovariateTransitiveTripletsEffect::calculateContribution(int alter) const
{
    const double x = value(ego());
    if (!equalValues(value(alter), x))
    {
        return 0;
    }
    const Network* pNet = pNetwork();
    const bool alterBack = pNet->hasEdge(alter, ego());
    double contribution = 0;
    for (IncidentTieIterator iter = pNet->outTies(ego()); iter.valid(); iter.next())
    {
        const int b = iter.actor();
        if (b == alter || !equalValues(value(b), x))
        {
            continue;
        }
        if (lreciprocal)
        {
            // The end actor must return the tie: b when the alter is the middle, the alter when b
            // is. With equal values and only the ties ego to 1, 1 to 2 and 2 to ego, alter 2 gets
            // 0 + 1 = 1.
            contribution += (pNet->hasEdge(alter, b) && pNet->hasEdge(b, ego()) ? 1 : 0) +
                (pNet->hasEdge(b, alter) && alterBack ? 1 : 0);
        }
        else
        {
            contribution += (pNet->hasEdge(alter, b) ? 1 : 0) + (pNet->hasEdge(b, alter) ? 1 : 0);
        }
    }
    return contribution;
}

double HomCovariateTransitiveTripletsEffect::tieStatistic(int alter)
{
    const double x = value(ego());
    if (missingEgoOrAlter(alter) || !equalValues(value(alter), x) ||
        (lreciprocal && !inTieExists(alter)))
    {
        return 0;
    }
    return egoGroupTiesTo(alter);
}

} // namespace korva
