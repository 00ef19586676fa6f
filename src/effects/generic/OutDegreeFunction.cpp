/*
 * Reads the alter's out-degree from the bound network at each call; intValue takes it from value,
 * and a whole count loses nothing in the cast.
 */
#include "effects/generic/OutDegreeFunction.h"

#include <utility>

#include "network/Network.h"

namespace korva
{

OutDegreeFunction::OutDegreeFunction(std::string name) :
    NetworkAlterFunction(std::move(name))
{
}

double OutDegreeFunction::value(int alter) const
{
    return pNetwork()->outDegree(alter);
}

int OutDegreeFunction::intValue(int alter)
{
    return static_cast<int>(value(alter));
}

} // namespace korva
