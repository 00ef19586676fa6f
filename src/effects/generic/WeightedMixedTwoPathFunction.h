#ifndef KORVA_EFFECTS_GENERIC_WEIGHTEDMIXEDTWOPATHFUNCTION_H
#define KORVA_EFFECTS_GENERIC_WEIGHTEDMIXEDTWOPATHFUNCTION_H

#include <string>

#include "effects/generic/DyadicCovariateMixedNetworkAlterFunction.h"

namespace korva
{

// The sum of the centred dyadic values of (ego, h) over the actors h with
// second: ego -> h and first: h -> alter; with exclude missing, h whose pair
// with the ego is missing are left out.
class WeightedMixedTwoPathFunction : public DyadicCovariateMixedNetworkAlterFunction
{
public:
    WeightedMixedTwoPathFunction(std::string firstNetworkName, std::string secondNetworkName,
        std::string dyadicCovariateName, bool excludeMissing);

    double value(int alter) const override;

private:
    bool lexcludeMissing;
};

} // namespace korva

#endif
