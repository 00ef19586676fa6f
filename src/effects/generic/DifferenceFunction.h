#ifndef KORVA_EFFECTS_GENERIC_DIFFERENCEFUNCTION_H
#define KORVA_EFFECTS_GENERIC_DIFFERENCEFUNCTION_H

#include "effects/generic/BinaryFunction.h"

namespace korva
{

// The first function less the second.
class DifferenceFunction : public BinaryFunction
{
public:
    DifferenceFunction(AlterFunction* pFirstFunction, AlterFunction* pSecondFunction);

    double value(int alter) const override;
};

} // namespace korva

#endif
