#ifndef KORVA_EFFECTS_GENERIC_SAMECOVARIATEMIXEDTWOPATHFUNCTION_H
#define KORVA_EFFECTS_GENERIC_SAMECOVARIATEMIXEDTWOPATHFUNCTION_H

#include <string>

#include "effects/generic/CovariateMixedNetworkAlterFunction.h"

namespace korva
{

// The number of actors h with second: ego -> h and first: h -> alter whose
// attribute value equals the ego's (same) or differs from it. With exclude
// missing, h with a missing value are left out and an alter with one gives 0.
class SameCovariateMixedTwoPathFunction : public CovariateMixedNetworkAlterFunction
{
public:
    SameCovariateMixedTwoPathFunction(std::string firstNetworkName,
        std::string secondNetworkName, std::string attributeName, bool same,
        bool excludeMissing);

    double value(int alter) const override;

private:
    bool lsame;
    bool lexcludeMissing;
};

} // namespace korva

#endif
