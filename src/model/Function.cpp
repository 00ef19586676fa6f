#include "model/Function.h"

#include "effects/Effect.h"

namespace korva
{

Function::Function()
{
}

Function::~Function()
{
    for (Effect* pEffect : leffects)
    {
        delete pEffect;
    }
}

void Function::addEffect(Effect* pEffect)
{
    // Ownership passes on the call, so an effect that cannot be stored must
    // not leak.
    try
    {
        leffects.push_back(pEffect);
    }
    catch (...)
    {
        delete pEffect;
        throw;
    }
}

} // namespace korva
