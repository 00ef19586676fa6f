/*
 * Stores the covariate's values per actor and period in one flat vector and tracks their extremes.
 */
#include "data/ChangingCovariate.h"

#include <limits>
#include <utility>

namespace korva
{

ChangingCovariate::ChangingCovariate(std::string name, const ActorSet* pActorSet,
    int periodCount) :
    Covariate(std::move(name), pActorSet),
    lperiodCount(periodCount > 0 ? periodCount : 0),
    lvalues(static_cast<std::size_t>(covariateN()) * lperiodCount, 0.0),
    lmin(std::numeric_limits<double>::max()),
    lmax(std::numeric_limits<double>::lowest()),
    lmissing(static_cast<std::size_t>(covariateN()) * lperiodCount, false)
{
}

ChangingCovariate::~ChangingCovariate() = default;

void ChangingCovariate::value(int actor, int period, double x)
{
    // A bad index throws here, before the extremes change.
    lvalues[index(actor, period)] = x;
    // Extremes never shrink: replacing 9 by 3 leaves the maximum at 9.
    widen(x, lmin, lmax);
}

} // namespace korva
