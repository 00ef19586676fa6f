#ifndef KORVA_EFFECTS_GENERIC_COVARIATEDISTANCE2ALTERNETWORKFUNCTION_H
#define KORVA_EFFECTS_GENERIC_COVARIATEDISTANCE2ALTERNETWORKFUNCTION_H

#include <string>

#include "effects/generic/CovariateDistance2NetworkFunction.h"

namespace korva
{

// The average (or total) attribute over the alter's out-alters. With the
// parameter exactly 2 and a tie of value 1 from the alter to the ego, the
// ego is left out of them: the attribute mean when no other one remains.
// With exclude missing 0 for an alter whose out-alters are all missing.
class CovariateDistance2AlterNetworkFunction : public CovariateDistance2NetworkFunction
{
public:
    CovariateDistance2AlterNetworkFunction(std::string networkName, std::string attributeName,
        double parameter, bool excludeMissing, bool total);

    double value(int alter) const override;

private:
    double lparameter;
    bool lexcludeMissing;
    bool ltotal;
};

} // namespace korva

#endif
