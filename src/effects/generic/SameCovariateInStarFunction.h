#ifndef KORVA_EFFECTS_GENERIC_SAMECOVARIATEINSTARFUNCTION_H
#define KORVA_EFFECTS_GENERIC_SAMECOVARIATEINSTARFUNCTION_H

#include <string>

#include "effects/generic/CovariateNetworkAlterFunction.h"

namespace korva
{

// The number of actors h with ego -> h and alter -> h whose attribute equals
// the ego's; with exclude missing 0 for a missing alter, and missing h left
// out.
class SameCovariateInStarFunction : public CovariateNetworkAlterFunction
{
public:
    SameCovariateInStarFunction(std::string networkName, std::string attributeName,
        bool excludeMissing);

    double value(int alter) const override;

private:
    bool lexcludeMissing;
};

} // namespace korva

#endif
