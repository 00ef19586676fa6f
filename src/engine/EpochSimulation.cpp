#include "engine/EpochSimulation.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "data/ActorSet.h"
#include "data/BehaviorLongitudinalData.h"
#include "data/ContinuousLongitudinalData.h"
#include "data/NetworkConstraint.h"
#include "data/NetworkLongitudinalData.h"
#include "engine/AtLeastOneFilter.h"
#include "engine/DependentVariable.h"
#include "engine/DisjointFilter.h"
#include "engine/HigherFilter.h"
#include "engine/LowerFilter.h"
#include "engine/NetworkVariable.h"
#include "engine/SimulationActorSet.h"
#include "ml/Chain.h"
#include "model/Model.h"
#include "model/State.h"
#include "model/tables/Cache.h"

namespace korva
{

EpochSimulation::EpochSimulation(Data* pData, Model* pModel) :
    lpData(pData),
    lpModel(pModel),
    lperiod(0),
    lcumulativeRates(nullptr),
    ltotalRate(0),
    ltime(0),
    ltau(0),
    lpEvents(nullptr),
    lnextEvent(),
    ltargetChange(0),
    lpTargetVariable(nullptr),
    lpState(nullptr),
    lpCache(nullptr),
    lpChain(nullptr),
    lsimpleRates(false)
{
    // A constructor that throws runs no destructor: release the parts here.
    try
    {
        build();
    }
    catch (...)
    {
        release();
        throw;
    }
}

void EpochSimulation::build()
{
    lpCache = new Cache();

    int largestActorSet = 0;
    for (const ActorSet* pActorSet : lpData->rActorSets())
    {
        SimulationActorSet* pSimulationActorSet = new SimulationActorSet(pActorSet);
        lsimulationActorSets.push_back(pSimulationActorSet);
        lactorSetMap[pActorSet] = pSimulationActorSet;
        largestActorSet = std::max(largestActorSet, pSimulationActorSet->n());
    }

    createVariables();

    // The rate functions refer to other variables by name, and effects may
    // read any variable: all variables must exist first.
    for (DependentVariable* pVariable : lvariables)
    {
        pVariable->initializeRateFunction();
        pVariable->initializeEvaluationFunction();
        pVariable->initializeEndowmentFunction();
        pVariable->initializeCreationFunction();
    }

    createFilters();

    lcumulativeRates = new double[std::max(largestActorSet,
        static_cast<int>(lvariables.size()))];
    ltargetChange = 0;
    lpState = new State(this);
    lpChain = new Chain(lpData);
}

void EpochSimulation::createVariables()
{
    for (LongitudinalData* pVariableData : lpData->rDependentVariableData())
    {
        NetworkLongitudinalData* pNetworkData =
            dynamic_cast<NetworkLongitudinalData*>(pVariableData);
        if (pNetworkData)
        {
            NetworkVariable* pVariable = new NetworkVariable(pNetworkData, this);
            lvariables.push_back(pVariable);
            lvariableMap[pVariable->name()] = pVariable;
            if (lpModel->conditional() &&
                pVariable->name() == lpModel->conditionalDependentVariable())
            {
                lpTargetVariable = pVariable;
            }
        }
        else if (dynamic_cast<BehaviorLongitudinalData*>(pVariableData))
        {
            throw std::logic_error("EpochSimulation: the simulation of behavior variables "
                "is not available yet (behavior variable '" + pVariableData->name() + "').");
        }
        else if (dynamic_cast<ContinuousLongitudinalData*>(pVariableData))
        {
            throw std::logic_error("EpochSimulation: the simulation of continuous variables "
                "is not available yet (continuous variable '" + pVariableData->name() + "').");
        }
        else
        {
            throw std::logic_error("EpochSimulation: Network or behavior data expected.");
        }
    }
}

NetworkVariable* EpochSimulation::constrainedVariable(const std::string& name) const
{
    NetworkVariable* pNetworkVariable = dynamic_cast<NetworkVariable*>(pVariable(name));
    if (!pNetworkVariable)
    {
        throw std::logic_error("Network variable " + name + " expected.");
    }
    return pNetworkVariable;
}

void EpochSimulation::createFilters()
{
    for (const NetworkConstraint* pConstraint : lpData->rNetworkConstraints())
    {
        NetworkVariable* pVariable1 = constrainedVariable(pConstraint->networkName1());
        NetworkVariable* pVariable2 = constrainedVariable(pConstraint->networkName2());
        const int type = static_cast<int>(pConstraint->type());
        switch (type)
        {
        case HIGHER:
            pVariable1->addPermittedChangeFilter(new HigherFilter(pVariable1, pVariable2));
            pVariable2->addPermittedChangeFilter(new LowerFilter(pVariable2, pVariable1));
            break;
        case DISJOINT:
            pVariable1->addPermittedChangeFilter(new DisjointFilter(pVariable1, pVariable2));
            pVariable2->addPermittedChangeFilter(new DisjointFilter(pVariable2, pVariable1));
            break;
        case AT_LEAST_ONE:
            pVariable1->addPermittedChangeFilter(new AtLeastOneFilter(pVariable1, pVariable2));
            pVariable2->addPermittedChangeFilter(new AtLeastOneFilter(pVariable2, pVariable1));
            break;
        default:
            throw std::logic_error("Unexpected constraint type " + std::to_string(type) + "\n");
        }
    }
}

EpochSimulation::~EpochSimulation()
{
    release();
}

void EpochSimulation::release()
{
    delete[] lcumulativeRates;
    lcumulativeRates = nullptr;
    delete lpState;
    lpState = nullptr;
    delete lpCache;
    lpCache = nullptr;
    delete lpChain;
    lpChain = nullptr;
    for (DependentVariable* pVariable : lvariables)
    {
        delete pVariable;
    }
    lvariables.clear();
    for (SimulationActorSet* pSimulationActorSet : lsimulationActorSets)
    {
        delete pSimulationActorSet;
    }
    lsimulationActorSets.clear();
    lactorSetMap.clear();
    lvariableMap.clear();
    lpTargetVariable = nullptr;
}

void EpochSimulation::pChain(Chain* pChain)
{
    if (pChain != lpChain)
    {
        delete lpChain;
        lpChain = pChain;
    }
}

void EpochSimulation::clearChain()
{
    lpChain->clear();
}

DependentVariable* EpochSimulation::pVariable(const std::string& name) const
{
    std::map<std::string, DependentVariable*>::const_iterator iter = lvariableMap.find(name);
    return iter == lvariableMap.end() ? nullptr : iter->second;
}

SimulationActorSet* EpochSimulation::pSimulationActorSet(const ActorSet* pActorSet) const
{
    std::map<const ActorSet*, SimulationActorSet*>::const_iterator iter =
        lactorSetMap.find(pActorSet);
    return iter == lactorSetMap.end() ? nullptr : iter->second;
}

double EpochSimulation::score(const EffectInfo* pEffectInfo) const
{
    std::map<const EffectInfo*, double>::const_iterator iter = lscores.find(pEffectInfo);
    return iter == lscores.end() ? 0 : iter->second;
}

void EpochSimulation::score(const EffectInfo* pEffectInfo, double value)
{
    lscores[pEffectInfo] = value;
}

double EpochSimulation::derivative(const EffectInfo* pRow, const EffectInfo* pColumn) const
{
    std::map<const EffectInfo*, std::map<const EffectInfo*, double>>::const_iterator row =
        lderivatives.find(pRow);
    if (row == lderivatives.end())
    {
        return 0;
    }
    std::map<const EffectInfo*, double>::const_iterator entry = row->second.find(pColumn);
    return entry == row->second.end() ? 0 : entry->second;
}

std::map<const EffectInfo*, double> EpochSimulation::derivative(const EffectInfo* pRow) const
{
    std::map<const EffectInfo*, std::map<const EffectInfo*, double>>::const_iterator row =
        lderivatives.find(pRow);
    return row == lderivatives.end() ? std::map<const EffectInfo*, double>() : row->second;
}

void EpochSimulation::derivative(const EffectInfo* pRow, const EffectInfo* pColumn, double value)
{
    lderivatives[pRow][pColumn] = value;
}

} // namespace korva
