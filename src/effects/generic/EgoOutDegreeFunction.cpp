/*
 * Reads the ego's out-degree from the bound network. The integer form casts the double value back,
 * which loses nothing for a degree.
 */
#include "effects/generic/EgoOutDegreeFunction.h"

#include <utility>

#include "network/Network.h"

namespace korva
{

EgoOutDegreeFunction::EgoOutDegreeFunction(std::string name) :
    NetworkAlterFunction(std::move(name))
{
}

double EgoOutDegreeFunction::value(int) const
{
    return pNetwork()->outDegree(ego());
}

int EgoOutDegreeFunction::intValue(int alter)
{
    return static_cast<int>(value(alter));
}

} // namespace korva
