#ifndef KORVA_EFFECTS_GENERIC_HOMCOVARIATEMIXEDTWOPATHFUNCTION_H
#define KORVA_EFFECTS_GENERIC_HOMCOVARIATEMIXEDTWOPATHFUNCTION_H

#include <string>

#include "effects/generic/CovariateMixedNetworkAlterFunction.h"

namespace korva
{

// The number of actors h with second: ego -> h and first: h -> alter where
// h and the alter both have the ego's attribute value. With exclude
// missing, h with a missing value are left out and an alter with one gives 0.
class HomCovariateMixedTwoPathFunction : public CovariateMixedNetworkAlterFunction
{
public:
    HomCovariateMixedTwoPathFunction(std::string firstNetworkName,
        std::string secondNetworkName, std::string attributeName, bool excludeMissing);

    double value(int alter) const override;

private:
    bool lexcludeMissing;
};

} // namespace korva

#endif
