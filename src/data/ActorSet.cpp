/*
 * Moves the name into the base and keeps the count.
 */
#include "data/ActorSet.h"

#include <utility>

namespace korva
{

ActorSet::ActorSet(std::string name, int n) : NamedObject(std::move(name)), ln(n)
{
}

ActorSet::~ActorSet() = default;

} // namespace korva
