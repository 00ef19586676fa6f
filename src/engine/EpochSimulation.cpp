/*
 * Simulates one group's networks and behaviors as a process in continuous time, moved forward by
 * ministeps of single actors. After the constructor has built the parts, runEpoch resets them
 * through initialize and repeats runStep, which calculates rates, draws a waiting time and then
 * carries out the period's end, a composition change or a ministep. Time, tau, total rate and next
 * event are members that these helpers hand to one another, so their order matters. The chain
 * holds the ministeps that calculateLikelihood sums over, while scores and derivatives stay stored
 * by effect until the next initialize.
 */
#include "engine/EpochSimulation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "data/ActorSet.h"
#include "data/BehaviorLongitudinalData.h"
#include "data/ContinuousLongitudinalData.h"
#include "data/ExogenousEvent.h"
#include "data/NetworkConstraint.h"
#include "data/NetworkLongitudinalData.h"
#include "engine/AtLeastOneFilter.h"
#include "engine/BehaviorVariable.h"
#include "engine/ContinuousVariable.h"
#include "engine/DependentVariable.h"
#include "engine/DisjointFilter.h"
#include "engine/HigherFilter.h"
#include "engine/LowerFilter.h"
#include "engine/NetworkVariable.h"
#include "engine/SdeSimulation.h"
#include "engine/SimulationActorSet.h"
#include "effects/rate/DiffusionRateEffect.h"
#include "effects/Effect.h"
#include "ml/Chain.h"
#include "ml/MiniStep.h"
#include "model/Function.h"
#include "model/Model.h"
#include "model/State.h"
#include "model/tables/Cache.h"
#include "utils/Interrupt.h"
#include "utils/RError.h"
#include "utils/Random.h"

namespace korva
{

namespace
{

// A period that has not ended after this many steps (and two more, as the
// counter starts at 0 and is tested before it is raised) is abandoned.
const int MAX_STEPS = 1000000;

} // namespace

// Every owned pointer starts as null, so release can run wherever build stops.
EpochSimulation::EpochSimulation(Data* pData, Model* pModel) :
    lpData(pData),
    lpModel(pModel),
    lpSdeSimulation(nullptr),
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

// Each part goes into a member once it is made, since release frees only what the members reach.
// The State is made from this object when the variables are already in place.
void EpochSimulation::build()
{
    lpCache = new Cache();

    for (const ActorSet* pActorSet : lpData->rActorSets())
    {
        SimulationActorSet* pSimulationActorSet = new SimulationActorSet(pActorSet);
        lsimulationActorSets.push_back(pSimulationActorSet);
        lactorSetMap[pActorSet] = pSimulationActorSet;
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
    for (ContinuousVariable* pVariable : lcontinuousVariables)
    {
        pVariable->initializeFunction();
    }

    createFilters();

    // One slot per variable for the running sums in chooseVariable, with a minimum of one for a
    // group that has only continuous variables.
    lcumulativeRates = new double[std::max<std::size_t>(lvariables.size(), 1)];
    ltargetChange = 0;
    if (!lcontinuousVariables.empty())
    {
        lpSdeSimulation = new SdeSimulation(this);
    }
    lpState = new State(this);
    lpChain = new Chain(lpData);
}

// Sorts the observed data by dynamic type. Data order must be kept in lvariables, because
// calculateLikelihood uses a ministep's variableId as an index into it.
void EpochSimulation::createVariables()
{
    for (LongitudinalData* pVariableData : lpData->rDependentVariableData())
    {
        NetworkLongitudinalData* pNetworkData =
            dynamic_cast<NetworkLongitudinalData*>(pVariableData);
        BehaviorLongitudinalData* pBehaviorData =
            dynamic_cast<BehaviorLongitudinalData*>(pVariableData);
        if (pNetworkData || pBehaviorData)
        {
            DependentVariable* pVariable = pNetworkData ?
                static_cast<DependentVariable*>(new NetworkVariable(pNetworkData, this)) :
                new BehaviorVariable(pBehaviorData, this);
            lvariables.push_back(pVariable);
            lvariableMap[pVariable->name()] = pVariable;
            // Only a network or behavior variable can become the target. If the model names
            // anything else the pointer stays null, which runEpoch reports.
            if (lpModel->conditional() &&
                pVariable->name() == lpModel->conditionalDependentVariable())
            {
                lpTargetVariable = pVariable;
            }
        }
        else if (ContinuousLongitudinalData* pContinuousData =
                     dynamic_cast<ContinuousLongitudinalData*>(pVariableData))
        {
            ContinuousVariable* pVariable = new ContinuousVariable(pContinuousData, this);
            lcontinuousVariables.push_back(pVariable);
            lcontinuousVariableMap[pVariable->name()] = pVariable;
        }
        else
        {
            throw std::logic_error("EpochSimulation: Network or behavior data expected.");
        }
    }
}

NetworkVariable* EpochSimulation::constrainedVariable(const std::string& name) const
{
    // The cast covers two failures at once: an unknown name yields null from the lookup, and a
    // behavior variable yields null from the cast.
    NetworkVariable* pNetworkVariable = dynamic_cast<NetworkVariable*>(pVariable(name));
    if (!pNetworkVariable)
    {
        throw std::logic_error("Network variable " + name + " expected.");
    }
    return pNetworkVariable;
}

// Each constraint is installed on both networks with the roles swapped, because a ministep of
// either one could break the relation. With DISJOINT and a tie 2 -> 5 in the second network, the
// filter on the first stops 2 -> 5 from being created there, and the mirrored filter guards the
// other direction.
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

// The vectors own the variables and actor sets, while the maps and the target pointer refer to the
// same objects and are only cleared. Resetting each pointer after its delete keeps a repeated call
// from freeing anything twice.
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
    delete lpSdeSimulation;
    lpSdeSimulation = nullptr;
    for (DependentVariable* pVariable : lvariables)
    {
        delete pVariable;
    }
    lvariables.clear();
    for (ContinuousVariable* pVariable : lcontinuousVariables)
    {
        delete pVariable;
    }
    lcontinuousVariables.clear();
    lcontinuousVariableMap.clear();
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
    // Handing back the chain already held must not delete it, or the member would point to freed
    // memory.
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

ContinuousVariable* EpochSimulation::pContinuousVariable(const std::string& name) const
{
    std::map<std::string, ContinuousVariable*>::const_iterator iter =
        lcontinuousVariableMap.find(name);
    return iter == lcontinuousVariableMap.end() ? nullptr : iter->second;
}

void EpochSimulation::basicScaleScore(double score)
{
    if (!lpSdeSimulation)
    {
        throw std::logic_error("EpochSimulation: no continuous variable to score");
    }
    lpSdeSimulation->basicScaleScore(score);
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

// Creates the row on first use and overwrites an earlier value, so a caller that accumulates has
// to read, add and store.
void EpochSimulation::derivative(const EffectInfo* pRow, const EffectInfo* pColumn, double value)
{
    lderivatives[pRow][pColumn] = value;
}

// Running a period.

void EpochSimulation::initialize(int period)
{
    lperiod = period;

    // Activity is copied afresh from the data, which undoes the joining and leaving of a period
    // simulated before.
    for (SimulationActorSet* pSimulationActorSet : lsimulationActorSets)
    {
        const ActorSet* pActorSet = pSimulationActorSet->pActorSet();
        for (int i = 0; i < pSimulationActorSet->n(); i++)
        {
            pSimulationActorSet->active(i, lpData->active(pActorSet, i, period));
        }
    }

    for (DependentVariable* pVariable : lvariables)
    {
        pVariable->initialize(period);
    }
    for (ContinuousVariable* pVariable : lcontinuousVariables)
    {
        pVariable->initialize(period);
    }

    // Effects read the variables' values of the new period: bind them after
    // every variable has been reset.
    for (DependentVariable* pVariable : lvariables)
    {
        initializeEffects(pVariable->pEvaluationFunction());
        initializeEffects(pVariable->pEndowmentFunction());
        initializeEffects(pVariable->pCreationFunction());
        // Diffusion effects are kept with the variable's rates, outside the three functions above,
        // and so need a binding of their own.
        for (DiffusionRateEffect* pEffect : pVariable->rDiffusionRateEffects())
        {
            pEffect->initialize(lpData, lpState, lperiod, lpCache);
        }
    }
    for (ContinuousVariable* pVariable : lcontinuousVariables)
    {
        initializeEffects(pVariable->pFunction());
    }
    if (lpSdeSimulation)
    {
        lpSdeSimulation->initialize(period);
    }

    ltime = 0;
    ltau = 0;
    // The iterator is valid only for its own event set, so the two are replaced together.
    lpEvents = lpData->pEventSet(period);
    lnextEvent = lpEvents->begin();

    ltargetChange = lpModel->conditional() ? lpModel->targetChange(lpData, period) : 0;

    // Results of the previous period are dropped here; a caller must read its scores and
    // derivatives before starting another.
    lscores.clear();
    lderivatives.clear();

    lpChain->period(period);
}

void EpochSimulation::initializeEffects(const Function* pFunction) const
{
    for (Effect* pEffect : pFunction->rEffects())
    {
        // The factory leaves null in the place of effects that exist only
        // for continuous variables.
        if (pEffect)
        {
            pEffect->initialize(lpData, lpState, lperiod, lpCache);
        }
    }
}

// A ministep or composition change can alter the rates, so runStep calls this before each draw.
// Continuous variables add nothing to the total: they move along with the waiting time instead of
// competing for ministeps. Two variables with total rates 3 and 1.5 give 4.5.
void EpochSimulation::calculateRates()
{
    ltotalRate = 0;
    for (DependentVariable* pVariable : lvariables)
    {
        pVariable->calculateRates();
        ltotalRate += pVariable->totalRate();
    }
}

// The wait averages one over the total rate, so 0.25 for a rate of 4. It is a proposal: runStep
// shortens it when the period ends first, and makeNextCompositionChange when an event does.
double EpochSimulation::drawTimeIncrement()
{
    ltau = lpModel->parallelRun() ? nextExponentialQAD(ltotalRate) :
        nextExponential(ltotalRate);
    // Without any rate nothing happens before the next event: the wait is
    // infinite, also where the generator gives no number, so that a
    // conditional run still reaches its composition changes.
    if (!(ltotalRate > 0))
    {
        ltau = INFINITY;
    }
    return ltau;
}

// Has to be asked before the time moves. At time 0.3 with tau 0.25, an event at 0.5 is reached
// because 0.5 <= 0.55. An event exactly at the end of the wait goes before the ministep, and an
// infinite tau reaches whichever event is next.
bool EpochSimulation::reachedCompositionChange() const
{
    return lpEvents && lnextEvent != lpEvents->end() &&
        (*lnextEvent)->time() <= ltime + ltau;
}

// Requires an event at lnextEvent, which runStep has established through reachedCompositionChange.
// The active flag is switched before the variables are told, so they find the actor's new status
// when they react.
void EpochSimulation::makeNextCompositionChange()
{
    const ExogenousEvent* pEvent = *lnextEvent;
    ++lnextEvent;

    SimulationActorSet* pSimulated = pSimulationActorSet(pEvent->pActorSet());
    if (!pSimulated)
    {
        throw std::logic_error("EpochSimulation: composition change of an actor set "
            "of another group");
    }
    const int actor = pEvent->actor();
    if (pEvent->type() == JOINING)
    {
        pSimulated->active(actor, true);
        for (DependentVariable* pVariable : lvariables)
        {
            pVariable->actOnJoiner(pSimulated, actor);
        }
    }
    else if (pEvent->type() == LEAVING)
    {
        pSimulated->active(actor, false);
        for (DependentVariable* pVariable : lvariables)
        {
            pVariable->actOnLeaver(pSimulated, actor);
        }
    }

    // Tau needs the old time, so it is set before the time moves. With time 0.3 and an event at
    // 0.5, a drawn tau of 0.25 becomes 0.2, the span the rate scores are then given.
    ltau = pEvent->time() - ltime;
    ltime = pEvent->time();
}

// Goes through the variables rather than the actor sets, since an inactive actor has a value to
// restore in each variable of its set.
void EpochSimulation::setLeaversBack()
{
    for (DependentVariable* pVariable : lvariables)
    {
        const SimulationActorSet* pActorSet = pVariable->pActorSet();
        for (int i = 0; i < pVariable->n(); i++)
        {
            if (!pActorSet->active(i))
            {
                pVariable->setLeaverBack(pActorSet, i);
            }
        }
    }
}

// All variables take part, not just the chosen one, because the waiting time depends on every rate
// in the total. A symmetric variable of model type B is given its alter as well.
void EpochSimulation::accumulateRateScores(double tau,
    const DependentVariable* pChosenVariable, int chosenActor)
{
    for (DependentVariable* pVariable : lvariables)
    {
        if (pVariable->symmetric() && pVariable->networkModelTypeB())
        {
            pVariable->accumulateRateScores(tau, pChosenVariable, chosenActor,
                pVariable->alter());
        }
        else
        {
            pVariable->accumulateRateScores(tau, pChosenVariable, chosenActor);
        }
    }
}

// Chooses in proportion to the total rates. Totals of 2 and 3 become running sums 2 and 5, so the
// first variable is taken in 2 of 5 cases. A single variable is returned without drawing a random
// number, which keeps the random sequence unchanged; a group without any gives null.
DependentVariable* EpochSimulation::chooseVariable() const
{
    const int count = static_cast<int>(lvariables.size());
    if (count <= 1)
    {
        return count == 0 ? nullptr : lvariables[0];
    }
    double sum = 0;
    for (int i = 0; i < count; i++)
    {
        sum += lvariables[i]->totalRate();
        lcumulativeRates[i] = sum;
    }
    return lvariables[nextIntWithCumulativeProbabilities(count, lcumulativeRates)];
}

// Relies on the running sums the variable keeps over its actors, so the rates must have been
// calculated for the present state.
int EpochSimulation::chooseActor(DependentVariable* pVariable) const
{
    return nextIntWithCumulativeProbabilities(pVariable->n(), pVariable->cumulativeRates());
}

// Carries out the first outcome that applies: the period's end, a composition change or a
// ministep. A conditional run never takes the first branch, so its time may pass 1.
void EpochSimulation::runStep()
{
    calculateRates();
    drawTimeIncrement();

    // An infinite wait (no rate at all) ends the period too; the continuous
    // variables move over what is left of it.
    if (!lpModel->conditional() && !(ltime + ltau < 1))
    {
        // Cuts the wait at the period's end: time 0.9 with a drawn 0.3 gives tau 0.1. The
        // subtraction must come first, as tau would be 0 once the time is 1. The scores get no
        // chosen variable, since this stretch ends without a ministep.
        ltau = 1 - ltime;
        ltime = 1;
        moveContinuousVariables();
        if (lpModel->needScores())
        {
            accumulateRateScores(ltau);
        }
        return;
    }

    if (reachedCompositionChange())
    {
        makeNextCompositionChange();
        if (lpModel->needScores() && !lpModel->parallelRun())
        {
            accumulateRateScores(ltau);
        }
        return;
    }

    ltime += ltau;
    moveContinuousVariables();

    // With no actor able to change (possible only in a conditional run)
    // there is nobody to choose: choosing anyway would let an actor act who
    // cannot. The step only lets the (infinite) time pass; with no rate it
    // adds nothing to the rate scores, whose waiting terms would be 0 times
    // infinity.
    if (!(ltotalRate > 0))
    {
        return;
    }

    DependentVariable* pVariable = chooseVariable();
    const int actor = chooseActor(pVariable);
    // The rates of this step, before the ministep changes the state.
    const double actorRate = pVariable->rate(actor);
    const double totalRate = ltotalRate;

    // The cache has to be set to the actor about to move. The second ministep below does the same
    // for the alter.
    lpCache->initialize(actor);
    pVariable->makeChange(actor);

    if (pVariable->networkModelTypeDoubleStep())
    {
        // With a probability of 0.3, a draw of 0.2 lets the alter make a ministep too, and a draw
        // of 0.5 does not. No time passes between the two changes. An alter equal to the actor
        // means there is no second party.
        const double u = nextDouble();
        if (pVariable->networkDoubleStepProb() > u)
        {
            const int alter = pVariable->alter();
            if (alter != actor)
            {
                lpCache->initialize(alter);
                pVariable->makeChange(alter);
            }
        }
    }

    if (pVariable->successfulChange() && lpModel->needChain())
    {
        // The chain's first and last elements only enclose the ministeps, so the newest is the one
        // before pLast, and reaching pFirst means there is none to mark. An actor rate of 0.5 in a
        // total of 4 stores log 0.125, about -2.08, and a reciprocal rate of 0.25.
        MiniStep* pLastStep = lpChain->pLast()->pPrevious();
        if (pLastStep && pLastStep != lpChain->pFirst())
        {
            pLastStep->logOptionSetProbability(std::log(actorRate / totalRate));
            pLastStep->reciprocalRate(1 / totalRate);
        }
    }

    if (lpModel->needScores())
    {
        accumulateRateScores(ltau, pVariable, actor);
    }
}

// The coefficients belong to one interval length, so they are set from ltau just before the
// variables move over the same ltau. Callers must have settled ltau by then.
void EpochSimulation::moveContinuousVariables()
{
    if (lpSdeSimulation)
    {
        lpSdeSimulation->setBergstromCoefficients(ltau);
        updateContinuousVariablesAndScores();
    }
}

void EpochSimulation::updateContinuousVariablesAndScores()
{
    // Tested before the loop, so no variable has moved when the exception is thrown.
    if (lcontinuousVariables.size() > 1)
    {
        throw RError("EpochSimulation: Not more than one continuous variable.");
    }
    for (ContinuousVariable* pVariable : lcontinuousVariables)
    {
        pVariable->update(ltau);
    }
}

void EpochSimulation::runEpoch(int period)
{
    initialize(period);

    const bool conditional = lpModel->conditional();
    // The loop below dereferences the target, which exists only if createVariables matched its
    // name.
    if (conditional && !lpTargetVariable)
    {
        throw RError("EpochSimulation: the conditional variable '" +
            lpModel->conditionalDependentVariable() +
            "' is no network or behavior variable of the group.");
    }

    int steps = 0;
    for (;;)
    {
        pollInterrupt();
        runStep();
        // Tested after the step, so even a target of 0 takes one step. In an unconditional run the
        // time is set to exactly 1 at the end, so the comparison does not depend on rounding.
        const bool ended = conditional ?
            lpTargetVariable->simulatedDistance() >= ltargetChange : ltime >= 1;
        if (ended)
        {
            break;
        }
        // The end is tested first, so a period that ends on the very last step allowed is still
        // accepted.
        if (steps == MAX_STEPS + 1)
        {
            char message[100];
            std::snprintf(message, sizeof(message), "%s %s",
                "Unlikely to terminate this epoch:", " more than 1000000 steps");
            throw RError(message);
        }
        steps++;
    }

    // Without events nobody joined or left during the period, and there is nothing to restore.
    if (!lpEvents->empty())
    {
        setLeaversBack();
    }

    if (lpModel->needChain())
    {
        // The last step may have changed the state after its rates were calculated, so they are
        // renewed before the final reciprocal rate is stored for calculateLikelihood.
        calculateRates();
        lpChain->finalReciprocalRate(1 / ltotalRate);
    }
}

// Likelihood.

double EpochSimulation::calculateLikelihood() const
{
    double sumChoice = 0;
    double sumOptionSet = 0;
    std::vector<int> counts(lvariables.size(), 0);
    for (MiniStep* pStep = lpChain->pFirst()->pNext(); pStep != lpChain->pLast();
         pStep = pStep->pNext())
    {
        sumChoice += pStep->logChoiceProbability();
        sumOptionSet += pStep->logOptionSetProbability();
        const int id = pStep->variableId();
        // The id indexes both lvariables and counts, so it is checked before either is touched.
        if (id < 0 || id >= static_cast<int>(lvariables.size()))
        {
            throw std::logic_error("EpochSimulation: a ministep of an unknown variable");
        }
        // Structural ministeps still add their log probabilities above, but do not count as events
        // in the simple rates formula.
        if (!lvariables[id]->structural(pStep))
        {
            counts[id]++;
        }
    }

    if (lsimpleRates)
    {
        // Each variable adds k log(rate) - log(k!) - n rate for its k counted ministeps and n
        // actors. With k = 3, n = 10 and a rate of 2 this is 2.08 - 1.79 - 20, about -19.71. The
        // option set sum is left out, because the rate terms take its place.
        double result = sumChoice;
        for (std::size_t v = 0; v < lvariables.size(); v++)
        {
            const double rate = lvariables[v]->basicRate();
            // Without ministeps the term k log rate is 0, also for a rate of 0.
            if (counts[v] > 0)
            {
                result += counts[v] * std::log(rate) - lnFactorial(counts[v]);
            }
            result -= lvariables[v]->n() * rate;
        }
        return result;
    }

    // Here the total waiting time is treated as normal with the chain's mean and variance, and its
    // density is taken at the period length 1. A negative variance is raised to 0 first, since its
    // square root would not be a number.
    const double mu = lpChain->mu();
    const double sigma = std::sqrt(std::max(lpChain->sigma2(), 0.0));
    return sumChoice + sumOptionSet + normalDensity(1, mu, sigma, 1) +
        std::log(lpChain->finalReciprocalRate());
}

// Adding logarithms avoids the factorial itself, which no longer fits a 32-bit int from 13 on. For
// k = 4 the sum is log 24, about 3.18.
double EpochSimulation::lnFactorial(int k) const
{
    double sum = 0;
    for (int i = 2; i <= k; i++)
    {
        sum += std::log(static_cast<double>(i));
    }
    return sum;
}

} // namespace korva
