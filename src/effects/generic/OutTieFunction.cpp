/*
 * Reads tie values from the bound network's cache. The lookup names only the alter, so the cache
 * must already stand at the ego concerned.
 */
#include "effects/generic/OutTieFunction.h"

#include <utility>

namespace korva
{

OutTieFunction::OutTieFunction(std::string name) :
    NetworkAlterFunction(std::move(name))
{
}

OutTieFunction::OutTieFunction(std::string name, bool useSecondState) :
    NetworkAlterFunction(std::move(name), useSecondState)
{
}

double OutTieFunction::value(int alter) const
{
    return pNetworkCache()->outTieValue(alter);
}

} // namespace korva
