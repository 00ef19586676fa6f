/*
 * Asks the wrapped function about the ego, whatever alter is passed.
 */
#include "effects/generic/EgoFunction.h"

namespace korva
{

EgoFunction::EgoFunction(AlterFunction* pFunction) :
    UnaryFunction(pFunction)
{
}

double EgoFunction::value(int) const
{
    return pFunction()->value(ego());
}

} // namespace korva
