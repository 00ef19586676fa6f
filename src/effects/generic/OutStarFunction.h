#ifndef KORVA_EFFECTS_GENERIC_OUTSTARFUNCTION_H
#define KORVA_EFFECTS_GENERIC_OUTSTARFUNCTION_H

#include <string>

#include "effects/generic/NetworkAlterFunction.h"
#include "effects/generic/TableFunction.h"
#include "model/tables/EgocentricConfigurationTable.h"

namespace korva
{

// The number of actors h with h -> ego and h -> alter.
class OutStarFunction : public TableFunction<NetworkAlterFunction, EgocentricConfigurationTable, &NetworkCache::pOutStarTable>
{
public:
    explicit OutStarFunction(std::string name);
};

} // namespace korva

#endif
