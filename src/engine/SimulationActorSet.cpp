/*
 * Validates the observed actor set, allocates one presence flag per actor and reports actors out
 * of range.
 */
#include "engine/SimulationActorSet.h"

#include <stdexcept>
#include <string>

#include "data/ActorSet.h"

namespace korva
{

namespace
{

// Runs in the initialiser list, so a null set or negative size is refused before the flag array is
// allocated.
int checkedSize(const ActorSet* pActorSet)
{
    if (!pActorSet)
    {
        throw std::invalid_argument("SimulationActorSet: no actor set");
    }
    if (pActorSet->n() < 0)
    {
        throw std::invalid_argument("SimulationActorSet: negative number of actors");
    }
    return pActorSet->n();
}

} // namespace

// The flags are value-initialised to false, which agrees with the starting count of 0.
SimulationActorSet::SimulationActorSet(const ActorSet* pActorSet)
    : lpActorSet(pActorSet),
      ln(checkedSize(pActorSet)),
      lactive(new bool[ln]()),
      lactiveActorCount(0)
{
}

SimulationActorSet::~SimulationActorSet() = default;

void SimulationActorSet::throwRangeError(int i) const
{
    throw std::out_of_range("SimulationActorSet: The number " + std::to_string(i) +
                            " is not in the range [0," + std::to_string(ln) + ") of actors");
}

} // namespace korva
