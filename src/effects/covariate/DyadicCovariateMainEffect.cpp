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

void DyadicCovariateMainEffect::addContributions(double weight, const bool* pPermitted,
    double* pSums, int stride) const
{
    if (!coversAlters())
    {
        // The lookups per pair report the actor out of range.
        NetworkEffect::addContributions(weight, pPermitted, pSums, stride);
        return;
    }
    contributionRow(ego(), lrow);
    const double* pRow = lrow.data();
    addEach(weight, pPermitted, pSums, stride, [pRow](int j) { return pRow[j]; });
}

double DyadicCovariateMainEffect::tieStatistic(int alter)
{
    return missing(ego(), alter) ? 0 : value(ego(), alter);
}

} // namespace korva
