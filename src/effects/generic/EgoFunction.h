#ifndef KORVA_EFFECTS_GENERIC_EGOFUNCTION_H
#define KORVA_EFFECTS_GENERIC_EGOFUNCTION_H

#include "effects/generic/UnaryFunction.h"

namespace korva
{

// The function's value at the ego, for every alter.
class EgoFunction : public UnaryFunction
{
public:
    explicit EgoFunction(AlterFunction* pFunction);

    double value(int alter) const override;
};

} // namespace korva

#endif
