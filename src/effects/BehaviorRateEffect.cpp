/*
 * Binds a rate effect to its behaviour variable's observed data, start values and current values,
 * which the inline accessors then read without checks, so initialize must succeed first. The
 * actor's term itself is left to subclasses.
 */
#include "effects/BehaviorRateEffect.h"

#include <stdexcept>
#include <string>

#include "data/Data.h"
#include "model/EffectInfo.h"
#include "model/State.h"

namespace korva
{

BehaviorRateEffect::BehaviorRateEffect(const EffectInfo* pEffectInfo) :
    Effect(pEffectInfo),
    lpData(nullptr),
    lcurrentValues(nullptr),
    linitialValues(nullptr)
{
}

void BehaviorRateEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    Effect::initialize(pData, pState, period, pCache);
    const std::string name = pEffectInfo()->variableName();
    lpData = pData->pBehaviorData(name);
    if (!lpData)
    {
        throw std::logic_error("Data for behavior variable '" + name + "' expected.");
    }
    linitialValues = lpData->values(period);
    // Every rate reads the current values; without them nothing could be.
    const int* currentValues = pState->behaviorValues(name);
    // With no actors there is nothing to read, so a null array is accepted then.
    if (!currentValues && lpData->n() > 0)
    {
        throw std::logic_error("Values of behavior variable '" + name + "' expected.");
    }
    // Keeps the pointer, not a copy, so later changes made in that array show up in value() and
    // centeredValue().
    lcurrentValues = currentValues;
}

double BehaviorRateEffect::calculateContribution(int) const
{
    throw std::runtime_error("calculateContribution not implemented for " +
        pEffectInfo()->effectName());
}

} // namespace korva
