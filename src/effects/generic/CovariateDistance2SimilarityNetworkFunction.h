#ifndef KORVA_EFFECTS_GENERIC_COVARIATEDISTANCE2SIMILARITYNETWORKFUNCTION_H
#define KORVA_EFFECTS_GENERIC_COVARIATEDISTANCE2SIMILARITYNETWORKFUNCTION_H

#include <string>

#include "effects/generic/CovariateDistance2NetworkFunction.h"

namespace korva
{

// The similarity of the ego's and the alter's average out-alter values; with
// exclude missing 0 when the out-alters of either are all missing.
class CovariateDistance2SimilarityNetworkFunction : public CovariateDistance2NetworkFunction
{
public:
    CovariateDistance2SimilarityNetworkFunction(std::string networkName, std::string attributeName,
        bool excludeMissing);

    double value(int alter) const override;

private:
    bool lexcludeMissing;
};

} // namespace korva

#endif
