/*
 * Builds a network effect out of alter functions by forwarding binding, ego changes and evaluation
 * to them. Binding comes first, then preprocessEgo for an ego, and only then the values of its
 * alters. Contributions come from the effect function and tie statistics from the statistic
 * function. When one function plays both roles, the owned statistic pointer is null, so that
 * function is bound, preprocessed and deleted once rather than twice.
 */
#include "effects/generic/GenericNetworkEffect.h"

#include <stdexcept>
#include <utility>

#include "effects/generic/AlterFunction.h"
#include "model/EffectInfo.h"
#include "model/State.h"
#include "network/Network.h"

namespace korva
{

GenericNetworkEffect::GenericNetworkEffect(const EffectInfo* pEffectInfo,
    AlterFunction* pFunction) :
    GenericNetworkEffect(pEffectInfo, pFunction, pFunction)
{
}

GenericNetworkEffect::GenericNetworkEffect(const EffectInfo* pEffectInfo,
    AlterFunction* pEffectFunction, AlterFunction* pStatisticFunction) :
    NetworkEffect(pEffectInfo),
    lpEffectFunction(pEffectFunction),
    lpOwnStatisticFunction(pStatisticFunction != pEffectFunction ? pStatisticFunction : nullptr),
    lpStatisticFunction(pStatisticFunction)
{
    // Tested in the body, when the members already own the functions, so their destructors delete
    // the non-null one as the exception leaves.
    if (!pEffectFunction || !pStatisticFunction)
    {
        throw std::invalid_argument("Generic network effect without a function");
    }
}

// Defined here because the header only forward-declares AlterFunction, and unique_ptr needs the
// complete type to delete it.
GenericNetworkEffect::~GenericNetworkEffect() = default;

void GenericNetworkEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, period, pCache);
    // Runs after the base has bound the effect's own network, whose dimensions the check reads,
    // and before the functions bind.
    checkMatchingNetwork(pState);
    lpEffectFunction->initialize(pData, pState, period, pCache);
    if (lpOwnStatisticFunction)
    {
        lpOwnStatisticFunction->initialize(pData, pState, period, pCache);
    }
}

void GenericNetworkEffect::initialize(const Data* pData, State* pState, State* pOtherState,
    int period, Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, pOtherState, period, pCache);
    // Here the named network is looked up in the other state, while the effect's own network is
    // the one compared with it.
    checkMatchingNetwork(pOtherState);
    lpEffectFunction->initialize(pData, pState, pOtherState, period, pCache);
    if (lpOwnStatisticFunction)
    {
        lpOwnStatisticFunction->initialize(pData, pState, pOtherState, period, pCache);
    }
}

void GenericNetworkEffect::preprocessEgo(int ego)
{
    NetworkEffect::preprocessEgo(ego);
    lpEffectFunction->preprocessEgo(ego);
    if (lpOwnStatisticFunction)
    {
        lpOwnStatisticFunction->preprocessEgo(ego);
    }
}

double GenericNetworkEffect::calculateContribution(int alter) const
{
    return lpEffectFunction->value(alter);
}

void GenericNetworkEffect::addContributions(double weight, const bool* pPermitted,
    double* pSums, int stride) const
{
    const int* pCounts = nullptr;
    const double* pWeights = nullptr;
    int size = 0;
    if (!lpEffectFunction->countWeights(pCounts, pWeights, size))
    {
        NetworkEffect::addContributions(weight, pPermitted, pSums, stride);
        return;
    }
    const AlterFunction* pFunction = lpEffectFunction.get();
    addEach(weight, pPermitted, pSums, stride, [&](int j) {
        const int count = pCounts[j];
        // Counts at or past the end of the weights go through value: with a size of 4, a count of
        // 3 reads pWeights[3] and a count of 4 calls value(j).
        return count < size ? pWeights[count] : pFunction->value(j);
    });
}

double GenericNetworkEffect::tieStatistic(int alter)
{
    return lpStatisticFunction->value(alter);
}

void GenericNetworkEffect::requireMatchingNetwork(std::string name)
{
    lmatchingNetworkName = std::move(name);
}

void GenericNetworkEffect::checkMatchingNetwork(const State* pState) const
{
    // An empty name means that no network was required to match.
    if (lmatchingNetworkName.empty() || !pState)
    {
        return;
    }
    const Network* pOther = pState->pNetwork(lmatchingNetworkName);
    if (pOther && (pOther->n() != pNetwork()->n() || pOther->m() != pNetwork()->m()))
    {
        throw std::logic_error("Effect '" + pEffectInfo()->effectName() +
            "' expects the networks '" + pEffectInfo()->variableName() + "' and '" +
            lmatchingNetworkName + "' on the same senders and receivers");
    }
}

} // namespace korva
