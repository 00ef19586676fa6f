/*
 * Maps variable names to networks, behavior values and continuous values, taken either from one
 * observation of a group or from a simulation. A simulation's values are borrowed, while observed
 * ones are borrowed or copied as the caller chooses. A single flag says whether the destructor
 * frees what the maps point to, so it covers the three maps together. Borrowed values must outlive
 * their use through the state.
 */
#include "model/State.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>

#include "data/BehaviorLongitudinalData.h"
#include "data/ContinuousLongitudinalData.h"
#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "engine/BehaviorVariable.h"
#include "engine/ComposableSetting.h"
#include "engine/ContinuousVariable.h"
#include "engine/DependentVariable.h"
#include "engine/EpochSimulation.h"
#include "engine/NetworkVariable.h"
#include "engine/PrimarySetting.h"
#include "network/Network.h"
#include "network/OneModeNetwork.h"

namespace korva
{

namespace
{

template<class T>
const T* lookup(const std::map<std::string, const T*>& values, const std::string& name)
{
    // A name that is not filed gives null instead of an exception, so callers of the readers have
    // to test the result.
    typename std::map<std::string, const T*>::const_iterator iter = values.find(name);
    return iter == values.end() ? nullptr : iter->second;
}

template<class T>
const T* copyOrBorrow(const T* values, int n, bool copy)
{
    // Without a copy the caller's pointer is returned unchanged. With one, the result comes from
    // new[] and must be released with delete[].
    if (!copy)
    {
        return values;
    }
    T* pCopy = new T[n];
    std::copy(values, values + n, pCopy);
    return pCopy;
}

const Network* copyOrBorrow(const Network* pNetwork, bool copy)
{
    return copy ? pNetwork->clone() : pNetwork;
}

// Two variables of a group may share a name: the later one wins, and a copy
// made for the earlier one must not be lost.
template<class T>
void storeObserved(std::map<std::string, const T*>& values, const std::string& name,
    const T* value, bool copy)
{
    // operator[] creates a null entry for a new name, so a non-null entry means that an earlier
    // variable had the same name. Only copies are freed; a borrowed value is simply replaced.
    const T*& rEntry = values[name];
    if (copy && rEntry)
    {
        // Networks come from clone and are single objects, while the value arrays come from new[];
        // each needs its matching form of delete.
        if constexpr (std::is_same<T, Network>::value)
        {
            delete rEntry;
        }
        else
        {
            delete[] rEntry;
        }
    }
    rEntry = value;
}

// The primary partners of a setting at the primary position: the setting
// itself, or the first part of one that joins them with a covariate's row.
const PrimarySetting* primaryPart(const Setting* pSetting)
{
    // A null setting passes through both casts as null, so the caller need not test for it first.
    if (const ComposableSetting* pComposable = dynamic_cast<const ComposableSetting*>(pSetting))
    {
        pSetting = pComposable->pFirstSetting();
    }
    return dynamic_cast<const PrimarySetting*>(pSetting);
}

} // namespace

State::State() : lownedValues(false)
{
}

State::State(const Data* pData, int observation, bool ownedValues) : lownedValues(false)
{
    try
    {
        addObservedValues(pData, observation, ownedValues);
    }
    catch (...)
    {
        // The copies made before the failure would otherwise be lost.
        if (ownedValues)
        {
            // The destructor does not run for an object whose constructor throws, so the cleanup
            // has to happen here. Borrowed values are left alone.
            deleteValues();
        }
        throw;
    }
    // The flag is set only once the maps are complete.
    lownedValues = ownedValues;
}

// Only pointers are stored, so the state shows the simulation's own networks and arrays and must
// not be used after they are gone.
State::State(EpochSimulation* pSimulation) : lownedValues(false)
{
    for (const DependentVariable* pVariable : pSimulation->rVariables())
    {
        const NetworkVariable* pNetworkVariable =
            dynamic_cast<const NetworkVariable*>(pVariable);
        if (const BehaviorVariable* pBehaviorVariable =
                dynamic_cast<const BehaviorVariable*>(pVariable))
        {
            lbehaviorValues[pVariable->name()] = pBehaviorVariable->values();
            continue;
        }
        // Behavior variables have already been dealt with, so whatever is not a network here is of
        // an unsupported kind.
        if (!pNetworkVariable)
        {
            throw std::domain_error("unexpected class for dependent variable: " +
                pVariable->name());
        }
        lnetworks[pVariable->name()] = pNetworkVariable->pNetwork();
        // The primary setting, when there is one, sits at position 1.
        const PrimarySetting* pPrimarySetting = primaryPart(pNetworkVariable->setting(1));
        if (pPrimarySetting)
        {
            const Network* pPrimaryNetwork = pPrimarySetting->pPrimaryNetwork();
            if (!pPrimaryNetwork)
            {
                throw std::domain_error("no setting");
            }
            // The primary network is filed beside the variable's own under a derived name: a
            // variable called friends also gets the entry primary(friends).
            lnetworks["primary(" + pVariable->name() + ")"] = pPrimaryNetwork;
        }
    }
    // Continuous variables come from a separate list of the simulation and so need a loop of their
    // own.
    for (const ContinuousVariable* pVariable : pSimulation->rContinuousVariables())
    {
        lcontinuousValues[pVariable->name()] = pVariable->values();
    }
}

void State::addObservedValues(const Data* pData, int observation, bool copy)
{
    for (const LongitudinalData* pVariable : pData->rDependentVariableData())
    {
        const NetworkLongitudinalData* pNetworkData =
            dynamic_cast<const NetworkLongitudinalData*>(pVariable);
        const BehaviorLongitudinalData* pBehaviorData =
            dynamic_cast<const BehaviorLongitudinalData*>(pVariable);
        const ContinuousLongitudinalData* pContinuousData =
            dynamic_cast<const ContinuousLongitudinalData*>(pVariable);
        // The casts are tried in this order and the first match decides the map. The arrays are
        // copied with n() entries, so each must hold at least that many values.
        if (pNetworkData)
        {
            storeObserved(lnetworks, pVariable->name(),
                copyOrBorrow(pNetworkData->pNetwork(observation), copy), copy);
        }
        else if (pBehaviorData)
        {
            storeObserved(lbehaviorValues, pVariable->name(),
                copyOrBorrow(pBehaviorData->values(observation), pVariable->n(), copy), copy);
        }
        else if (pContinuousData)
        {
            storeObserved(lcontinuousValues, pVariable->name(),
                copyOrBorrow(pContinuousData->values(observation), pVariable->n(), copy), copy);
        }
        else
        {
            throw std::domain_error("unexpected class for longitudinal data: " +
                pVariable->name());
        }
    }
    // Simulated variables must be networks and share the map with the dependent ones. As they are
    // stored second, one with the same name replaces the dependent network.
    for (const LongitudinalData* pVariable : pData->rSimVariableData())
    {
        const NetworkLongitudinalData* pNetworkData =
            dynamic_cast<const NetworkLongitudinalData*>(pVariable);
        if (!pNetworkData)
        {
            throw std::domain_error("unexpected class for simulated data: " +
                pVariable->name());
        }
        storeObserved(lnetworks, pVariable->name(),
            copyOrBorrow(pNetworkData->pNetwork(observation), copy), copy);
    }
}

State::~State()
{
    if (lownedValues)
    {
        deleteValues();
    }
}

const Network* State::pNetwork(const std::string& name) const
{
    // The caller receives a pointer that remains the property of its owner and must not delete it.
    return lookup(lnetworks, name);
}

const int* State::behaviorValues(const std::string& name) const
{
    return lookup(lbehaviorValues, name);
}

const double* State::continuousValues(const std::string& name) const
{
    return lookup(lcontinuousValues, name);
}

void State::pNetwork(const std::string& name, const Network* pNetwork)
{
    // The pointer is stored as it is, without a copy, and replaces an earlier entry of that name.
    lnetworks[name] = pNetwork;
}

void State::behaviorValues(const std::string& name, const int* values)
{
    lbehaviorValues[name] = values;
}

void State::continuousValues(const std::string& name, const double* values)
{
    lcontinuousValues[name] = values;
}

void State::deleteValues()
{
    for (std::pair<const std::string, const Network*>& entry : lnetworks)
    {
        // Deleting a null pointer has no effect, so null entries need no test in these loops.
        delete entry.second;
    }
    for (std::pair<const std::string, const int*>& entry : lbehaviorValues)
    {
        delete[] entry.second;
    }
    for (std::pair<const std::string, const double*>& entry : lcontinuousValues)
    {
        delete[] entry.second;
    }
    // The maps are emptied so that no name still leads to freed memory.
    lnetworks.clear();
    lbehaviorValues.clear();
    lcontinuousValues.clear();
}

} // namespace korva
