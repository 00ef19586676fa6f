#ifndef KORVA_EFFECTS_GENERIC_DIFFERENTCOVARIATEINSTARFUNCTION_H
#define KORVA_EFFECTS_GENERIC_DIFFERENTCOVARIATEINSTARFUNCTION_H

#include <string>

#include "effects/generic/CovariateNetworkAlterFunction.h"

namespace korva
{

// The number of actors h with ego -> h and alter -> h whose attribute differs
// from the ego's and, with all different, from the alter's as well; with
// exclude missing 0 for a missing alter, and missing h left out.
class DifferentCovariateInStarFunction : public CovariateNetworkAlterFunction
{
public:
    DifferentCovariateInStarFunction(std::string networkName, std::string attributeName,
        bool excludeMissing, bool allDifferent);

    double value(int alter) const override;

private:
    bool lexcludeMissing;
    bool legoOnly;
};

} // namespace korva

#endif
