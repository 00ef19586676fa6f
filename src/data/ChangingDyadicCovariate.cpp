/*
 * Sets up one matrix per slot, all of the same dimensions, and reports slots outside the range.
 */
#include "data/ChangingDyadicCovariate.h"

#include <stdexcept>
#include <utility>

#include "data/ActorSet.h"
#include "utils/Utils.h"

namespace korva
{

// Both actor sets are read here for the dimensions, so neither pointer may be null.
ChangingDyadicCovariate::ChangingDyadicCovariate(std::string name,
    const ActorSet* pFirstActorSet, const ActorSet* pSecondActorSet, int slotCount) :
    DyadicCovariate(std::move(name), pFirstActorSet, pSecondActorSet),
    lslots(slotCount > 0 ? slotCount : 0,
        SparseDyadicMatrix(pFirstActorSet->n(), pSecondActorSet->n())),
    lemptySet()
{
}

ChangingDyadicCovariate::~ChangingDyadicCovariate() = default;

void ChangingDyadicCovariate::throwSlotOutOfRange(int slot) const
{
    // With three slots, slot 3 is reported against [0,3).
    throw std::out_of_range("The slot " + toString(slot) + " is not in the range [0," +
        toString(slotCount()) + ")");
}

} // namespace korva
