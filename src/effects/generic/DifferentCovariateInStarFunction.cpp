/*
 * Narrows the third-actor count of its base class to actors who receive a tie from both ego and
 * alter.
 */
#include "effects/generic/DifferentCovariateInStarFunction.h"

#include <utility>

namespace korva
{

// allDifferent is stored inverted, because countDifferent asks whether to compare with the ego
// alone.
DifferentCovariateInStarFunction::DifferentCovariateInStarFunction(std::string networkName,
    std::string attributeName, bool excludeMissing, bool allDifferent) :
    CovariateNetworkAlterFunction(std::move(networkName), std::move(attributeName)),
    lexcludeMissing(excludeMissing),
    legoOnly(!allDifferent)
{
}

double DifferentCovariateInStarFunction::value(int alter) const
{
    if (skipped(lexcludeMissing, alter))
    {
        return 0;
    }
    return countDifferent(alter, true, true, lexcludeMissing, legoOnly);
}

} // namespace korva
