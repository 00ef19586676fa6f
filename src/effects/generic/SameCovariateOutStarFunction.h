#ifndef KORVA_EFFECTS_GENERIC_SAMECOVARIATEOUTSTARFUNCTION_H
#define KORVA_EFFECTS_GENERIC_SAMECOVARIATEOUTSTARFUNCTION_H

#include <string>

#include "effects/generic/CovariateNetworkAlterFunction.h"

namespace korva
{

// The number of actors h with h -> ego and h -> alter whose attribute equals
// the ego's; with exclude missing 0 for a missing alter, and missing h left
// out.
class SameCovariateOutStarFunction : public CovariateNetworkAlterFunction
{
public:
    SameCovariateOutStarFunction(std::string networkName, std::string attributeName,
        bool excludeMissing);

    double value(int alter) const override;

private:
    bool lexcludeMissing;
};

} // namespace korva

#endif
