#ifndef KORVA_EFFECTS_GENERIC_INTLOGFUNCTION_H
#define KORVA_EFFECTS_GENERIC_INTLOGFUNCTION_H

#include "effects/generic/UnaryFunction.h"

namespace korva
{

class LogTable;

// The natural logarithm of a count: the function's value truncated toward
// 0, from the shared table, which takes the logarithm of 0 to be 0.
class IntLogFunction : public UnaryFunction
{
public:
    explicit IntLogFunction(AlterFunction* pFunction);

    double value(int alter) const override;

private:
    LogTable* lpLogTable;
};

} // namespace korva

#endif
