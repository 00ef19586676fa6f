/*
 * Gives the out-degree of an alter as a double or as an int. The result does not depend on the
 * ego, only on the network bound by initialize.
 */
#ifndef KORVA_EFFECTS_GENERIC_OUTDEGREEFUNCTION_H
#define KORVA_EFFECTS_GENERIC_OUTDEGREEFUNCTION_H

#include <string>

#include "effects/generic/IntAlterFunction.h"
#include "effects/generic/NetworkAlterFunction.h"

namespace korva
{

// The out-degree of the alter.
class OutDegreeFunction : public NetworkAlterFunction, private IntAlterFunction
{
public:
    explicit OutDegreeFunction(std::string name);

    double value(int alter) const override;
    int intValue(int alter) override;
};

} // namespace korva

#endif
