/*
 * Holds one value per actor and updates the extremes on each store.
 */
#include "data/ConstantCovariate.h"

#include <limits>
#include <utility>

namespace korva
{

// The extremes start reversed, so the first ordinary value stored becomes both minimum and
// maximum.
ConstantCovariate::ConstantCovariate(std::string name, const ActorSet* pActorSet) :
    Covariate(std::move(name), pActorSet),
    lvalues(covariateN(), 0.0),
    lmin(std::numeric_limits<double>::max()),
    lmax(std::numeric_limits<double>::lowest()),
    lmissing(covariateN(), false)
{
}

ConstantCovariate::~ConstantCovariate() = default;

void ConstantCovariate::value(int actor, double x)
{
    checkActor(actor);
    lvalues[actor] = x;
    widen(x, lmin, lmax);
}

} // namespace korva
