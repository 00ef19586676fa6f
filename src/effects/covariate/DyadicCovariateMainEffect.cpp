#include "effects/covariate/DyadicCovariateMainEffect.h"

namespace korva
{

DyadicCovariateMainEffect::DyadicCovariateMainEffect(const EffectInfo* pEffectInfo) :
    DyadicCovariateDependentNetworkEffect(pEffectInfo)
{
}

double DyadicCovariateMainEffect::calculateContribution(int alter) const
{
    // A changing covariate's missing pair is simulated with its stored
    // value; a constant one's counts nothing.
    if (constantCovariate() && missing(ego(), alter))
    {
        return 0;
    }
    return value(ego(), alter);
}

double DyadicCovariateMainEffect::tieStatistic(int alter)
{
    return missing(ego(), alter) ? 0 : value(ego(), alter);
}

} // namespace korva
