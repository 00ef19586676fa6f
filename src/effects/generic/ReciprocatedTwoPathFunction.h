#ifndef KORVA_EFFECTS_GENERIC_RECIPROCATEDTWOPATHFUNCTION_H
#define KORVA_EFFECTS_GENERIC_RECIPROCATEDTWOPATHFUNCTION_H

#include <string>

#include "effects/generic/IntAlterFunction.h"
#include "effects/generic/OneModeNetworkAlterFunction.h"

namespace korva
{

class EgocentricConfigurationTable;
class SqrtTable;

// The number of actors h tied both ways to the ego and both ways to the
// alter, or its square root.
class ReciprocatedTwoPathFunction : public OneModeNetworkAlterFunction,
    private IntAlterFunction
{
public:
    ReciprocatedTwoPathFunction(std::string name, bool root);

    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    using OneModeNetworkAlterFunction::initialize;
    double value(int alter) const override;
    // std::logic_error in the square-root form.
    int intValue(int alter) override;

private:
    EgocentricConfigurationTable* lpTable;
    bool lroot;
    SqrtTable* lpSqrtTable;
};

} // namespace korva

#endif
