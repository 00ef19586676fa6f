/*
 * Offers the same count as a double and as an int; because IntAlterFunction is a private base,
 * code outside the class cannot convert an object to it.
 */
#ifndef KORVA_EFFECTS_GENERIC_INDEGREEFUNCTION_H
#define KORVA_EFFECTS_GENERIC_INDEGREEFUNCTION_H

#include <string>

#include "effects/generic/IntAlterFunction.h"
#include "effects/generic/NetworkAlterFunction.h"

namespace korva
{

// The in-degree of the alter.
class InDegreeFunction : public NetworkAlterFunction, private IntAlterFunction
{
public:
    explicit InDegreeFunction(std::string name);

    double value(int alter) const override;
    int intValue(int alter) override;
};

} // namespace korva

#endif
