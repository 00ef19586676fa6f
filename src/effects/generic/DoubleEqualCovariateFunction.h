#ifndef KORVA_EFFECTS_GENERIC_DOUBLEEQUALCOVARIATEFUNCTION_H
#define KORVA_EFFECTS_GENERIC_DOUBLEEQUALCOVARIATEFUNCTION_H

#include <string>

#include "effects/generic/DoubleCovariateFunction.h"

namespace korva
{

// 1 when the ego's first attribute, rounded, equals the alter's second one
// exactly and that is a category above 0, else 0; with exclude missing 0
// when either value is missing.
class DoubleEqualCovariateFunction : public DoubleCovariateFunction
{
public:
    DoubleEqualCovariateFunction(std::string firstName, std::string secondName,
        bool excludeMissing);

    double value(int alter) const override;

private:
    bool lexcludeMissing;
};

} // namespace korva

#endif
