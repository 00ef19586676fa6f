/*
 * Hands the base's sumOverSecondFirstPaths a callback that weighs each middle actor h by its
 * dyadic value with the ego.
 */
#include "effects/generic/WeightedMixedTwoPathFunction.h"

#include <utility>

namespace korva
{

WeightedMixedTwoPathFunction::WeightedMixedTwoPathFunction(std::string firstNetworkName,
    std::string secondNetworkName, std::string dyadicCovariateName, bool excludeMissing) :
    DyadicCovariateMixedNetworkAlterFunction(std::move(firstNetworkName),
        std::move(secondNetworkName), std::move(dyadicCovariateName)),
    lexcludeMissing(excludeMissing)
{
}

double WeightedMixedTwoPathFunction::value(int alter) const
{
    const int ego = this->ego();
    return sumOverSecondFirstPaths(alter, [&](int h) {
        // A missing pair adds 0, which leaves it out of the sum; without the flag, missing is not
        // consulted.
        return lexcludeMissing && missing(ego, h) ? 0.0 : dyadicValue(ego, h);
    });
}

} // namespace korva
