#include "effects/covariate/CovariateEgoSquaredEffect.h"

namespace korva
{

CovariateEgoSquaredEffect::CovariateEgoSquaredEffect(const EffectInfo* pEffectInfo) :
    CovariateDependentNetworkEffect(pEffectInfo)
{
}

double CovariateEgoSquaredEffect::calculateContribution(int) const
{
    const double x = value(ego());
    return x * x;
}

double CovariateEgoSquaredEffect::tieStatistic(int alter)
{
    return missing(ego()) ? 0 : calculateContribution(alter);
}

bool CovariateEgoSquaredEffect::egoEffect() const
{
    return true;
}

} // namespace korva
