#ifndef KORVA_EFFECTS_GENERIC_COVARIATEDISTANCE2EGOALTSAMENETWORKFUNCTION_H
#define KORVA_EFFECTS_GENERIC_COVARIATEDISTANCE2EGOALTSAMENETWORKFUNCTION_H

#include <string>

#include "effects/generic/CovariateDistance2NetworkFunction.h"

namespace korva
{

// The share of the alter's out-alters (in-alters) other than the ego whose
// value is exactly the ego's, or with the parameter rounding to 0 whether
// there is one; 0 for a missing ego or an alter without such ties. With
// exclude missing, missing alters of the alter are left out.
class CovariateDistance2EgoAltSameNetworkFunction : public CovariateDistance2NetworkFunction
{
public:
    CovariateDistance2EgoAltSameNetworkFunction(std::string networkName, std::string attributeName,
        bool excludeMissing, bool outgoing, double parameter);

    double value(int alter) const override;

private:
    bool lexcludeMissing;
    bool loutgoing;
    bool lindicator;
};

} // namespace korva

#endif
