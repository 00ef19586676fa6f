/*
 * Counts the matching two-paths to an alter by handing the work to countMatchingPaths of the base
 * class, with the treatment of missing values fixed at construction.
 */
#include "effects/generic/HomCovariateMixedTwoPathFunction.h"

#include <utility>

namespace korva
{

HomCovariateMixedTwoPathFunction::HomCovariateMixedTwoPathFunction(
    std::string firstNetworkName, std::string secondNetworkName, std::string attributeName,
    bool excludeMissing) :
    CovariateMixedNetworkAlterFunction(std::move(firstNetworkName),
        std::move(secondNetworkName), std::move(attributeName)),
    lexcludeMissing(excludeMissing)
{
}

double HomCovariateMixedTwoPathFunction::value(int alter) const
{
    return countMatchingPaths(alter, true, lexcludeMissing, true);
}

} // namespace korva
