#ifndef KORVA_EFFECTS_GENERIC_ABSDIFFFUNCTION_H
#define KORVA_EFFECTS_GENERIC_ABSDIFFFUNCTION_H

#include "effects/generic/BinaryFunction.h"

namespace korva
{

// The absolute difference of two functions.
class AbsDiffFunction : public BinaryFunction
{
public:
    AbsDiffFunction(AlterFunction* pFirstFunction, AlterFunction* pSecondFunction);

    double value(int alter) const override;
};

} // namespace korva

#endif
