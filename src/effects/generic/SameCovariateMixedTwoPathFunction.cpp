/*
 * Passes each alter to the base's countMatchingPaths together with the two choices fixed at
 * construction, whether to match or differ and whether to leave out missing values. No result is
 * kept between calls.
 */
#include "effects/generic/SameCovariateMixedTwoPathFunction.h"

#include <utility>

namespace korva
{

SameCovariateMixedTwoPathFunction::SameCovariateMixedTwoPathFunction(
    std::string firstNetworkName, std::string secondNetworkName, std::string attributeName,
    bool same, bool excludeMissing) :
    CovariateMixedNetworkAlterFunction(std::move(firstNetworkName),
        std::move(secondNetworkName), std::move(attributeName)),
    lsame(same),
    lexcludeMissing(excludeMissing)
{
}

double SameCovariateMixedTwoPathFunction::value(int alter) const
{
    return countMatchingPaths(alter, lsame, lexcludeMissing, false);
}

} // namespace korva
