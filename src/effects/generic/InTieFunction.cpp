/*
 * Reads the reverse tie's value from the network cache, so the class keeps no state itself.
 */
#include "effects/generic/InTieFunction.h"

#include <utility>

namespace korva
{

InTieFunction::InTieFunction(std::string name) :
    OneModeNetworkAlterFunction(std::move(name))
{
}

double InTieFunction::value(int alter) const
{
    return pNetworkCache()->inTieValue(alter);
}

} // namespace korva
