/*
 * Evaluates both owned parts for the same alter and drops the sign of their difference: 2 and 5
 * give 3, as do 5 and 2.
 */
#include "effects/generic/AbsDiffFunction.h"

#include <cmath>

namespace korva
{

AbsDiffFunction::AbsDiffFunction(AlterFunction* pFirstFunction, AlterFunction* pSecondFunction) :
    BinaryFunction(pFirstFunction, pSecondFunction)
{
}

double AbsDiffFunction::value(int alter) const
{
    const double first = pFirstFunction()->value(alter);
    return std::fabs(first - pSecondFunction()->value(alter));
}

} // namespace korva
