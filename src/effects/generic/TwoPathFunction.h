/*
 * Fixes the template arguments of TableFunction so that values are read from the cache's two-path
 * table. The table pointer is set by initialize, which must run before value or intValue.
 */
#ifndef KORVA_EFFECTS_GENERIC_TWOPATHFUNCTION_H
#define KORVA_EFFECTS_GENERIC_TWOPATHFUNCTION_H

#include <string>

#include "effects/generic/OneModeNetworkAlterFunction.h"
#include "effects/generic/TableFunction.h"
#include "model/tables/EgocentricConfigurationTable.h"

namespace korva
{

// The number of two-paths ego -> h -> alter.
class TwoPathFunction : public TableFunction<OneModeNetworkAlterFunction, EgocentricConfigurationTable, &NetworkCache::pTwoPathTable>
{
public:
    explicit TwoPathFunction(std::string name);
};

} // namespace korva

#endif
