/*
 * Adds the values observed at the period's start to the base binding, which must come first
 * because it supplies the data.
 */
#include "effects/BehaviorVariableBinding.h"

namespace korva
{

void BehaviorVariableBinding::bindVariable(const Data* pData, const State* pState,
    const std::string& name, int period)
{
    VariableBinding::bindVariable(pData, pState, name);
    linitialValues = pVariableData()->values(period);
}

} // namespace korva
