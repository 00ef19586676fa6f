#ifndef KORVA_EFFECTS_GENERIC_DIFFERENTCOVARIATEOUTSTARFUNCTION_H
#define KORVA_EFFECTS_GENERIC_DIFFERENTCOVARIATEOUTSTARFUNCTION_H

#include <string>

#include "effects/generic/CovariateNetworkAlterFunction.h"

namespace korva
{

// The number of actors h with h -> ego and h -> alter whose attribute differs
// from the ego's and, with all different, from the alter's as well; with
// exclude missing 0 for a missing alter, and missing h left out.
class DifferentCovariateOutStarFunction : public CovariateNetworkAlterFunction
{
public:
    DifferentCovariateOutStarFunction(std::string networkName, std::string attributeName,
        bool excludeMissing, bool allDifferent);

    double value(int alter) const override;

private:
    bool lexcludeMissing;
    bool legoOnly;
};

} // namespace korva

#endif
