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
    lfirstTotalAlterValues.assign(pFirst->n(), 0.0);
    lfirstTotalInAlterValues.assign(pFirst->m(), 0.0);
}

void TwoNetworkDependentBehaviorEffect::preprocessEgo(int ego)
{
    BehaviorEffect::preprocessEgo(ego);
    if (!lpFirstNetwork)
    {
        throw std::logic_error("Effect '" + pEffectInfo()->effectName() +
            "' is not initialized");
    }
    for (int i = 0; i < lpFirstNetwork->n(); i++)
    {
        double total = 0;
        for (IncidentTieIterator iter = lpFirstNetwork->outTies(i); iter.valid(); iter.next())
        {
            total += centeredValue(iter.actor());
        }
        lfirstTotalAlterValues[i] = total;
    }
    for (int j = 0; j < lpFirstNetwork->m(); j++)
    {
        double total = 0;
        for (IncidentTieIterator iter = lpFirstNetwork->inTies(j); iter.valid(); iter.next())
        {
            total += centeredValue(iter.actor());
        }
        lfirstTotalInAlterValues[j] = total;
    }
}

bool TwoNetworkDependentBehaviorEffect::secondTie(int i, int j, int direction) const
{
    const bool forward = direction != 1 && lpSecondNetwork->tieValue(i, j) > 0;
    const bool backward = direction != 0 && lpSecondNetwork->tieValue(j, i) > 0;
    return direction == 2 ? forward && backward : forward || backward;
}

} // namespace korva
