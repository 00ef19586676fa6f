/*
 * Guards effects at binding time: it throws when the cache reports a network that is not one-mode,
 * and otherwise leaves both arguments untouched.
 */
#include "effects/NetworkEffectChecks.h"

#include <stdexcept>

#include "model/EffectInfo.h"
#include "model/tables/NetworkCache.h"

namespace korva
{

void requireOneModeNetwork(const NetworkCache* pNetworkCache, const EffectInfo* pEffectInfo)
{
    if (!pNetworkCache->oneModeNetwork())
    {
        throw std::logic_error("Effect '" + pEffectInfo->effectName() +
            "' expects a one-mode network");
    }
}

} // namespace korva
