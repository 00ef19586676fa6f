/*
 * Two networks are bound by name for effects that combine them, and alter totals are kept for the
 * first. initialize must succeed before preprocessEgo, which discards the stored totals; the total
 * and tie lookups use the bound pointers without checking them, so they come last.
 */
#include "effects/behavior/TwoNetworkDependentBehaviorEffect.h"

#include <stdexcept>
#include <string>

#include "effects/BehaviorNetworkBinding.h"
#include "model/EffectInfo.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"

namespace korva
{

TwoNetworkDependentBehaviorEffect::TwoNetworkDependentBehaviorEffect(
    const EffectInfo* pEffectInfo) :
    BehaviorEffect(pEffectInfo),
    lpFirstNetwork(nullptr),
    lpSecondNetwork(nullptr)
{
}

TwoNetworkDependentBehaviorEffect::~TwoNetworkDependentBehaviorEffect()
{
}

void TwoNetworkDependentBehaviorEffect::initialize(const Data* pData, State* pState,
    int period, Cache* pCache)
{
    BehaviorEffect::initialize(pData, pState, period, pCache);
    // Clearing both pointers first, and setting them only once both networks have passed the
    // checks, means a failed binding leaves them null and preprocessEgo throws instead of using
    // networks of an earlier period.
    lpFirstNetwork = nullptr;
    lpSecondNetwork = nullptr;
    const EffectInfo* pInfo = pEffectInfo();
    const Network* pFirst = behaviorNetwork(pState, pInfo->interactionName1(), pInfo, n());
    const Network* pSecond = behaviorNetwork(pState, pInfo->interactionName2(), pInfo, n());
    if (pSecond->m() != pFirst->m())
    {
        throw std::logic_error("Networks '" + pInfo->interactionName1() + "' and '" +
            pInfo->interactionName2() + "' of effect '" + pInfo->effectName() +
            "' do not connect the same actors.");
    }
    lpFirstNetwork = pFirst;
    lpSecondNetwork = pSecond;
    // Out-tie totals are indexed by sender and in-tie totals by receiver, hence the different
    // sizes.
    lfirstTotalAlterValues.resize(pFirst->n());
    lfirstTotalInAlterValues.resize(pFirst->m());
}

void TwoNetworkDependentBehaviorEffect::preprocessEgo(int ego)
{
    BehaviorEffect::preprocessEgo(ego);
    if (!lpFirstNetwork)
    {
        throw std::logic_error("Effect '" + pEffectInfo()->effectName() +
            "' is not initialized");
    }
    // The values or ties may have changed since the last ego.
    lfirstTotalAlterValues.invalidate();
    lfirstTotalInAlterValues.invalidate();
}

double TwoNetworkDependentBehaviorEffect::firstTotalAlterValue(int i) const
{
    // The lambda fills in the total of centred values over the out-ties of one sender.
    return lfirstTotalAlterValues.figures(i, [this](int sender, double& rTotal) {
        rTotal = centeredSum(lpFirstNetwork->outTies(sender));
    });
}

double TwoNetworkDependentBehaviorEffect::firstTotalInAlterValue(int j) const
{
    return lfirstTotalInAlterValues.figures(j, [this](int receiver, double& rTotal) {
        rTotal = centeredSum(lpFirstNetwork->inTies(receiver));
    });
}

// Direction 0 asks for the tie from i to j, 1 for the tie from j to i, and 2 for both. With only i
// to j present the answers are true, false and false. The direction not asked for is false without
// a lookup, so the final "or" returns the other one.
bool TwoNetworkDependentBehaviorEffect::secondTie(int i, int j, int direction) const
{
    const bool forward = direction != 1 && lpSecondNetwork->tieValue(i, j) > 0;
    const bool backward = direction != 0 && lpSecondNetwork->tieValue(j, i) > 0;
    return direction == 2 ? forward && backward : forward || backward;
}

} // namespace korva
