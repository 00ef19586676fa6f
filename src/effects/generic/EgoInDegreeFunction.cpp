/*
 * Reads the ego's in-degree from the bound network. The integer form casts the double value back,
 * which loses nothing for a degree.
 */
#include "effects/generic/EgoInDegreeFunction.h"

#include <utility>

#include "network/Network.h"

namespace korva
{

EgoInDegreeFunction::EgoInDegreeFunction(std::string name) :
    OneModeNetworkAlterFunction(std::move(name))
{
}

double EgoInDegreeFunction::value(int) const
{
    return pNetwork()->inDegree(ego());
}

int EgoInDegreeFunction::intValue(int alter)
{
    return static_cast<int>(value(alter));
}

} // namespace korva
