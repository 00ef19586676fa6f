#ifndef KORVA_EFFECTS_GENERIC_EGOOUTDEGREEFUNCTION_H
#define KORVA_EFFECTS_GENERIC_EGOOUTDEGREEFUNCTION_H

#include <string>

#include "effects/generic/IntAlterFunction.h"
#include "effects/generic/NetworkAlterFunction.h"

namespace korva
{

// The out-degree of the ego, for every alter.
class EgoOutDegreeFunction : public NetworkAlterFunction, private IntAlterFunction
{
public:
    explicit EgoOutDegreeFunction(std::string name);

    double value(int alter) const override;
    int intValue(int alter) override;
};

} // namespace korva

#endif
