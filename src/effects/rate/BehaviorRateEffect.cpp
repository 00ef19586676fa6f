/*
 * Connects a rate effect to the behaviour variable named in its effect information, after the
 * general effect initialization.
 */
#include "effects/rate/BehaviorRateEffect.h"

#include <stdexcept>
#include <string>

#include "model/EffectInfo.h"

namespace korva
{

BehaviorRateEffect::BehaviorRateEffect(const EffectInfo* pEffectInfo) :
    Effect(pEffectInfo)
{
}

void BehaviorRateEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    Effect::initialize(pData, pState, period, pCache);
    bindVariable(pData, pState, pEffectInfo()->variableName(), period);
}

// Throws instead of returning a neutral number, so a derived class without its own version fails
// at the first call.
double BehaviorRateEffect::calculateContribution(int) const
{
    throw std::runtime_error("calculateContribution not implemented for " +
        pEffectInfo()->effectName());
}

} // namespace korva
