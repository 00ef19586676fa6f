/*
 * Narrows the third-actor count of its base class to actors who send a tie to both ego and alter.
 */
#include "effects/generic/DifferentCovariateOutStarFunction.h"

#include <utility>

namespace korva
{

DifferentCovariateOutStarFunction::DifferentCovariateOutStarFunction(std::string networkName,
    std::string attributeName, bool excludeMissing, bool allDifferent) :
    CovariateNetworkAlterFunction(std::move(networkName), std::move(attributeName)),
    lexcludeMissing(excludeMissing),
    legoOnly(!allDifferent)
{
}

double DifferentCovariateOutStarFunction::value(int alter) const
{
    // countDifferent looks for missing values at h only, so a missing alter has to be caught here.
    if (skipped(lexcludeMissing, alter))
    {
        return 0;
    }
    return countDifferent(alter, false, false, lexcludeMissing, legoOnly);
}

} // namespace korva
