#ifndef KORVA_EFFECTS_GENERIC_EGORECIPDEGREEFUNCTION_H
#define KORVA_EFFECTS_GENERIC_EGORECIPDEGREEFUNCTION_H

#include <string>

#include "effects/generic/IntAlterFunction.h"
#include "effects/generic/OneModeNetworkAlterFunction.h"

namespace korva
{

// The number of actors tied to the ego in both directions, for every alter.
class EgoRecipDegreeFunction : public OneModeNetworkAlterFunction, private IntAlterFunction
{
public:
    explicit EgoRecipDegreeFunction(std::string name);

    double value(int alter) const override;
    int intValue(int alter) override;
};

} // namespace korva

#endif
