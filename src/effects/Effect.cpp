#include "effects/Effect.h"

#include <stdexcept>

#include "model/EffectInfo.h"

namespace korva
{

Effect::Effect(const EffectInfo* pEffectInfo) :
    lpEffectInfo(pEffectInfo),
    lparameter(pEffectInfo ? pEffectInfo->parameter() : 0),
    lperiod(0),
    lpCache(nullptr)
{
    // Every message and every result of an effect is keyed by its description.
    if (!pEffectInfo)
    {
        throw std::invalid_argument("Effect without a description");
    }
}

Effect::~Effect()
{
}

void Effect::initialize(const Data*, State*, int period, Cache* pCache)
{
    lperiod = period;
    lpCache = pCache;
}

} // namespace korva
