/*
 * Gives each tie of an ego the square of the ego's value, so 3 and -3 both score 9; a missing
 * value makes the statistic 0.
 */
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

bool CovariateEgoSquaredEffect::alterTerm(AlterTerm& rTerm) const
{
    rTerm = AlterTerm();
    // Negated because the offset is subtracted: value 3 stores -9 and so contributes 9.
    rTerm.offset = -CovariateEgoSquaredEffect::calculateContribution(ego());
    return true;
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
