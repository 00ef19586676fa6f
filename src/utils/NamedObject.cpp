/*
 * Moves the name given by value into the object and hands out copies.
 */
#include "utils/NamedObject.h"

#include <utility>

namespace korva
{

NamedObject::NamedObject(std::string name) : lname(std::move(name))
{
}

std::string NamedObject::name() const
{
    return lname;
}

} // namespace korva
