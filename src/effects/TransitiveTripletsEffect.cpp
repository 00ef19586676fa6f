/*
 * Adds up to two table counts per alter, as selected by the two flags given at construction. The
 * flags shape the contribution, singly and in bulk, but not the statistic. With both flags off the
 * contribution is 0.
 */
#include "effects/TransitiveTripletsEffect.h"

#include <cstddef>

#include "model/tables/EgocentricConfigurationTable.h"

namespace korva
{

TransitiveTripletsEffect::TransitiveTripletsEffect(const EffectInfo* pEffectInfo, bool twoPaths,
    bool inStars) :
    OneModeNetworkEffect(pEffectInfo),
    ltwoPaths(twoPaths),
    linStars(inStars)
{
}

double TransitiveTripletsEffect::calculateContribution(int alter) const
{
    // With 2 two-paths and 1 in-star, both flags give 3, and the in-star flag alone gives 1.
    double contribution = 0;
    if (ltwoPaths)
    {
        contribution += pTwoPathTable()->get(alter);
    }
    if (linStars)
    {
        contribution += pInStarTable()->get(alter);
    }
    return contribution;
}

void TransitiveTripletsEffect::addContributions(double weight, const bool* pPermitted,
    double* pSums, int stride) const
{
    // A null array stands for a flag that is off, so a table that is not wanted is never fetched
    // and the loop tests only the pointers.
    const int* pTwoPaths = ltwoPaths ? pTwoPathTable()->values() : nullptr;
    const int* pInStars = linStars ? pInStarTable()->values() : nullptr;
    forEachAlter(pPermitted, [&](int j) {
        double contribution = 0;
        if (pTwoPaths)
        {
            contribution += pTwoPaths[j];
        }
        if (pInStars)
        {
            contribution += pInStars[j];
        }
        pSums[static_cast<std::size_t>(j) * stride] += contribution * weight;
    });
}

double TransitiveTripletsEffect::tieStatistic(int alter)
{
    // Two-paths alone suffice whatever the flags: each triplet is met once, at the tie that closes
    // it.
    return pTwoPathTable()->get(alter);
}

} // namespace korva
