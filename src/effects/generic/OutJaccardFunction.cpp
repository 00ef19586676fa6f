/*
 * Only passes the network name on; the base's template arguments choose table and degree.
 */
#include "effects/generic/OutJaccardFunction.h"

#include <utility>

namespace korva
{

OutJaccardFunction::OutJaccardFunction(std::string name) :
    JaccardFunction(std::move(name))
{
}

} // namespace korva
