#ifndef KORVA_ENGINE_EPOCHSIMULATION_H
#define KORVA_ENGINE_EPOCHSIMULATION_H

#include <map>
#include <string>
#include <vector>

#include "data/Data.h"

namespace korva
{

class ActorSet;
class Cache;
class Chain;
class ContinuousVariable;
class DependentVariable;
class EffectInfo;
class Function;
class Model;
class NetworkVariable;
class SdeSimulation;
class SimulationActorSet;
class State;

// The simulation of the periods of one group. It owns the simulated actor
// sets, one simulated variable per observed dependent variable, the cache,
// the State through which effects read the current values and the Chain
// that records ministeps; the variables read the model, the data and the
// simulated actor sets back through it.
class EpochSimulation
{
public:
    // Builds every part in an order the parts rely on: actor sets, then
    // variables, then their rate and objective functions, then the
    // constraint filters, the State and the Chain. Draws nothing. A failure
    // releases whatever was built and leaves the data and the model as they
    // were.
    EpochSimulation(Data* pData, Model* pModel);
    virtual ~EpochSimulation();

    EpochSimulation(const EpochSimulation&) = delete;
    EpochSimulation& operator=(const EpochSimulation&) = delete;

    Data* pData() const
    {
        return lpData;
    }

    Model* pModel() const
    {
        return lpModel;
    }

    State* pState() const
    {
        return lpState;
    }

    Cache* pCache() const
    {
        return lpCache;
    }

    Chain* pChain() const
    {
        return lpChain;
    }

    // Deletes the current chain and takes ownership of the given one.
    void pChain(Chain* pChain);
    void clearChain();

    // In the order of the group's observed dependent variables.
    const std::vector<DependentVariable*>& rVariables() const
    {
        return lvariables;
    }

    // Null when the group has no variable of that name.
    DependentVariable* pVariable(const std::string& name) const;

    // The continuous variables, in data order, apart from the others.
    const std::vector<ContinuousVariable*>& rContinuousVariables() const
    {
        return lcontinuousVariables;
    }

    // Null when the group has no continuous variable of that name.
    ContinuousVariable* pContinuousVariable(const std::string& name) const;

    // Null when the group has no continuous variable.
    SdeSimulation* pSdeSimulation() const
    {
        return lpSdeSimulation;
    }

    // Sets the scale score of the continuous part, which must exist.
    void basicScaleScore(double score);
    // Null for an actor set of another group.
    SimulationActorSet* pSimulationActorSet(const ActorSet* pActorSet) const;

    int period() const
    {
        return lperiod;
    }

    double time() const
    {
        return ltime;
    }

    double grandTotalRate() const
    {
        return ltotalRate;
    }

    // The interval of the last step.
    double tau() const
    {
        return ltau;
    }

    // Running a period. initialize resets every part to the start of the
    // period; runEpoch initialises, runs steps until the time reaches 1 or,
    // in a conditional run, the target variable's distance reaches the
    // period's target, then finishes the period. runStep makes one step:
    // the end of the period, a composition change or a ministep.
    void initialize(int period);
    void runEpoch(int period);
    void runStep();
    void calculateRates();
    // Draws a waiting time for the current total rate and stores it as tau.
    double drawTimeIncrement();
    // Whether an event is left in the period at or before time + tau.
    bool reachedCompositionChange() const;
    // Carries out the next event; tau becomes the time up to it.
    void makeNextCompositionChange();
    // Gives the actors inactive at the end of the period their observed
    // values at its start.
    void setLeaversBack();
    // Without a chosen variable, pass null and actor 0.
    void accumulateRateScores(double tau, const DependentVariable* pChosenVariable = nullptr,
        int chosenActor = 0);
    DependentVariable* chooseVariable() const;
    int chooseActor(DependentVariable* pVariable) const;
    // Moves the continuous variables over the current tau, whose
    // coefficients are set.
    void updateContinuousVariablesAndScores();

    void simpleRates(bool flag)
    {
        lsimpleRates = flag;
    }

    bool simpleRates() const
    {
        return lsimpleRates;
    }

    // The accumulated score of an effect, 0 when it has none.
    double score(const EffectInfo* pEffectInfo) const;
    void score(const EffectInfo* pEffectInfo, double value);
    // The derivative for a pair of effects, 0 when the row or entry is missing.
    double derivative(const EffectInfo* pRow, const EffectInfo* pColumn) const;
    // A copy of the row, empty when the row is missing.
    std::map<const EffectInfo*, double> derivative(const EffectInfo* pRow) const;
    void derivative(const EffectInfo* pRow, const EffectInfo* pColumn, double value);

    // The log-likelihood of the current chain, whose ministeps must carry
    // their probabilities and reciprocal rates.
    double calculateLikelihood() const;
    // log 2 + ... + log k; 0 for k < 2.
    double lnFactorial(int k) const;

private:
    void build();
    void createVariables();
    void createFilters();
    NetworkVariable* constrainedVariable(const std::string& name) const;
    // Deletes every part, each once; safe on a partly built simulation.
    void release();
    void initializeEffects(const Function* pFunction) const;
    // The move of the continuous variables over tau, if there are any.
    void moveContinuousVariables();

    std::vector<DependentVariable*> lvariables;
    Data* lpData;
    Model* lpModel;
    std::vector<SimulationActorSet*> lsimulationActorSets;
    std::map<const ActorSet*, SimulationActorSet*> lactorSetMap;
    std::map<std::string, DependentVariable*> lvariableMap;
    std::vector<ContinuousVariable*> lcontinuousVariables;
    std::map<std::string, ContinuousVariable*> lcontinuousVariableMap;
    SdeSimulation* lpSdeSimulation;
    int lperiod;
    // Work array for the choice of variable (the variables keep their
    // actors' running sums).
    double* lcumulativeRates;
    double ltotalRate;
    double ltime;
    double ltau;
    const EventSet* lpEvents;
    EventSet::const_iterator lnextEvent;
    int ltargetChange;
    DependentVariable* lpTargetVariable;
    std::map<const EffectInfo*, double> lscores;
    std::map<const EffectInfo*, std::map<const EffectInfo*, double>> lderivatives;
    State* lpState;
    Cache* lpCache;
    Chain* lpChain;
    bool lsimpleRates;
};

} // namespace korva

#endif
