/*
 * Binds an effect to its own network and to a second one looked up by name in the state, then
 * takes the cache shared by that pair. The constructor leaves all three pointers null, so
 * initialize has to run before the tie tests or the size check, which dereference them.
 * MixedOnlyTwoPathEffect, for one, calls requireMatchingNetworks from its own initialize, after
 * this one.
 */
#include "effects/network/MixedNetworkEffect.h"

#include <stdexcept>
#include <string>

#include "model/EffectInfo.h"
#include "model/State.h"
#include "model/tables/Cache.h"
#include "network/Network.h"

namespace korva
{

MixedNetworkEffect::MixedNetworkEffect(const EffectInfo* pEffectInfo) :
    NetworkEffect(pEffectInfo),
    lpFirstNetwork(nullptr),
    lpSecondNetwork(nullptr),
    lpTwoNetworkCache(nullptr)
{
}

void MixedNetworkEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, period, pCache);
    lpFirstNetwork = pState->pNetwork(pEffectInfo()->variableName());
    const std::string secondName = pEffectInfo()->interactionName1();
    const Network* pSecond = pState->pNetwork(secondName);
    if (!pSecond)
    {
        throw std::logic_error("Effect '" + pEffectInfo()->effectName() +
            "' expects a second network '" + secondName + "'");
    }
    lpSecondNetwork = pSecond;
    lpTwoNetworkCache = pCache->pTwoNetworkCache(lpFirstNetwork, lpSecondNetwork);
}

void MixedNetworkEffect::requireMatchingNetworks(bool receiversToo) const
{
    // Without receiversToo only the sender counts must agree: a 50 by 30 network then accepts a
    // second one of 50 by 20.
    if (lpSecondNetwork->n() != lpFirstNetwork->n() ||
        (receiversToo && lpSecondNetwork->m() != lpFirstNetwork->m()))
    {
        throw std::logic_error("Effect '" + pEffectInfo()->effectName() +
            "' expects the networks '" + pEffectInfo()->variableName() + "' and '" +
            pEffectInfo()->interactionName1() + "' on the same " +
            (receiversToo ? "senders and receivers" : "senders"));
    }
}

} // namespace korva
