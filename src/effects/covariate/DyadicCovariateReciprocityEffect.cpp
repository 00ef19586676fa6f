#include "effects/covariate/DyadicCovariateReciprocityEffect.h"

namespace korva
{

DyadicCovariateReciprocityEffect::DyadicCovariateReciprocityEffect(
    const EffectInfo* pEffectInfo) :
    DyadicCovariateDependentNetworkEffect(pEffectInfo)
{
}

double DyadicCovariateReciprocityEffect::calculateContribution(int alter) const
{
    // As in the main effect, only a constant covariate's missing pair is
    // left out of the simulation.
    if (!inTieExists(alter) || (constantCovariate() && missing(ego(), alter)))
    {
        return 0;
    }
    return value(ego(), alter);
}

void DyadicCovariateReciprocityEffect::addContributions(double weight, const bool* pPermitted,
    double* pSums, int stride) const
{
    addOwnAtInTies(this, weight, pPermitted, pSums, stride);
}

double DyadicCovariateReciprocityEffect::tieStatistic(int alter)
{
    return inTieExists(alter) && !missing(ego(), alter) ? value(ego(), alter) : 0;
}

} // namespace korva
