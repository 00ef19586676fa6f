/*
 * Converts the wrapped function's double to an int to look it up: 2.9 is looked up as 2.
 */
#include "effects/generic/IntLogFunction.h"

#include "utils/LogTable.h"

namespace korva
{

IntLogFunction::IntLogFunction(AlterFunction* pFunction) :
    UnaryFunction(pFunction),
    lpLogTable(LogTable::instance())
{
}

double IntLogFunction::value(int alter) const
{
    return lpLogTable->log(static_cast<int>(pFunction()->value(alter)));
}

} // namespace korva
