/*
 * Ties a behaviour effect to one actor attribute, which is bound once the behaviour variable
 * itself is in place.
 */
#include "effects/behavior/CovariateDependentBehaviorEffect.h"

#include <stdexcept>
#include <string>

#include "model/EffectInfo.h"

namespace korva
{

CovariateDependentBehaviorEffect::CovariateDependentBehaviorEffect(
    const EffectInfo* pEffectInfo) :
    BehaviorEffect(pEffectInfo)
{
}

void CovariateDependentBehaviorEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    BehaviorEffect::initialize(pData, pState, period, pCache);
    lattribute.bind(pData, pState, pEffectInfo(), false);
    // The attribute is read with the variable's actor indices, so the counts must match; the check
    // has to follow both bindings, which supply the two numbers.
    if (lattribute.n() != n())
    {
        throw std::logic_error("Covariate or dependent behavior variable '" +
            pEffectInfo()->interactionName1() +
            "' does not describe the actors of behavior variable '" +
            pEffectInfo()->variableName() + "'.");
    }
}

} // namespace korva
