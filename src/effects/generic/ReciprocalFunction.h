#ifndef KORVA_EFFECTS_GENERIC_RECIPROCALFUNCTION_H
#define KORVA_EFFECTS_GENERIC_RECIPROCALFUNCTION_H

#include "effects/generic/UnaryFunction.h"

namespace korva
{

// One over the function's value, and 0 where that is 0.
class ReciprocalFunction : public UnaryFunction
{
public:
    explicit ReciprocalFunction(AlterFunction* pFunction);

    double value(int alter) const override;
};

} // namespace korva

#endif
