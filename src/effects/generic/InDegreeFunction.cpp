/*
 * Reads the in-degree straight from the bound network, so the cast back to int in intValue loses
 * nothing.
 */
#include "effects/generic/InDegreeFunction.h"

#include <utility>

#include "network/Network.h"

namespace korva
{

InDegreeFunction::InDegreeFunction(std::string name) :
    NetworkAlterFunction(std::move(name))
{
}

double InDegreeFunction::value(int alter) const
{
    return pNetwork()->inDegree(alter);
}

int InDegreeFunction::intValue(int alter)
{
    return static_cast<int>(value(alter));
}

} // namespace korva
