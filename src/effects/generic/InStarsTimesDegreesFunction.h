#ifndef KORVA_EFFECTS_GENERIC_INSTARSTIMESDEGREESFUNCTION_H
#define KORVA_EFFECTS_GENERIC_INSTARSTIMESDEGREESFUNCTION_H

#include <string>

#include "effects/generic/MixedNetworkAlterFunction.h"

namespace korva
{

class SqrtTable;

// The sum over the common out-neighbours h of ego and alter in the first
// network of f(in-degree of h in the second): its square root at a
// parameter of 2, 1 / (degree + 1) at -1, else the degree.
class InStarsTimesDegreesFunction : public MixedNetworkAlterFunction
{
public:
    InStarsTimesDegreesFunction(std::string firstNetworkName, std::string secondNetworkName,
        double parameter);

    double value(int alter) const override;

private:
    bool lroot;
    bool linverse;
    SqrtTable* lpSqrtTable;
};

} // namespace korva

#endif
