#ifndef KORVA_EFFECTS_GENERIC_TWOSTEPFUNCTION_H
#define KORVA_EFFECTS_GENERIC_TWOSTEPFUNCTION_H

#include <string>

#include "effects/generic/IntAlterFunction.h"
#include "effects/generic/OneModeNetworkAlterFunction.h"
#include "model/tables/Direction.h"

namespace korva
{

class EgocentricConfigurationTable;

// The number of actors h that the ego reaches by a step in the first
// direction and that reach the alter by a step in the second. The cache has
// tables for (out, out) and (out, reciprocated) only; initialize refuses any
// other pair with std::invalid_argument.
class TwoStepFunction : public OneModeNetworkAlterFunction, private IntAlterFunction
{
public:
    TwoStepFunction(std::string name, Direction firstDirection, Direction secondDirection);

    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    using OneModeNetworkAlterFunction::initialize;
    double value(int alter) const override;
    int intValue(int alter) override;

private:
    EgocentricConfigurationTable* lpTable;
    Direction lfirstDirection;
    Direction lsecondDirection;
};

} // namespace korva

#endif
