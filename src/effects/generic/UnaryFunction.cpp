/*
 * Passes initialisation and ego preprocessing to the base first and then to the wrapped function,
 * which subclasses read through pFunction(). A null function is skipped in both steps.
 */
#include "effects/generic/UnaryFunction.h"

namespace korva
{

UnaryFunction::UnaryFunction(AlterFunction* pFunction) :
    lpFunction(pFunction)
{
}

UnaryFunction::~UnaryFunction() = default;

void UnaryFunction::initialize(const Data* pData, State* pState, int period, Cache* pCache)
{
    AlterFunction::initialize(pData, pState, period, pCache);
    if (lpFunction)
    {
        lpFunction->initialize(pData, pState, period, pCache);
    }
}

void UnaryFunction::preprocessEgo(int ego)
{
    AlterFunction::preprocessEgo(ego);
    if (lpFunction)
    {
        lpFunction->preprocessEgo(ego);
    }
}

} // namespace korva
