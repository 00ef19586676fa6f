/*
 * Only forwards the network name; binding and lookup are in TableFunction.
 */
#include "effects/generic/TwoPathFunction.h"

#include <utility>

namespace korva
{

TwoPathFunction::TwoPathFunction(std::string name) :
    TableFunction(std::move(name))
{
}

} // namespace korva
