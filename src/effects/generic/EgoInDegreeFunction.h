#ifndef KORVA_EFFECTS_GENERIC_EGOINDEGREEFUNCTION_H
#define KORVA_EFFECTS_GENERIC_EGOINDEGREEFUNCTION_H

#include <string>

#include "effects/generic/IntAlterFunction.h"
#include "effects/generic/OneModeNetworkAlterFunction.h"

namespace korva
{

// The in-degree of the ego, for every alter.
class EgoInDegreeFunction : public OneModeNetworkAlterFunction, private IntAlterFunction
{
public:
    explicit EgoInDegreeFunction(std::string name);

    double value(int alter) const override;
    int intValue(int alter) override;
};

} // namespace korva

#endif
