#ifndef KORVA_EFFECTS_GENERIC_PRODUCTFUNCTION_H
#define KORVA_EFFECTS_GENERIC_PRODUCTFUNCTION_H

#include "effects/generic/BinaryFunction.h"

namespace korva
{

// The product of two functions; where the first is 0 the second is not
// evaluated.
class ProductFunction : public BinaryFunction
{
public:
    ProductFunction(AlterFunction* pFirstFunction, AlterFunction* pSecondFunction);

    double value(int alter) const override;
};

} // namespace korva

#endif
