/*
 * Scores each tie by whether the ego's or the alter's value is larger. In the alter-higher form
 * score turns 1, 0.5 and 0 into -1, 0 and 1, so a pair of equal values gives 0 there but 0.5
 * otherwise.
 */
#include "effects/covariate/HigherCovariateEffect.h"

namespace korva
{

HigherCovariateEffect::HigherCovariateEffect(const EffectInfo* pEffectInfo,
    bool alterHigher) :
    CovariateDependentNetworkEffect(pEffectInfo),
    lalterHigher(alterHigher)
{
}

double HigherCovariateEffect::calculateContribution(int alter) const
{
    const double xe = value(ego());
    const double xa = value(alter);
    double c = 0.5;
    if (xe > xa)
    {
        c = 1;
    }
    else if (xe < xa)
    {
        c = 0;
    }
    return score(c);
}

void HigherCovariateEffect::addContributions(double weight, const bool* pPermitted,
    double* pSums, int stride) const
{
    // Just three results are possible, so they are computed once, ahead of the alters. The
    // comparisons below must match those in calculateContribution.
    const double higher = score(1);
    const double equal = score(0.5);
    const double lower = score(0);
    addOnCopy(this, weight, pPermitted, pSums, stride, [=](const double* pValues, double egoValue) {
        return [=](int j) {
            const double alterValue = pValues[j];
            return egoValue > alterValue ? higher : egoValue < alterValue ? lower : equal;
        };
    });
}

double HigherCovariateEffect::tieStatistic(int alter)
{
    return missingEgoOrAlter(alter) ? score(0.5) : calculateContribution(alter);
}

} // namespace korva
