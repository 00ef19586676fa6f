#ifndef KORVA_EFFECTS_GENERIC_SAMECOVARIATEOUTTIESFUNCTION_H
#define KORVA_EFFECTS_GENERIC_SAMECOVARIATEOUTTIESFUNCTION_H

#include <string>

#include "effects/generic/CovariateNetworkAlterFunction.h"

namespace korva
{

// The number of out-ties of the alter to actors whose attribute equals the
// ego's (same) or does not (not same); with exclude missing 0 for a missing
// ego, and missing receivers left out.
class SameCovariateOutTiesFunction : public CovariateNetworkAlterFunction
{
public:
    SameCovariateOutTiesFunction(std::string networkName, std::string attributeName,
        bool same, bool excludeMissing);

    double value(int alter) const override;

private:
    bool lsame;
    bool lexcludeMissing;
};

} // namespace korva

#endif
