#include "effects/generic/DegreeFunction.h"

#include <utility>

#include "network/Network.h"

namespace korva
{

DegreeFunction::DegreeFunction(std::string name, double centre) :
    NetworkAlterFunction(std::move(name)),
    lcentre(centre)
{
}

double DegreeFunction::value(int) const
{
    // The out-degrees of all senders sum to the number of ties.
    return static_cast<double>(pNetwork()->tieCount()) / pNetwork()->n() - lcentre;
}

} // namespace korva
