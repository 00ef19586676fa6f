/*
 * Only passes the network name on; the header chooses base and table.
 */
#include "effects/generic/ReverseTwoPathFunction.h"

#include <utility>

namespace korva
{

ReverseTwoPathFunction::ReverseTwoPathFunction(std::string name) :
    TableFunction(std::move(name))
{
}

} // namespace korva
