#include "statistics/StatisticCalculator.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <utility>

#include "data/BehaviorLongitudinalData.h"
#include "data/ChangingCovariate.h"
#include "data/ChangingDyadicCovariate.h"
#include "data/ConstantCovariate.h"
#include "data/ConstantDyadicCovariate.h"
#include "data/ContinuousLongitudinalData.h"
#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "data/SettingInfo.h"
#include "effects/BehaviorEffect.h"
#include "effects/ContinuousEffect.h"
#include "effects/rate/DiffusionRateEffect.h"
#include "effects/rate/DiffusionRateEffectKinds.h"
#include "effects/Effect.h"
#include "effects/EffectFactory.h"
#include "effects/NetworkEffect.h"
#include "model/EffectInfo.h"
#include "model/Model.h"
#include "model/State.h"
#include "model/tables/Cache.h"
#include "network/DistanceTwoLayer.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"
#include "network/NetworkUtils.h"
#include "network/OneModeNetwork.h"
#include "network/TieIterator.h"
#include "utils/Interrupt.h"

#include <R_ext/Arith.h>

namespace korva
{

namespace
{

const char* const UNKNOWN_EFFECT = "Unknown effect: The given effect is not part of the model.";

// The degree functions of the structural rate effects, by short name.
enum class DegreeRate
{
    OUT,
    IN,
    RECIP,
    OUT_INV,
    IN_INV,
    RECIP_INV,
    OUT_LOG,
    IN_LOG,
    RECIP_LOG,
    UNKNOWN
};

DegreeRate degreeRate(const std::string& name)
{
    static const std::pair<const char*, DegreeRate> rows[] = {
        {"outRate", DegreeRate::OUT},
        {"inRate", DegreeRate::IN},
        {"recipRate", DegreeRate::RECIP},
        {"outRateInv", DegreeRate::OUT_INV},
        {"inRateInv", DegreeRate::IN_INV},
        {"recipRateInv", DegreeRate::RECIP_INV},
        {"outRateLog", DegreeRate::OUT_LOG},
        {"inRateLog", DegreeRate::IN_LOG},
        {"recipRateLog", DegreeRate::RECIP_LOG},
    };
    for (const auto& row : rows)
    {
        if (name == row.first)
        {
            return row.second;
        }
    }
    return DegreeRate::UNKNOWN;
}

// f(i) of a structural rate effect in the network N. The name is judged
// only here, at an actor actually weighed, so that an unknown name costs
// nothing when there is nothing to weigh.
class DegreeFunction
{
public:
    DegreeFunction(const std::string& effectName, const Network* pNetwork) :
        lname(effectName),
        lkind(degreeRate(effectName)),
        lpNetwork(pNetwork),
        lpOneModeNetwork(dynamic_cast<const OneModeNetwork*>(pNetwork))
    {
    }

    double operator()(int i) const
    {
        switch (lkind)
        {
        case DegreeRate::OUT:
            return lpNetwork->outDegree(i);
        case DegreeRate::IN:
            return lpNetwork->inDegree(i);
        case DegreeRate::RECIP:
            return reciprocalDegree(i);
        case DegreeRate::OUT_INV:
            return 1.0 / (lpNetwork->outDegree(i) + 1);
        case DegreeRate::IN_INV:
            return 1.0 / (lpNetwork->inDegree(i) + 1);
        case DegreeRate::RECIP_INV:
            return 1.0 / (reciprocalDegree(i) + 1);
        case DegreeRate::OUT_LOG:
            return std::log(lpNetwork->outDegree(i) + 1.0);
        case DegreeRate::IN_LOG:
            return std::log(lpNetwork->inDegree(i) + 1.0);
        case DegreeRate::RECIP_LOG:
            return std::log(reciprocalDegree(i) + 1.0);
        case DegreeRate::UNKNOWN:
            break;
        }
        throw std::domain_error("Unexpected rate effect " + lname);
    }

private:
    int reciprocalDegree(int i) const
    {
        // Reciprocity is not defined between senders and receivers.
        if (!lpOneModeNetwork)
        {
            throw std::logic_error("Rate effect " + lname + " needs a one-mode network");
        }
        return lpOneModeNetwork->reciprocalDegree(i);
    }

    std::string lname;
    DegreeRate lkind;
    const Network* lpNetwork;
    const OneModeNetwork* lpOneModeNetwork;
};

// The actor-level value of a covariate rate effect: the constant covariate
// of the name, else the changing one at the period, else the named
// behaviour variable as observed at the start of the period.
class ActorCovariate
{
public:
    ActorCovariate(const Data* pData, const std::string& name, int period) :
        lpConstant(pData->pConstantCovariate(name)),
        lpChanging(pData->pChangingCovariate(name)),
        lpBehavior(pData->pBehaviorData(name)),
        lperiod(period)
    {
    }

    bool exists() const
    {
        return lpConstant || lpChanging || lpBehavior;
    }

    double value(int i) const
    {
        if (lpConstant)
        {
            return lpConstant->value(i);
        }
        if (lpChanging)
        {
            return lpChanging->value(i, lperiod);
        }
        return lpBehavior->value(lperiod, i);
    }

private:
    const ConstantCovariate* lpConstant;
    const ChangingCovariate* lpChanging;
    const BehaviorLongitudinalData* lpBehavior;
    int lperiod;
};

const Network* requireNetwork(const Network* pNetwork, const std::string& name)
{
    if (!pNetwork)
    {
        throw std::logic_error("Network '" + name + "' expected.");
    }
    return pNetwork;
}

// The observed networks less missing exist once the data's properties are
// calculated.
const Network* networkLessMissing(const NetworkLongitudinalData* pData, int observation)
{
    return requireNetwork(pData->pNetworkLessMissing(observation), pData->name());
}

const Network* networkLessMissingStart(const NetworkLongitudinalData* pData,
    int observation)
{
    return requireNetwork(pData->pNetworkLessMissingStart(observation), pData->name());
}

// Puts at every structural position of p + 1 the value observed at p + 1,
// then at every structural position of p the value observed at p, so that
// the start value wins where both are structural.
void restoreStructuralValues(Network* pNetwork, const NetworkLongitudinalData* pData,
    int period)
{
    replaceNetwork(pNetwork, pData->pNetwork(period + 1),
        pData->pStructuralTieNetwork(period + 1));
    replaceNetwork(pNetwork, pData->pNetwork(period), pData->pStructuralTieNetwork(period));
}

// A new effect of the description, which must be of the kind (a network
// or a behaviour effect).
template<class Kind>
std::unique_ptr<Kind> createEffectOfKind(const EffectFactory& rFactory,
    const EffectInfo* pEffectInfo, const char* kindName)
{
    std::unique_ptr<Effect> pEffect(rFactory.createEffect(pEffectInfo));
    Kind* pKindEffect = dynamic_cast<Kind*>(pEffect.get());
    if (!pKindEffect)
    {
        throw std::logic_error("Effect '" + pEffectInfo->effectName() + "' is no " + kindName +
            " effect of variable '" + pEffectInfo->variableName() + "'");
    }
    pEffect.release();
    return std::unique_ptr<Kind>(pKindEffect);
}

std::unique_ptr<NetworkEffect> createNetworkEffect(const EffectFactory& rFactory,
    const EffectInfo* pEffectInfo)
{
    return createEffectOfKind<NetworkEffect>(rFactory, pEffectInfo, "network");
}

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

StatisticCalculator::StatisticCalculator(const Data* pData, const Model* pModel,
    State* pCurrentState, int period) :
    StatisticCalculator(pData, pModel, pCurrentState, period, false, false)
{
}

StatisticCalculator::StatisticCalculator(const Data* pData, const Model* pModel,
    State* pCurrentState, int period, bool actorStatistics) :
    StatisticCalculator(pData, pModel, pCurrentState, period, actorStatistics, false)
{
}

StatisticCalculator::StatisticCalculator(const Data* pData, const Model* pModel,
    State* pCurrentState, int period, bool actorStatistics, bool changeContributions) :
    lpData(pData),
    lpModel(pModel),
    lpCurrentState(pCurrentState),
    lperiod(period),
    lkeepActorStatistics(actorStatistics),
    lkeepChangeContributions(changeContributions),
    lpStartState(nullptr),
    lpCleanedState(nullptr)
{
    if (!pData || !pModel || !pCurrentState)
    {
        throw std::invalid_argument("StatisticCalculator needs data, a model and a state");
    }
    if (period < 0 || period >= pData->observationCount() - 1)
    {
        throw std::out_of_range("StatisticCalculator: period " + std::to_string(period) +
            " is not a period of the group");
    }
    // The destructor does not run for a failed constructor, so whatever was
    // made before the failure is freed here.
    try
    {
        lpStartState = new State();
        lpCleanedState = new State();
        calculateStatistics();
    }
    catch (...)
    {
        release();
        throw;
    }
}

StatisticCalculator::~StatisticCalculator()
{
    release();
}

void StatisticCalculator::release()
{
    for (auto& entry : leffectActorStatistics)
    {
        delete[] entry.second;
    }
    leffectActorStatistics.clear();
    for (auto& entry : leffectChangeContributions)
    {
        for (double* pArray : entry.second)
        {
            delete[] pArray;
        }
    }
    leffectChangeContributions.clear();
    for (auto& entry : lvariableDistances)
    {
        delete[] entry.second;
    }
    lvariableDistances.clear();
    for (auto& entry : lcontinuousDistances)
    {
        delete[] entry.second;
    }
    lcontinuousDistances.clear();
    for (auto& variableEntry : lsettingDistances)
    {
        for (auto& entry : variableEntry.second)
        {
            delete[] entry.second;
        }
    }
    lsettingDistances.clear();
    // The states borrow everything they hold.
    delete lpStartState;
    lpStartState = nullptr;
    delete lpCleanedState;
    lpCleanedState = nullptr;
}

// ---------------------------------------------------------------------------
// Queries
// ---------------------------------------------------------------------------

double StatisticCalculator::statistic(const EffectInfo* pEffectInfo) const
{
    auto iter = leffectStatistics.find(pEffectInfo);
    if (iter == leffectStatistics.end())
    {
        throw std::invalid_argument(UNKNOWN_EFFECT);
    }
    return iter->second;
}

double* StatisticCalculator::actorStatistics(const EffectInfo* pEffectInfo) const
{
    auto iter = leffectActorStatistics.find(pEffectInfo);
    if (iter == leffectActorStatistics.end())
    {
        throw std::invalid_argument(UNKNOWN_EFFECT);
    }
    return iter->second;
}

std::vector<double*> StatisticCalculator::staticChangeContributions(
    const EffectInfo* pEffectInfo) const
{
    auto iter = leffectChangeContributions.find(pEffectInfo);
    if (iter == leffectChangeContributions.end())
    {
        throw std::invalid_argument(UNKNOWN_EFFECT);
    }
    return iter->second;
}

namespace
{

// The distance arrays have one slot per period of the group.
void checkDistancePeriod(const Data* pData, int period)
{
    if (period < 0 || period >= pData->observationCount() - 1)
    {
        throw std::out_of_range("Distance of period " + std::to_string(period) +
            " asked for, which is not a period of the group");
    }
}

} // namespace

int StatisticCalculator::distance(const LongitudinalData* pData, int period) const
{
    auto iter = lvariableDistances.find(pData);
    if (iter == lvariableDistances.end())
    {
        throw std::invalid_argument(
            "Unknown effect: The given basic rate is not part of the model.");
    }
    checkDistancePeriod(lpData, period);
    return iter->second[period];
}

double StatisticCalculator::distance(const ContinuousLongitudinalData* pData,
    int period) const
{
    auto iter = lcontinuousDistances.find(pData);
    if (iter == lcontinuousDistances.end())
    {
        throw std::invalid_argument(
            "Unknown effect: The given scale parameter is not part of the model.");
    }
    checkDistancePeriod(lpData, period);
    return iter->second[period];
}

double StatisticCalculator::totalDistance(int period) const
{
    double total = 0;
    for (const auto& entry : lcontinuousDistances)
    {
        checkDistancePeriod(lpData, period);
        total += entry.second[period];
    }
    return total;
}

int StatisticCalculator::settingDistance(const LongitudinalData* pData, std::string setting,
    int period) const
{
    auto variableIter = lsettingDistances.find(pData);
    if (variableIter == lsettingDistances.end())
    {
        throw std::invalid_argument("Unknown setting: " + setting);
    }
    auto iter = variableIter->second.find(setting);
    if (iter == variableIter->second.end())
    {
        throw std::invalid_argument("Unknown setting: " + setting);
    }
    checkDistancePeriod(lpData, period);
    return iter->second[period];
}

// ---------------------------------------------------------------------------
// Order of work
// ---------------------------------------------------------------------------

void StatisticCalculator::calculateStatistics()
{
    // The cleaned copies of the current networks live for the whole
    // calculation and go with it, also when an effect fails.
    std::vector<std::unique_ptr<Network>> cleanedNetworks;

    for (LongitudinalData* pVariable : lpData->rDependentVariableData())
    {
        NetworkLongitudinalData* pNetworkData = dynamic_cast<NetworkLongitudinalData*>(pVariable);
        BehaviorLongitudinalData* pBehaviorData =
            dynamic_cast<BehaviorLongitudinalData*>(pVariable);
        ContinuousLongitudinalData* pContinuousData =
            dynamic_cast<ContinuousLongitudinalData*>(pVariable);
        if (pNetworkData)
        {
            cleanedNetworks.push_back(calculateStatisticsInitNetwork(pNetworkData));
        }
        else if (pBehaviorData)
        {
            lpStartState->behaviorValues(pBehaviorData->name(),
                pBehaviorData->valuesLessMissingStarts(lperiod));
        }
        else if (pContinuousData)
        {
            lpStartState->continuousValues(pContinuousData->name(),
                pContinuousData->valuesLessMissingStarts(lperiod));
        }
        else
        {
            throw std::domain_error("Unexpected class of dependent variable");
        }
    }

    for (LongitudinalData* pVariable : lpData->rSimVariableData())
    {
        NetworkLongitudinalData* pNetworkData = dynamic_cast<NetworkLongitudinalData*>(pVariable);
        if (!pNetworkData)
        {
            throw std::domain_error("Unexpected class of simulated variable");
        }
        cleanedNetworks.push_back(calculateStatisticsInitNetwork(pNetworkData));
    }

    for (LongitudinalData* pVariable : lpData->rDependentVariableData())
    {
        NetworkLongitudinalData* pNetworkData = dynamic_cast<NetworkLongitudinalData*>(pVariable);
        BehaviorLongitudinalData* pBehaviorData =
            dynamic_cast<BehaviorLongitudinalData*>(pVariable);
        ContinuousLongitudinalData* pContinuousData =
            dynamic_cast<ContinuousLongitudinalData*>(pVariable);
        if (pNetworkData)
        {
            calculateNetworkRateStatistics(pNetworkData);
            calculateCleanedNetworkStatistics(pNetworkData);
            calculateNetworkEndowmentStatistics(pNetworkData);
        }
        else if (pBehaviorData)
        {
            calculateBehaviorRateStatistics(pBehaviorData);
            calculateBehaviorStatistics(pBehaviorData);
            calculateBehaviorGMMStatistics(pBehaviorData);
        }
        else if (pContinuousData)
        {
            calculateContinuousRateStatistics(pContinuousData);
            calculateContinuousStatistics(pContinuousData);
        }
        else
        {
            throw std::domain_error("Unexpected class of dependent variable");
        }
    }
    // The cleaned copies die here; the auxiliary states are not read again.
}

std::unique_ptr<Network> StatisticCalculator::calculateStatisticsInitNetwork(
    NetworkLongitudinalData* pNetworkData)
{
    const std::string name = pNetworkData->name();
    lpStartState->pNetwork(name, networkLessMissing(pNetworkData, lperiod));

    const Network* pCurrent = requireNetwork(lpCurrentState->pNetwork(name), name);
    std::unique_ptr<Network> pCleaned(pCurrent->clone());
    subtractNetwork(pCleaned.get(), pNetworkData->pMissingTieNetwork(lperiod));
    subtractNetwork(pCleaned.get(), pNetworkData->pMissingTieNetwork(lperiod + 1));
    restoreStructuralValues(pCleaned.get(), pNetworkData, lperiod);
    lpCleanedState->pNetwork(name, pCleaned.get());
    return pCleaned;
}

void StatisticCalculator::storeStatistic(const EffectInfo* pEffectInfo, double statistic,
    double* actorValues)
{
    leffectStatistics[pEffectInfo] = statistic;
    if (actorValues)
    {
        double*& rEntry = leffectActorStatistics[pEffectInfo];
        delete[] rEntry;
        rEntry = actorValues;
    }
}

// ---------------------------------------------------------------------------
// Network statistics
// ---------------------------------------------------------------------------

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

// ---------------------------------------------------------------------------
// Behaviour and continuous statistics
// ---------------------------------------------------------------------------

namespace
{

std::unique_ptr<BehaviorEffect> createBehaviorEffect(const EffectFactory& rFactory,
    const EffectInfo* pEffectInfo)
{
    return createEffectOfKind<BehaviorEffect>(rFactory, pEffectInfo, "behavior");
}

// The work arrays of the behaviour statistics: the current values centred
// by the overall mean, and the start values minus the current ones; both 0
// for an actor missing at either end of the period.
struct BehaviorWorkArrays
{
    BehaviorWorkArrays(const BehaviorLongitudinalData* pData, const int* values, int period) :
        lcentered(pData->n(), 0.0),
        ldifferences(pData->n(), 0)
    {
        for (int i = 0; i < pData->n(); i++)
        {
            if (!pData->missing(period, i) && !pData->missing(period + 1, i))
            {
                lcentered[i] = values[i] - pData->overallMean();
                ldifferences[i] = pData->value(period, i) - values[i];
            }
        }
    }

    std::vector<double> lcentered;
    std::vector<int> ldifferences;
};

} // namespace

const int* StatisticCalculator::currentBehaviorValues(const BehaviorLongitudinalData* pData) const
{
    const int* values = lpCurrentState->behaviorValues(pData->name());
    if (!values && pData->n() > 0)
    {
        throw std::logic_error("Behavior values of '" + pData->name() + "' expected.");
    }
    return values;
}

void StatisticCalculator::calculateBehaviorStatistics(BehaviorLongitudinalData* pBehaviorData)
{
    const std::string name = pBehaviorData->name();
    const int* values = currentBehaviorValues(pBehaviorData);
    BehaviorWorkArrays work(pBehaviorData, values, lperiod);
    double* centered = work.lcentered.data();
    int* differences = work.ldifferences.data();

    enum Kind
    {
        EVALUATION,
        ENDOWMENT,
        CREATION
    };
    const std::vector<EffectInfo*>* lists[] = {&lpModel->rEvaluationEffects(name),
        &lpModel->rEndowmentEffects(name), &lpModel->rCreationEffects(name)};
    EffectFactory factory(lpData);
    Cache cache;
    for (int kind = EVALUATION; kind <= CREATION; kind++)
    {
        for (const EffectInfo* pEffectInfo : *lists[kind])
        {
            std::unique_ptr<BehaviorEffect> pEffect = createBehaviorEffect(factory, pEffectInfo);
            pEffect->initialize(lpData, lpStartState, lperiod, &cache);
            std::pair<double, double*> result(0, nullptr);
            switch (kind)
            {
            case EVALUATION:
                result = behaviorEvaluationStatistic(pEffect.get(), centered);
                break;
            case ENDOWMENT:
                result = lkeepActorStatistics ?
                    pEffect->endowmentStatistic(differences, centered, true) :
                    std::make_pair(pEffect->endowmentStatistic(differences, centered),
                        static_cast<double*>(nullptr));
                break;
            default:
                result = lkeepActorStatistics ?
                    pEffect->creationStatistic(differences, centered, true) :
                    std::make_pair(pEffect->creationStatistic(differences, centered),
                        static_cast<double*>(nullptr));
                break;
            }
            storeStatistic(pEffectInfo, result.first, result.second);
            if (kind == EVALUATION && lkeepChangeContributions)
            {
                calculateBehaviorChangeContributions(pEffect.get(), pBehaviorData, values,
                    false, &cache);
            }
        }
    }
}

void StatisticCalculator::calculateBehaviorGMMStatistics(
    BehaviorLongitudinalData* pBehaviorData)
{
    const std::string name = pBehaviorData->name();
    const std::vector<EffectInfo*>& rEffects = lpModel->rGMMEffects(name);
    if (rEffects.empty())
    {
        return;
    }
    const int* values = currentBehaviorValues(pBehaviorData);
    BehaviorWorkArrays work(pBehaviorData, values, lperiod);

    EffectFactory factory(lpData);
    Cache cache;
    for (const EffectInfo* pEffectInfo : rEffects)
    {
        std::unique_ptr<BehaviorEffect> pEffect = createBehaviorEffect(factory, pEffectInfo);
        pEffect->initialize(lpData, lpStartState, lpCurrentState, lperiod, &cache);
        std::pair<double, double*> result =
            behaviorEvaluationStatistic(pEffect.get(), work.lcentered.data());
        storeStatistic(pEffectInfo, result.first, result.second);
        if (lkeepChangeContributions)
        {
            calculateBehaviorChangeContributions(pEffect.get(), pBehaviorData, values, true,
                &cache);
        }
    }
}

std::pair<double, double*> StatisticCalculator::behaviorEvaluationStatistic(
    BehaviorEffect* pEffect, double* centered) const
{
    if (lkeepActorStatistics)
    {
        return pEffect->evaluationStatistic(centered, true);
    }
    return std::make_pair(pEffect->evaluationStatistic(centered), static_cast<double*>(nullptr));
}

// What each actor's step down, no step and step up would add to the
// statistic, NaN for a step the range or the period does not permit; the
// bounds are tested on the current values.
void StatisticCalculator::calculateBehaviorChangeContributions(BehaviorEffect* pEffect,
    const BehaviorLongitudinalData* pBehaviorData, const int* values, bool twoStates,
    Cache* pCache)
{
    const int n = pBehaviorData->n();
    std::vector<double*>& rArrays = leffectChangeContributions[pEffect->pEffectInfo()];
    for (double* pArray : rArrays)
    {
        delete[] pArray;
    }
    rArrays.assign(n, nullptr);

    const bool upOnly = pBehaviorData->upOnly(lperiod);
    const bool downOnly = pBehaviorData->downOnly(lperiod);
    for (int i = 0; i < n; i++)
    {
        pCache->initialize(i);
        if (twoStates)
        {
            pEffect->initialize(lpData, lpStartState, lpCurrentState, lperiod, pCache);
        }
        else
        {
            pEffect->initialize(lpData, lpStartState, lperiod, pCache);
        }
        double* contributions = new double[3];
        rArrays[i] = contributions;
        pEffect->preprocessEgo(i);
        contributions[1] = 0;
        contributions[0] = values[i] <= pBehaviorData->min() || upOnly ? R_NaN :
            pEffect->calculateChangeContribution(i, -1);
        contributions[2] = values[i] >= pBehaviorData->max() || downOnly ? R_NaN :
            pEffect->calculateChangeContribution(i, 1);
    }
}

// The evaluation statistic of every effect of a continuous variable, on
// its current values with 0 for the actors missing at either end of the
// period; the effects read the start state.
void StatisticCalculator::calculateContinuousStatistics(
    ContinuousLongitudinalData* pContinuousData)
{
    const std::string name = pContinuousData->name();
    const std::vector<EffectInfo*>& rEffects = lpModel->rEvaluationEffects(name);
    if (rEffects.empty())
    {
        return;
    }
    const int n = pContinuousData->n();
    const double* values = lpCurrentState->continuousValues(name);
    if (!values && n > 0)
    {
        throw std::logic_error("Continuous values of '" + name + "' expected.");
    }
    std::vector<double> measured(n, 0.0);
    for (int i = 0; i < n; i++)
    {
        if (!pContinuousData->missing(lperiod, i) && !pContinuousData->missing(lperiod + 1, i))
        {
            measured[i] = values[i];
        }
    }

    EffectFactory factory(lpData);
    Cache cache;
    for (const EffectInfo* pEffectInfo : rEffects)
    {
        pollInterrupt();
        std::unique_ptr<ContinuousEffect> pEffect =
            createEffectOfKind<ContinuousEffect>(factory, pEffectInfo, "continuous");
        pEffect->initialize(lpData, lpStartState, lperiod, &cache);
        storeStatistic(pEffectInfo, pEffect->evaluationStatistic(measured.data()), nullptr);
    }
}

// ---------------------------------------------------------------------------
// Rate statistics and distances
// ---------------------------------------------------------------------------

int* StatisticCalculator::rDistanceArray(const LongitudinalData* pData)
{
    int*& rArray = lvariableDistances[pData];
    if (!rArray)
    {
        // Slots of other periods stay 0 rather than undefined.
        rArray = new int[lpData->observationCount() - 1]();
    }
    return rArray;
}

int* StatisticCalculator::rSettingDistanceArray(const LongitudinalData* pData,
    const std::string& setting)
{
    int*& rArray = lsettingDistances[pData][setting];
    if (!rArray)
    {
        rArray = new int[lpData->observationCount() - 1]();
    }
    return rArray;
}

void StatisticCalculator::calculateNetworkRateStatistics(NetworkLongitudinalData* pNetworkData)
{
    const std::string name = pNetworkData->name();
    // s: the start observation as the cleaned current network sees it, so
    // that missing and structural positions never differ between the two.
    std::unique_ptr<Network> pStart(networkLessMissing(pNetworkData, lperiod)->clone());
    restoreStructuralValues(pStart.get(), pNetworkData, lperiod);
    std::unique_ptr<Network> pDifference(
        symmetricDifference(pStart.get(), lpCleanedState->pNetwork(name)));

    rDistanceArray(pNetworkData)[lperiod] = pDifference->tieCount();
    calcDifferences(pNetworkData, pDifference.get());

    for (const EffectInfo* pEffectInfo : lpModel->rRateEffects(name))
    {
        const std::string effectName = pEffectInfo->effectName();
        const std::string interactionName = pEffectInfo->interactionName1();
        double statistic = 0;
        if (pEffectInfo->rateType() == "covariate")
        {
            ActorCovariate covariate(lpData, interactionName, lperiod);
            if (!covariate.exists())
            {
                throw std::logic_error("(4) No individual covariate named '" +
                    interactionName + "'.");
            }
            for (TieIterator iter = pDifference->ties(); iter.valid(); iter.next())
            {
                statistic += iter.value() * covariate.value(iter.ego());
            }
        }
        else
        {
            const NetworkLongitudinalData* pRateData = pNetworkData;
            if (!interactionName.empty())
            {
                pRateData = lpData->pNetworkData(interactionName);
                if (!pRateData)
                {
                    throw std::logic_error("Data for network variable '" + interactionName +
                        "' expected.");
                }
            }
            DegreeFunction degree(effectName, networkLessMissing(pRateData, lperiod));
            for (TieIterator iter = pDifference->ties(); iter.valid(); iter.next())
            {
                statistic += iter.value() * degree(iter.ego());
            }
        }
        leffectStatistics[pEffectInfo] = statistic;
    }
}

void StatisticCalculator::calcDifferences(NetworkLongitudinalData* pNetworkData,
    const Network* pDifference)
{
    const std::vector<SettingInfo>& rSettings = pNetworkData->rSettingNames();
    if (rSettings.empty())
    {
        return;
    }

    // Per changed tie, the settings it lies in; every one lies in the
    // universal setting.
    std::map<std::pair<int, int>, std::vector<int>> settingsOfTie;
    for (TieIterator iter = pDifference->ties(); iter.valid(); iter.next())
    {
        settingsOfTie[std::make_pair(iter.ego(), iter.alter())].push_back(0);
    }

    if (rSettings.size() >= 2)
    {
        // Primary setting: tied in either direction, or sharing a neighbour,
        // in the start network, or joined by the primary setting's dyadic
        // covariate.
        const Network* pStart = networkLessMissing(pNetworkData, lperiod);
        std::unique_ptr<Network> pPrimary(pStart->clone());
        DistanceTwoLayer layer;
        layer.initialize(*pStart);
        for (int a = 0; a < pPrimary->n(); a++)
        {
            // Setting (b, a) changes the row of b only (there are no loops),
            // so the walk over the row of a stays valid.
            for (IncidentTieIterator iter = pPrimary->outTies(a); iter.valid(); iter.next())
            {
                pPrimary->setTieValue(iter.actor(), a, 1);
            }
            for (IncidentTieIterator iter = layer.getDistanceTwoNeighbors(a); iter.valid();
                iter.next())
            {
                pPrimary->setTieValue(a, iter.actor(), 1);
            }
        }
        layer.onNetworkDisposeEvent(*pStart);

        const std::string& covariateName = rSettings[1].getCovarName();
        const ConstantDyadicCovariate* pConstant = nullptr;
        const ChangingDyadicCovariate* pChanging = nullptr;
        if (!covariateName.empty())
        {
            pConstant = lpData->pConstantDyadicCovariate(covariateName);
            pChanging = lpData->pChangingDyadicCovariate(covariateName);
        }
        for (auto& entry : settingsOfTie)
        {
            int i = entry.first.first;
            int j = entry.first.second;
            // NaN compares unequal to 0, so it puts the tie in the setting.
            bool inPrimary = pPrimary->tieValue(i, j) != 0 ||
                (pConstant && pConstant->value(i, j) != 0) ||
                (pChanging && pChanging->value(i, j, lperiod) != 0);
            if (inPrimary)
            {
                entry.second.push_back(1);
            }
        }

        for (std::size_t k = 2; k < rSettings.size(); k++)
        {
            const std::string& name = rSettings[k].getCovarName();
            const ConstantDyadicCovariate* pSettingConstant =
                lpData->pConstantDyadicCovariate(name);
            const ChangingDyadicCovariate* pSettingChanging =
                lpData->pChangingDyadicCovariate(name);
            for (auto& entry : settingsOfTie)
            {
                int i = entry.first.first;
                int j = entry.first.second;
                bool inSetting;
                if (pSettingConstant)
                {
                    inSetting = pSettingConstant->value(i, j) != 0;
                }
                else if (pSettingChanging)
                {
                    inSetting = pSettingChanging->value(i, j, lperiod) != 0;
                }
                else
                {
                    throw std::logic_error("No dyadic covariate named '" +
                        rSettings[k].getId() + "'.");
                }
                if (inSetting)
                {
                    entry.second.push_back(static_cast<int>(k));
                }
            }
        }
    }

    std::vector<double> counts(rSettings.size(), 0.0);
    std::vector<int*> arrays;
    arrays.reserve(rSettings.size());
    for (const SettingInfo& rSetting : rSettings)
    {
        arrays.push_back(rSettingDistanceArray(pNetworkData, rSetting.getId()));
    }
    const bool normalize = lpModel->normalizeSettingRates();
    for (const auto& entry : settingsOfTie)
    {
        double weight = normalize ? 1.0 / entry.second.size() : 1.0;
        for (int setting : entry.second)
        {
            counts[setting] += weight;
        }
    }
    for (std::size_t k = 0; k < rSettings.size(); k++)
    {
        arrays[k][lperiod] = static_cast<int>(counts[k]);
    }
}

void StatisticCalculator::calculateBehaviorRateStatistics(
    BehaviorLongitudinalData* pBehaviorData)
{
    const std::string name = pBehaviorData->name();
    const int n = pBehaviorData->n();
    const int* values = lpCurrentState->behaviorValues(name);
    if (!values)
    {
        throw std::logic_error("Behavior values of '" + name + "' expected.");
    }
    std::vector<int> changes(n, 0);
    int distance = 0;
    for (int i = 0; i < n; i++)
    {
        if (!pBehaviorData->missing(lperiod, i) && !pBehaviorData->missing(lperiod + 1, i))
        {
            changes[i] = std::abs(values[i] - pBehaviorData->value(lperiod, i));
            distance += changes[i];
        }
    }
    rDistanceArray(pBehaviorData)[lperiod] = distance;

    Cache cache;
    for (const EffectInfo* pEffectInfo : lpModel->rRateEffects(name))
    {
        const std::string effectName = pEffectInfo->effectName();
        const std::string interactionName = pEffectInfo->interactionName1();
        const std::string rateType = pEffectInfo->rateType();
        if (rateType == "covariate")
        {
            ActorCovariate covariate(lpData, interactionName, lperiod);
            if (!covariate.exists())
            {
                throw std::logic_error("(5) No individual covariate named '" +
                    interactionName + "'.");
            }
            double statistic = 0;
            for (int i = 0; i < n; i++)
            {
                statistic += changes[i] * covariate.value(i);
            }
            leffectStatistics[pEffectInfo] = statistic;
        }
        else if (rateType == "diffusion")
        {
            // Exposure at the start of the period: the start network and
            // values.
            std::unique_ptr<DiffusionRateEffect> pEffect(createDiffusionRateEffect(pEffectInfo));
            pEffect->initialize(lpData, lpStartState, lperiod, &cache);
            double statistic = 0;
            for (int i = 0; i < n; i++)
            {
                statistic += changes[i] * pEffect->calculateContribution(i);
            }
            leffectStatistics[pEffectInfo] = statistic;
        }
        else if (rateType == "structural")
        {
            const NetworkLongitudinalData* pRateData = lpData->pNetworkData(interactionName);
            if (!pRateData)
            {
                throw std::logic_error("Data for network variable '" + interactionName +
                    "' expected.");
            }
            DegreeFunction degree(effectName, networkLessMissingStart(pRateData, lperiod));
            double statistic = 0;
            for (int i = 0; i < n; i++)
            {
                statistic += degree(i) * changes[i];
            }
            leffectStatistics[pEffectInfo] = statistic;
        }
        // Other rate types have no statistic.
    }
}

void StatisticCalculator::calculateContinuousRateStatistics(
    ContinuousLongitudinalData* pContinuousData)
{
    const std::string name = pContinuousData->name();
    const double* values = lpCurrentState->continuousValues(name);
    if (!values)
    {
        throw std::logic_error("Continuous values of '" + name + "' expected.");
    }
    double distance = 0;
    for (int i = 0; i < pContinuousData->n(); i++)
    {
        if (!pContinuousData->missing(lperiod, i) && !pContinuousData->missing(lperiod + 1, i))
        {
            double change = values[i] - pContinuousData->value(lperiod, i);
            distance += change * change;
        }
    }
    double*& rArray = lcontinuousDistances[pContinuousData];
    if (!rArray)
    {
        rArray = new double[lpData->observationCount() - 1]();
    }
    rArray[lperiod] = distance;
}

} // namespace korva
