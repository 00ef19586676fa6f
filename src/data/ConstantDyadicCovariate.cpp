/*
 * Sizes a single matrix from the two actor sets.
 */
#include "data/ConstantDyadicCovariate.h"

#include <utility>

#include "data/ActorSet.h"

namespace korva
{

// Both pointers are dereferenced during construction, so they must not be null.
ConstantDyadicCovariate::ConstantDyadicCovariate(std::string name,
    const ActorSet* pFirstActorSet, const ActorSet* pSecondActorSet) :
    DyadicCovariate(std::move(name), pFirstActorSet, pSecondActorSet),
    lvalues(pFirstActorSet->n(), pSecondActorSet->n())
{
}

ConstantDyadicCovariate::~ConstantDyadicCovariate() = default;

} // namespace korva
