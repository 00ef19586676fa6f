/*
 * Inverts another function's value, 4 becoming 0.25, and keeps 0 as 0 instead of dividing by it.
 */
#include "effects/generic/ReciprocalFunction.h"

namespace korva
{

ReciprocalFunction::ReciprocalFunction(AlterFunction* pFunction) :
    UnaryFunction(pFunction)
{
}

double ReciprocalFunction::value(int alter) const
{
    const double x = pFunction()->value(alter);
    if (x == 0)
    {
        return x;
    }
    return 1 / x;
}

} // namespace korva
