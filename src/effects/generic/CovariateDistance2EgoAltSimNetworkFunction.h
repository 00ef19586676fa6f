#ifndef KORVA_EFFECTS_GENERIC_COVARIATEDISTANCE2EGOALTSIMNETWORKFUNCTION_H
#define KORVA_EFFECTS_GENERIC_COVARIATEDISTANCE2EGOALTSIMNETWORKFUNCTION_H

#include <string>

#include "effects/generic/CovariateDistance2NetworkFunction.h"

namespace korva
{

// The similarity of the ego's value to the average over the alter's
// out-alters (in-alters) other than the ego; with exclude missing 0 for an
// alter whose alters of that direction are all missing.
class CovariateDistance2EgoAltSimNetworkFunction : public CovariateDistance2NetworkFunction
{
public:
    CovariateDistance2EgoAltSimNetworkFunction(std::string networkName, std::string attributeName,
        bool excludeMissing, bool outgoing);

    double value(int alter) const override;

private:
    bool lexcludeMissing;
    bool loutgoing;
};

} // namespace korva

#endif
