/*
 * Holds what dyadic covariates share; the actor sets are only referred to, and the mean is 0 until
 * set.
 */
#include "data/DyadicCovariate.h"

#include <utility>

namespace korva
{

DyadicCovariate::DyadicCovariate(std::string name, const ActorSet* pFirstActorSet,
    const ActorSet* pSecondActorSet) :
    NamedObject(std::move(name)),
    lpFirstActorSet(pFirstActorSet),
    lpSecondActorSet(pSecondActorSet),
    lmean(0)
{
}

DyadicCovariate::~DyadicCovariate() = default;

} // namespace korva
