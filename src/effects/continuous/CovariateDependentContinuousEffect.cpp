/*
 * Binds an actor attribute to a continuous variable and serves its values to the derived effects.
 * The base must be initialized first and the attribute bound next, since the check that follows
 * compares the actor counts of both. After that, an ego's index is valid for the attribute as well
 * as for the variable.
 */
#include "effects/continuous/CovariateDependentContinuousEffect.h"

#include <string>

#include "model/EffectInfo.h"
#include "utils/RError.h"

namespace korva
{

CovariateDependentContinuousEffect::CovariateDependentContinuousEffect(
    const EffectInfo* pEffectInfo) :
    ContinuousEffect(pEffectInfo)
{
}

void CovariateDependentContinuousEffect::initialize(const Data* pData, State* pState,
    int period, Cache* pCache)
{
    ContinuousEffect::initialize(pData, pState, period, pCache);
    lattribute.bind(pData, pState, pEffectInfo(), true);
    // The values of another variable are read by the ego's index.
    const int actors = lattribute.n();
    if (actors != n())
    {
        throw RError("Effect '" + pEffectInfo()->effectName() + "' of continuous variable '" +
            pEffectInfo()->variableName() + "': '" + lattribute.name() + "' has " +
            std::to_string(actors) + " actors, but the variable has " + std::to_string(n()) +
            ".");
    }
}

double CovariateDependentContinuousEffect::covariateValue(int i) const
{
    // Unlike a behaviour variable, a continuous one is not centred here.
    if (lattribute.kind() == ActorAttribute::CONTINUOUS)
    {
        // The raw value keeps the attribute on the same scale as the variable's own values, which
        // matters when the two are subtracted or are the same variable.
        return lattribute.rawValue(i, period());
    }
    return lattribute.value(i, period());
}

double CovariateDependentContinuousEffect::covariateTimesValue(int ego,
    const double* values) const
{
    // A missing covariate drops the ego from the statistic, whatever its own value is.
    if (missingCovariateEitherEnd(ego, period()))
    {
        return 0;
    }
    return covariateValue(ego) * values[ego];
}

} // namespace korva
