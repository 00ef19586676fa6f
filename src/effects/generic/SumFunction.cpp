/*
 * Evaluates both operands at the same alter and adds the results, reaching them through the
 * accessors of BinaryFunction.
 */
#include "effects/generic/SumFunction.h"

namespace korva
{

SumFunction::SumFunction(AlterFunction* pFirstFunction, AlterFunction* pSecondFunction) :
    BinaryFunction(pFirstFunction, pSecondFunction)
{
}

double SumFunction::value(int alter) const
{
    const double first = pFirstFunction()->value(alter);
    return first + pSecondFunction()->value(alter);
}

} // namespace korva
