/*
 * Reads the ego's reciprocal degree, which needs the one-mode interface and hence a cast of the
 * bound network. The integer form casts the double value back without loss.
 */
#include "effects/generic/EgoRecipDegreeFunction.h"

#include <utility>

#include "network/OneModeNetwork.h"

namespace korva
{

EgoRecipDegreeFunction::EgoRecipDegreeFunction(std::string name) :
    OneModeNetworkAlterFunction(std::move(name))
{
}

double EgoRecipDegreeFunction::value(int) const
{
    // Bound to a one-mode network only.
    return static_cast<const OneModeNetwork*>(pNetwork())->reciprocalDegree(ego());
}

int EgoRecipDegreeFunction::intValue(int alter)
{
    return static_cast<int>(value(alter));
}

} // namespace korva
