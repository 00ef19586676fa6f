/*
 * Gives a count per alter from the cache's reverse two-path table. The class adds only its
 * constructor: the template arguments join the one-mode network binding with the table to read.
 */
#ifndef KORVA_EFFECTS_GENERIC_REVERSETWOPATHFUNCTION_H
#define KORVA_EFFECTS_GENERIC_REVERSETWOPATHFUNCTION_H

#include <string>

#include "effects/generic/OneModeNetworkAlterFunction.h"
#include "effects/generic/TableFunction.h"
#include "model/tables/EgocentricConfigurationTable.h"

namespace korva
{

// The number of two-paths alter -> h -> ego.
class ReverseTwoPathFunction : public TableFunction<OneModeNetworkAlterFunction, EgocentricConfigurationTable, &NetworkCache::pReverseTwoPathTable>
{
public:
    explicit ReverseTwoPathFunction(std::string name);
};

} // namespace korva

#endif
