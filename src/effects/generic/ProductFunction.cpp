/*
 * Multiplies two functions' values at an alter. A 0 from the first is returned at once, even where
 * the second would be infinite or NaN.
 */
#include "effects/generic/ProductFunction.h"

namespace korva
{

ProductFunction::ProductFunction(AlterFunction* pFirstFunction, AlterFunction* pSecondFunction) :
    BinaryFunction(pFirstFunction, pSecondFunction)
{
}

double ProductFunction::value(int alter) const
{
    const double first = pFirstFunction()->value(alter);
    if (first == 0)
    {
        return first;
    }
    return first * pSecondFunction()->value(alter);
}

} // namespace korva
