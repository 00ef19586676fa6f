#ifndef KORVA_EFFECTS_GENERIC_COVARIATEDISTANCE2INALTERNETWORKFUNCTION_H
#define KORVA_EFFECTS_GENERIC_COVARIATEDISTANCE2INALTERNETWORKFUNCTION_H

#include <string>

#include "effects/generic/CovariateDistance2NetworkFunction.h"

namespace korva
{

// The average (or total) attribute over the alter's in-alters, without the
// ego when the ego sends the alter a tie of value 1: for the average the
// attribute mean when no other one remains. With exclude missing 0 for an
// alter whose in-alters are all missing.
class CovariateDistance2InAlterNetworkFunction : public CovariateDistance2NetworkFunction
{
public:
    CovariateDistance2InAlterNetworkFunction(std::string networkName, std::string attributeName,
        bool excludeMissing, bool total);

    double value(int alter) const override;

private:
    bool lexcludeMissing;
    bool ltotal;
};

} // namespace korva

#endif
