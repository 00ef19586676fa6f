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

void CovariateEgoSquaredEffect::addContributions(double weight, const bool* pPermitted,
    double* pSums, int stride) const
{
    const double contribution = CovariateEgoSquaredEffect::calculateContribution(ego());
    addEach(weight, pPermitted, pSums, stride, [contribution](int) { return contribution; });
}

bool CovariateEgoSquaredEffect::alterTerm(AlterTerm& rTerm) const
{
    rTerm = AlterTerm();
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
