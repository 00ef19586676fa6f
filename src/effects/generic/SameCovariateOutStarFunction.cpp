/*
 * Leaves the counting to the base's countMatching, with the choice about missing values fixed at
 * construction. The alter is tested before any counting, so a missing one gives 0 at once.
 */
#include "effects/generic/SameCovariateOutStarFunction.h"

#include <utility>

namespace korva
{

SameCovariateOutStarFunction::SameCovariateOutStarFunction(std::string networkName,
    std::string attributeName, bool excludeMissing) :
    CovariateNetworkAlterFunction(std::move(networkName), std::move(attributeName)),
    lexcludeMissing(excludeMissing)
{
}

double SameCovariateOutStarFunction::value(int alter) const
{
    if (skipped(lexcludeMissing, alter))
    {
        return 0;
    }
    return countMatching(alter, false, false, lexcludeMissing, true);
}

} // namespace korva
