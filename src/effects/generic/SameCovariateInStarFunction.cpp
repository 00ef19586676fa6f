/*
 * Leaves the counting to the base's countMatching and keeps only the choice about missing values.
 * The alter is tested first, so a missing one gives 0 without any counting.
 */
#include "effects/generic/SameCovariateInStarFunction.h"

#include <utility>

namespace korva
{

SameCovariateInStarFunction::SameCovariateInStarFunction(std::string networkName,
    std::string attributeName, bool excludeMissing) :
    CovariateNetworkAlterFunction(std::move(networkName), std::move(attributeName)),
    lexcludeMissing(excludeMissing)
{
}

double SameCovariateInStarFunction::value(int alter) const
{
    if (skipped(lexcludeMissing, alter))
    {
        return 0;
    }
    return countMatching(alter, true, true, lexcludeMissing, true);
}

} // namespace korva
