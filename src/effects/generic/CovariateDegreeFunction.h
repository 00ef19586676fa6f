#ifndef KORVA_EFFECTS_GENERIC_COVARIATEDEGREEFUNCTION_H
#define KORVA_EFFECTS_GENERIC_COVARIATEDEGREEFUNCTION_H

#include <string>

#include "effects/generic/CovariateNetworkAlterFunction.h"

namespace korva
{

// The sum of the attribute over the in-ties or out-ties of the alter (or of
// the ego), or its square root; with exclude missing 0 for a missing alter,
// and missing neighbours left out.
class CovariateDegreeFunction : public CovariateNetworkAlterFunction
{
public:
    CovariateDegreeFunction(std::string networkName, std::string attributeName,
        bool excludeMissing, bool inTies, bool ofEgo, bool squareRoot);

    // std::logic_error in the square-root form for a negative sum.
    double value(int alter) const override;

private:
    bool lexcludeMissing;
    bool linTies;
    bool lofEgo;
    bool lsquareRoot;
};

} // namespace korva

#endif
