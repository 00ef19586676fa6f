#ifndef KORVA_EFFECTS_GENERIC_INTIEFUNCTION_H
#define KORVA_EFFECTS_GENERIC_INTIEFUNCTION_H

#include <string>

#include "effects/generic/OneModeNetworkAlterFunction.h"

namespace korva
{

// The value of the tie alter -> ego (0 when absent).
class InTieFunction : public OneModeNetworkAlterFunction
{
public:
    explicit InTieFunction(std::string name);

    double value(int alter) const override;
};

} // namespace korva

#endif
