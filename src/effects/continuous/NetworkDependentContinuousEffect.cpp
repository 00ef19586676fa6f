/*
 * Gives the network effects their network and a default statistic. initialize looks the network up
 * again on each call and must run before a derived class uses pNetwork(), which is null until
 * then. The statistic calls the virtual contribution, so a derived class usually supplies just
 * that one method.
 */
#include "effects/continuous/NetworkDependentContinuousEffect.h"

#include <stdexcept>
#include <string>

#include "model/EffectInfo.h"
#include "model/State.h"
#include "network/Network.h"
#include "utils/RError.h"

namespace korva
{

NetworkDependentContinuousEffect::NetworkDependentContinuousEffect(
    const EffectInfo* pEffectInfo, bool altersAreActors) :
    ContinuousEffect(pEffectInfo),
    lpNetwork(nullptr),
    laltersAreActors(altersAreActors)
{
}

void NetworkDependentContinuousEffect::initialize(const Data* pData, State* pState,
    int period, Cache* pCache)
{
    // The base comes first because the size check below relies on n().
    ContinuousEffect::initialize(pData, pState, period, pCache);
    const std::string name = pEffectInfo()->interactionName1();
    lpNetwork = pState->pNetwork(name);
    if (!lpNetwork)
    {
        throw std::logic_error("Network '" + name + "' expected.");
    }
    // The egos are the variable's actors, and so are the alters whose values
    // are read: a network of other actors would be read out of range.
    if (lpNetwork->n() != n() || (laltersAreActors && lpNetwork->m() != n()))
    {
        throw RError("Effect '" + pEffectInfo()->effectName() + "' of continuous variable '" +
            pEffectInfo()->variableName() + "': network '" + name + "' has " +
            std::to_string(lpNetwork->n()) + " senders and " + std::to_string(lpNetwork->m()) +
            " receivers, but the variable has " + std::to_string(n()) + " actors.");
    }
}

double NetworkDependentContinuousEffect::egoStatistic(int ego, double* values)
{
    // A contribution of 2 for an ego at 1.5 gives 3.
    return calculateChangeContribution(ego) * values[ego];
}

} // namespace korva
