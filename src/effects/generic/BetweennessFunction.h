#ifndef KORVA_EFFECTS_GENERIC_BETWEENNESSFUNCTION_H
#define KORVA_EFFECTS_GENERIC_BETWEENNESSFUNCTION_H

#include <string>

#include "effects/generic/OneModeNetworkAlterFunction.h"
#include "effects/generic/TableFunction.h"
#include "model/tables/BetweennessTable.h"

namespace korva
{

// The number of ordered pairs i, k (i != k) with i -> alter -> k and no tie
// i -> k, whatever the ego.
class BetweennessFunction : public TableFunction<OneModeNetworkAlterFunction, BetweennessTable, &NetworkCache::pBetweennessTable>
{
public:
    explicit BetweennessFunction(std::string name);
};

} // namespace korva

#endif
