/*
 * Evaluates both functions of its base class for the same alter and returns the first value less
 * the second.
 */
#include "effects/generic/DifferenceFunction.h"

namespace korva
{

DifferenceFunction::DifferenceFunction(AlterFunction* pFirstFunction, AlterFunction* pSecondFunction) :
    BinaryFunction(pFirstFunction, pSecondFunction)
{
}

double DifferenceFunction::value(int alter) const
{
    const double first = pFirstFunction()->value(alter);
    return first - pSecondFunction()->value(alter);
}

} // namespace korva
