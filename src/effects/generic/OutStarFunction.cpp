/*
 * Only passes the network name on; the base's template arguments choose the table.
 */
#include "effects/generic/OutStarFunction.h"

#include <utility>

namespace korva
{

OutStarFunction::OutStarFunction(std::string name) :
    TableFunction(std::move(name))
{
}

} // namespace korva
