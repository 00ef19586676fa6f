#ifndef KORVA_EFFECTS_GENERIC_DEGREEFUNCTION_H
#define KORVA_EFFECTS_GENERIC_DEGREEFUNCTION_H

#include <string>

#include "effects/generic/NetworkAlterFunction.h"

namespace korva
{

// The mean out-degree of the senders of the network less a centre, for
// every ego and alter.
class DegreeFunction : public NetworkAlterFunction
{
public:
    DegreeFunction(std::string name, double centre);

    double value(int alter) const override;

private:
    double lcentre;
};

} // namespace korva

#endif
