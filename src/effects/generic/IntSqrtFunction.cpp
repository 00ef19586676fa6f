/*
 * Looks the root up by integer, so a wrapped value of 8.7 gives the root of 8.
 */
#include "effects/generic/IntSqrtFunction.h"

#include "utils/SqrtTable.h"

namespace korva
{

IntSqrtFunction::IntSqrtFunction(AlterFunction* pFunction) :
    UnaryFunction(pFunction),
    lpSqrtTable(SqrtTable::instance())
{
}

double IntSqrtFunction::value(int alter) const
{
    return lpSqrtTable->sqrt(static_cast<int>(pFunction()->value(alter)));
}

} // namespace korva
