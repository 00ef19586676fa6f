#ifndef KORVA_EFFECTS_GENERIC_INTSQRTFUNCTION_H
#define KORVA_EFFECTS_GENERIC_INTSQRTFUNCTION_H

#include "effects/generic/UnaryFunction.h"

namespace korva
{

class SqrtTable;

// The square root of a count: the function's value truncated toward 0,
// from the shared table.
class IntSqrtFunction : public UnaryFunction
{
public:
    explicit IntSqrtFunction(AlterFunction* pFunction);

    double value(int alter) const override;

private:
    SqrtTable* lpSqrtTable;
};

} // namespace korva

#endif
