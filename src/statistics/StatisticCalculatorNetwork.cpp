#include "statistics/StatisticCalculator.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/NetworkLongitudinalData.h"
#include "effects/EffectFactory.h"
#include "effects/NetworkEffect.h"
#include "model/EffectInfo.h"
#include "model/Model.h"
#include "model/State.h"
#include "model/tables/Cache.h"
#include "network/Network.h"
#include "network/NetworkUtils.h"
#include "statistics/StatisticCalculatorSupport.h"
#include "utils/Interrupt.h"

#include <R_ext/Arith.h>

namespace korva
{

namespace
{

// Puts a network into a state for the lifetime of the object and then puts
// the remembered one back.
class NetworkSwap
{
public:
    NetworkSwap(State* pState, const std::string& name, const Network* pNetwork) :
        lpState(pState),
        lname(name),
        lpRemembered(pState->pNetwork(name))
    {
        lpState->pNetwork(lname, pNetwork);
    }

    ~NetworkSwap()
    {
        lpState->pNetwork(lname, lpRemembered);
    }

    NetworkSwap(const NetworkSwap&) = delete;
    NetworkSwap& operator=(const NetworkSwap&) = delete;

private:
    State* lpState;
    std::string lname;
    const Network* lpRemembered;
};

std::unique_ptr<NetworkEffect> createNetworkEffect(const EffectFactory& rFactory,
    const EffectInfo* pEffectInfo)
{
    return createEffectOfKind<NetworkEffect>(rFactory, pEffectInfo, "network");
}

} // namespace

// Network effects of one variable measured in one walk over its egos. Each
// entry sums its effect over the senders of its summation network (the
// effect's own network for evaluation and GMM statistics, the lost or
// gained ties for endowment and creation statistics) with the effect's
// hooks of the statistic loop, exactly as NetworkEffect::statistic sums it
// for one effect. The walk prepares each ego's cache once for all entries:
// the tables that several effects read, of one kind or of several, are
// computed once per ego instead of once per effect.
class StatisticCalculator::EgoWalk
{
public:
    // The cache to initialise the walk's effects with.
    Cache* pCache()
    {
        return &lcache;
    }

    // Keeps the effect for the lifetime of the walk.
    NetworkEffect* keep(std::unique_ptr<NetworkEffect> pEffect)
    {
        leffects.push_back(std::move(pEffect));
        return leffects.back().get();
    }

    // Adds a kept effect, with its per-sender terms when actorStatistics.
    // Every summation network has the senders of the walk's variable.
    void add(NetworkEffect* pEffect, const Network* pSummationTieNetwork, bool actorStatistics)
    {
        lentries.push_back(Entry{pEffect, pSummationTieNetwork, actorStatistics});
    }

    // Walks the egos and then calls store(effect info, statistic, per-sender
    // terms or null) per entry in the order of adding; store takes the array.
    template<class Store>
    void run(Store store)
    {
        if (lentries.empty())
        {
            return;
        }
        const int n = lentries.front().pSummationTieNetwork->n();
        std::vector<double> sums(lentries.size(), 0.0);
        std::vector<std::unique_ptr<double[]>> actorValues(lentries.size());
        for (std::size_t k = 0; k < lentries.size(); k++)
        {
            if (lentries[k].actorStatistics)
            {
                actorValues[k].reset(new double[n]);
            }
            lentries[k].pEffect->initializeStatisticCalculation();
        }
        for (int i = 0; i < n; i++)
        {
            pollInterrupt();
            lcache.initialize(i);
            for (std::size_t k = 0; k < lentries.size(); k++)
            {
                NetworkEffect* pEffect = lentries[k].pEffect;
                pEffect->preprocessEgo(i);
                pEffect->onNextEgo(i);
                const double value = pEffect->egoStatistic(i, lentries[k].pSummationTieNetwork);
                sums[k] += value;
                if (actorValues[k])
                {
                    actorValues[k][i] = value;
                }
            }
        }
        for (const Entry& rEntry : lentries)
        {
            rEntry.pEffect->cleanupStatisticCalculation();
        }
        for (std::size_t k = 0; k < lentries.size(); k++)
        {
            store(lentries[k].pEffect->pEffectInfo(), sums[k], actorValues[k]);
        }
    }

private:
    struct Entry
    {
        NetworkEffect* pEffect;
        const Network* pSummationTieNetwork;
        bool actorStatistics;
    };

    // Declared first, so that it outlives the effects bound to it.
    Cache lcache;
    std::vector<std::unique_ptr<NetworkEffect>> leffects;
    std::vector<Entry> lentries;
};

// Evaluation, creation and GMM statistics all read the cleaned current
// network as the variable's own network, so they share one walk over the
// egos: the tables on that network are made once per ego for all of them.
void StatisticCalculator::calculateCleanedNetworkStatistics(
    NetworkLongitudinalData* pNetworkData)
{
    const std::string name = pNetworkData->name();
    const std::vector<EffectInfo*>& rEvaluationEffects = lpModel->rEvaluationEffects(name);
    const std::vector<EffectInfo*>& rCreationEffects = lpModel->rCreationEffects(name);
    const std::vector<EffectInfo*>& rGMMEffects = lpModel->rGMMEffects(name);
    if (rEvaluationEffects.empty() && rCreationEffects.empty() && rGMMEffects.empty())
    {
        return;
    }
    const Network* pCleaned = lpCleanedState->pNetwork(name);
    NetworkSwap swap(lpStartState, name, pCleaned);
    EffectFactory factory(lpData);
    EgoWalk walk;

    // The evaluation statistic of an effect is its statistic loop over the
    // senders of its own network. In the contemporaneous model every network
    // is seen at its end value.
    State* pState = pNetworkData->networkModelTypeContemp() ? lpCleanedState : lpStartState;
    std::vector<NetworkEffect*> evaluationEffects;
    for (const EffectInfo* pEffectInfo : rEvaluationEffects)
    {
        NetworkEffect* pEffect = walk.keep(createNetworkEffect(factory, pEffectInfo));
        pEffect->initialize(lpData, pState, lperiod, walk.pCache());
        walk.add(pEffect, pCleaned, lkeepActorStatistics);
        evaluationEffects.push_back(pEffect);
    }

    std::unique_ptr<Network> pGained;
    if (!rCreationEffects.empty())
    {
        pGained.reset(pCleaned->clone());
        subtractNetwork(pGained.get(), pNetworkData->pNetwork(lperiod));
        subtractNetwork(pGained.get(), pNetworkData->pMissingTieNetwork(lperiod));
        addTieChangeStatistics(rCreationEffects, pGained.get(), true, factory, walk);
    }

    for (const EffectInfo* pEffectInfo : rGMMEffects)
    {
        NetworkEffect* pEffect = walk.keep(createNetworkEffect(factory, pEffectInfo));
        pEffect->initialize(lpData, lpStartState, lpCurrentState, lperiod, walk.pCache());
        walk.add(pEffect, pCleaned, false);
    }

    storeWalk(walk);
    if (lkeepChangeContributions)
    {
        for (NetworkEffect* pEffect : evaluationEffects)
        {
            calculateNetworkChangeContributions(pEffect, pNetworkData, pCleaned, pState,
                walk.pCache());
        }
    }
}

void StatisticCalculator::storeWalk(EgoWalk& rWalk)
{
    rWalk.run([this](const EffectInfo* pEffectInfo, double statistic,
                  std::unique_ptr<double[]>& rActorValues) {
        storeStatistic(pEffectInfo, statistic, rActorValues.get());
        rActorValues.release();
    });
}

void StatisticCalculator::calculateNetworkChangeContributions(NetworkEffect* pEffect,
    const NetworkLongitudinalData* pNetworkData, const Network* pNetwork, State* pState,
    Cache* pCache)
{
    const EffectInfo* pEffectInfo = pEffect->pEffectInfo();
    const int n = pNetwork->n();
    const int m = pNetwork->m();
    const bool oneMode = pNetworkData->oneModeNetwork();

    // The vector is filed before it is filled, so every array belongs to the
    // calculator as soon as it exists.
    std::vector<double*>& rArrays = leffectChangeContributions[pEffectInfo];
    for (double* pArray : rArrays)
    {
        delete[] pArray;
    }
    rArrays.assign(n, nullptr);

    for (int ego = 0; ego < n; ego++)
    {
        pCache->initialize(ego);
        pEffect->initialize(lpData, pState, lperiod, pCache);
        double* contributions = new double[n];
        rArrays[ego] = contributions;
        pEffect->preprocessEgo(ego);
        for (int alter = 0; alter < n; alter++)
        {
            if ((oneMode && alter == ego) || alter == m)
            {
                // The position that stands for changing nothing.
                contributions[alter] = 0;
            }
            else if (alter > m)
            {
                contributions[alter] = R_NaN;
            }
            else
            {
                double contribution = pEffect->calculateContribution(alter);
                contributions[alter] =
                    pNetwork->hasEdge(ego, alter) ? -contribution : contribution;
            }
        }
    }
}

void StatisticCalculator::calculateNetworkEndowmentStatistics(
    NetworkLongitudinalData* pNetworkData)
{
    const std::string name = pNetworkData->name();
    const std::vector<EffectInfo*>& rEffects = lpModel->rEndowmentEffects(name);
    if (rEffects.empty())
    {
        return;
    }
    // The ties of the start observation that the current state no longer
    // has, except those missing at the end. Missing ties are not removed
    // from the current network here: a tie missing at the start counts as
    // lost when it is gone.
    std::unique_ptr<Network> pLost(pNetworkData->pNetwork(lperiod)->clone());
    std::unique_ptr<Network> pCurrent(
        requireNetwork(lpCurrentState->pNetwork(name), name)->clone());
    restoreStructuralValues(pCurrent.get(), pNetworkData, lperiod);
    subtractNetwork(pLost.get(), pCurrent.get());
    subtractNetwork(pLost.get(), pNetworkData->pMissingTieNetwork(lperiod + 1));

    NetworkSwap swap(lpStartState, name, networkLessMissingStart(pNetworkData, lperiod));
    EffectFactory factory(lpData);
    EgoWalk walk;
    addTieChangeStatistics(rEffects, pLost.get(), false, factory, walk);
    storeWalk(walk);
}

// Endowment (lost ties) or creation (gained ties) statistics of the
// effects, on the start state as it stands: the effects whose statistics
// are the plain loop over the changed ties join the walk, the others are
// asked here one by one.
void StatisticCalculator::addTieChangeStatistics(const std::vector<EffectInfo*>& rEffects,
    Network* pChangedTies, bool creation, const EffectFactory& rFactory, EgoWalk& rWalk)
{
    for (const EffectInfo* pEffectInfo : rEffects)
    {
        checkInterrupt();
        NetworkEffect* pEffect = rWalk.keep(createNetworkEffect(rFactory, pEffectInfo));
        pEffect->initialize(lpData, lpStartState, lperiod, rWalk.pCache());
        if (pEffect->plainTieChangeStatistics())
        {
            rWalk.add(pEffect, pChangedTies, lkeepActorStatistics);
        }
        else if (lkeepActorStatistics)
        {
            std::pair<double, double*> result = creation ?
                pEffect->creationStatistic(pChangedTies, true) :
                pEffect->endowmentStatistic(pChangedTies, true);
            storeStatistic(pEffectInfo, result.first, result.second);
        }
        else
        {
            storeStatistic(pEffectInfo, creation ? pEffect->creationStatistic(pChangedTies) :
                pEffect->endowmentStatistic(pChangedTies), nullptr);
        }
    }
}

} // namespace korva
