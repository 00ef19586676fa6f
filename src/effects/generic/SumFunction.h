#ifndef KORVA_EFFECTS_GENERIC_SUMFUNCTION_H
#define KORVA_EFFECTS_GENERIC_SUMFUNCTION_H

#include "effects/generic/BinaryFunction.h"

namespace korva
{

// The sum of two functions.
class SumFunction : public BinaryFunction
{
public:
    SumFunction(AlterFunction* pFirstFunction, AlterFunction* pSecondFunction);

    double value(int alter) const override;
};

} // namespace korva

#endif
