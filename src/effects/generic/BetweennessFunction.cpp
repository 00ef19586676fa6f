/*
 * Just hands the name to its base, which supplies the rest.
 */
#include "effects/generic/BetweennessFunction.h"

#include <utility>

namespace korva
{

BetweennessFunction::BetweennessFunction(std::string name) :
    TableFunction(std::move(name))
{
}

} // namespace korva
