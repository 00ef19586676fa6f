#ifndef KORVA_EFFECTS_GENERIC_OUTTIEFUNCTION_H
#define KORVA_EFFECTS_GENERIC_OUTTIEFUNCTION_H

#include <string>

#include "effects/generic/NetworkAlterFunction.h"

namespace korva
{

// The value of the tie ego -> alter (0 when absent).
class OutTieFunction : public NetworkAlterFunction
{
public:
    explicit OutTieFunction(std::string name);
    OutTieFunction(std::string name, bool useSecondState);

    double value(int alter) const override;
};

} // namespace korva

#endif
