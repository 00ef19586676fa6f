/*
 * Measures one period of one group during construction and afterwards answers lookups from maps
 * keyed by effect description, variable or setting. Construction first fills two auxiliary states,
 * one with the start of the period less its missing values and one with cleaned copies of the
 * current networks. It then runs the calculations of each dependent variable, which read those
 * states and leave their results in the maps. The maps own raw arrays, which release() frees on
 * destruction as well as after a failed construction. The states own nothing, so the cleaned
 * networks must outlive the calculations.
 */
#include "statistics/StatisticCalculator.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/BehaviorLongitudinalData.h"
#include "data/ContinuousLongitudinalData.h"
#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "model/State.h"
#include "network/Network.h"
#include "network/NetworkUtils.h"
#include "statistics/StatisticCalculatorSupport.h"

namespace korva
{

namespace
{

// Shared by the three lookups by effect description, which throw it when their map has no entry
// for the pointer they were given.
const char* const UNKNOWN_EFFECT = "Unknown effect: The given effect is not part of the model.";

} // namespace

// Delegates with both optional results switched off, so the checks and the clean-up after a
// failure exist once, in the longest constructor.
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
    // Tested first because the period check below already dereferences the data. Both checks stand
    // outside the try block, as nothing has been allocated yet.
    if (!pData || !pModel || !pCurrentState)
    {
        throw std::invalid_argument("StatisticCalculator needs data, a model and a state");
    }
    // A period lies between two successive observations, so the last observation starts none: with
    // 3 observations, periods 0 and 1 pass and 2 is refused.
    if (period < 0 || period >= pData->observationCount() - 1)
    {
        throw std::out_of_range("StatisticCalculator: period " + std::to_string(period) +
            " is not a period of the group");
    }
    // The destructor does not run for a failed constructor, so whatever was
    // made before the failure is freed here.
    try
    {
        // Both pointers were set to null in the initialiser list, so release() can delete them
        // even if one of these two allocations throws.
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

// Frees the owned arrays and the two auxiliary states. Maps are cleared and pointers reset to
// null, so a second call would find nothing left to delete. A map that gains owned arrays needs
// its own loop here, since clearing a map of raw pointers does not free what they point to.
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
    // The key is the address of the description, not its content, so an equal copy of a
    // description is not found.
    auto iter = leffectStatistics.find(pEffectInfo);
    if (iter == leffectStatistics.end())
    {
        throw std::invalid_argument(UNKNOWN_EFFECT);
    }
    return iter->second;
}

// An entry exists only if storeStatistic() was given an array for the effect. An effect can
// therefore have a statistic and still be unknown here, for instance when per-actor values were
// not asked for.
double* StatisticCalculator::actorStatistics(const EffectInfo* pEffectInfo) const
{
    auto iter = leffectActorStatistics.find(pEffectInfo);
    if (iter == leffectActorStatistics.end())
    {
        throw std::invalid_argument(UNKNOWN_EFFECT);
    }
    return iter->second;
}

// The returned vector is a copy, but its pointers still lead to the calculator's own arrays, so
// the caller must not delete them.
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

// The variable is looked up before the period is checked, so an unknown variable is reported as
// such whatever the period. The period check then guards the raw array, which carries no length of
// its own.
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

// The period is checked inside the loop, right before each array access. Without continuous
// variables the loop body does not run and the result is 0 for whatever period is passed.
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

// Looks up the variable first and the setting within it second. A miss at either level gives the
// same message, which names the setting.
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

    // The states are filled for the whole set of variables before any statistic is calculated,
    // because an effect is initialised with a complete state and may read variables other than its
    // own. Merging this loop with the last one would show the first effects a half-filled state.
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
            // Thrown while the constructor is still running, so its catch block frees whatever was
            // stored up to this point.
            throw std::domain_error("Unexpected class of dependent variable");
        }
    }

    // Simulated networks get the same start and cleaned entries as dependent networks, so that
    // effects can read them, but they are absent from the last loop and get no statistics of their
    // own here.
    for (LongitudinalData* pVariable : lpData->rSimVariableData())
    {
        NetworkLongitudinalData* pNetworkData = dynamic_cast<NetworkLongitudinalData*>(pVariable);
        if (!pNetworkData)
        {
            throw std::domain_error("Unexpected class of simulated variable");
        }
        cleanedNetworks.push_back(calculateStatisticsInitNetwork(pNetworkData));
    }

    // Runs once both states are complete. The type of the variable selects the calculations: rates
    // for all three types, then evaluation, endowment, creation or GMM statistics as far as the
    // type has them.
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

// Enters the network under its name in both auxiliary states. The cleaned state keeps only a raw
// pointer, so the caller must hold the returned copy for as long as that state is read.
std::unique_ptr<Network> StatisticCalculator::calculateStatisticsInitNetwork(
    NetworkLongitudinalData* pNetworkData)
{
    const std::string name = pNetworkData->name();
    lpStartState->pNetwork(name, networkLessMissing(pNetworkData, lperiod));

    const Network* pCurrent = requireNetwork(lpCurrentState->pNetwork(name), name);
    // Works on a clone because the current state belongs to the caller and must stay unchanged.
    // Ties missing at either end of the period are then taken out, hence the two subtractions.
    std::unique_ptr<Network> pCleaned(pCurrent->clone());
    subtractNetwork(pCleaned.get(), pNetworkData->pMissingTieNetwork(lperiod));
    subtractNetwork(pCleaned.get(), pNetworkData->pMissingTieNetwork(lperiod + 1));
    // Has to follow the subtractions, which could otherwise remove again what is restored here.
    restoreStructuralValues(pCleaned.get(), pNetworkData, lperiod);
    // Returning the unique_ptr moves ownership but not the network itself, so the address stored
    // here stays valid.
    lpCleanedState->pNetwork(name, pCleaned.get());
    return pCleaned;
}

// Takes ownership of actorValues, which must come from new[] because it is freed with delete[]. A
// null array stores the statistic alone and leaves an existing per-actor entry as it is. Storing
// the same description again replaces the earlier statistic.
void StatisticCalculator::storeStatistic(const EffectInfo* pEffectInfo, double statistic,
    double* actorValues)
{
    leffectStatistics[pEffectInfo] = statistic;
    if (actorValues)
    {
        // A new map entry starts as a null pointer, for which delete[] does nothing; an array from
        // an earlier call is freed before it is replaced.
        double*& rEntry = leffectActorStatistics[pEffectInfo];
        delete[] rEntry;
        rEntry = actorValues;
    }
}

} // namespace korva
