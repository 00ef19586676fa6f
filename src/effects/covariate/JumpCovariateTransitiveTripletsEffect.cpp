#include "effects/covariate/JumpCovariateTransitiveTripletsEffect.h"

#include <cmath>

#include "network/IncidentTieIterator.h"
#include "network/Network.h"

namespace korva
{

namespace
{

// Strictly apart: a difference of exactly 1e-6 is in neither group.
bool otherGroup(double x, double egoValue)
{
    return std::fabs(x - egoValue) > 1e-6;
}

} // namespace

JumpCovariateTransitiveTripletsEffect::JumpCovariateTransitiveTripletsEffect(
    const EffectInfo* pEffectInfo) :
    CovariateDependentNetworkEffect(pEffectInfo)
{
    acceptOneModeOnly();
}

double JumpCovariateTransitiveTripletsEffect::calculateContribution(int alter) const
{
    const double x = value(ego());
    if (!equalValues(value(alter), x))
    {
        // The tie as the one that closes jumps.
        return egoGroupTiesTo(alter);
    }
    // The tie as the step into the group towards the ego's other alters.
    int contribution = 0;
    for (IncidentTieIterator iter = pNetwork()->outTies(ego()); iter.valid(); iter.next())
    {
        const int b = iter.actor();
        if (otherGroup(value(b), x) && pNetwork()->hasEdge(alter, b))
        {
            contribution++;
        }
    }
    return contribution;
}

double JumpCovariateTransitiveTripletsEffect::tieStatistic(int alter)
{
    const double x = value(ego());
    if (missingEgoOrAlter(alter) || !otherGroup(value(alter), x))
    {
        return 0;
    }
    return egoGroupTiesTo(alter);
}

} // namespace korva
