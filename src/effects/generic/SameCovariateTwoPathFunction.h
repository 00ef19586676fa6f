#ifndef KORVA_EFFECTS_GENERIC_SAMECOVARIATETWOPATHFUNCTION_H
#define KORVA_EFFECTS_GENERIC_SAMECOVARIATETWOPATHFUNCTION_H

#include <string>

#include "effects/generic/CovariateNetworkAlterFunction.h"

namespace korva
{

// The number of actors h with ego -> h -> alter whose attribute equals the
// ego's (same) or does not (not same: 1e-6 apart or more); with exclude
// missing 0 for a missing alter, and missing h left out.
class SameCovariateTwoPathFunction : public CovariateNetworkAlterFunction
{
public:
    SameCovariateTwoPathFunction(std::string networkName, std::string attributeName,
        bool same, bool excludeMissing);

    double value(int alter) const override;

private:
    bool lsame;
    bool lexcludeMissing;
};

} // namespace korva

#endif
