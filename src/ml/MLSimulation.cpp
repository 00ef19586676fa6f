/*
 * Replays the chain's ministeps on the simulation's dependent variables, to put them in the state
 * at a given place in the chain and to store in the ministeps the rates and probabilities that the
 * model gives them there. Starting states come from the observation at the period, with missing
 * values replaced by those in the chain's initial state, so that state must be set up before any
 * replay when values are missing. Replays to one place are shortened by checkpoints, copies of the
 * state kept per ministep, which count only for one chain at one version. The epoch methods use
 * these parts in a fixed order: initialize, set up the initial state, update all probabilities,
 * then run the sampling steps. The rest makes ministeps from options, rejects chains with
 * impossible ministeps and records how the end state differs from the next observation.
 */
#include "ml/MLSimulation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/BehaviorLongitudinalData.h"
#include "data/Data.h"
#include "data/LongitudinalData.h"
#include "data/NetworkLongitudinalData.h"
#include "engine/BehaviorVariable.h"
#include "engine/DependentVariable.h"
#include "engine/NetworkVariable.h"
#include "engine/SimulationActorSet.h"
#include "ml/BehaviorChange.h"
#include "ml/Chain.h"
#include "ml/MiniStep.h"
#include "ml/NetworkChange.h"
#include "ml/Option.h"
#include "ml/StateCheckpoints.h"
#include "ml/StateDifferences.h"
#include "model/Model.h"
#include "model/State.h"
#include "network/Network.h"
#include "network/TieIterator.h"
#include "utils/Interrupt.h"
#include "utils/RError.h"
#include "utils/Utils.h"

namespace korva
{

// The checkpoints are built on the variables of the base class, which is constructed first. The
// null checkpoint chain matches no real chain, so the first synchronisation starts from an empty
// set.
MLSimulation::MLSimulation(Data* pData, Model* pModel) :
    EpochSimulation(pData, pModel),
    lproposalProbability(0),
    lmissingNetworkProbability(0),
    lmissingBehaviorProbability(0),
    lcurrentPermutationLength(0),
    lactualPermutationLength(0),
    lpCheckpoints(new StateCheckpoints(rVariables())),
    lpCheckpointChain(nullptr),
    lcheckpointVersion(0)
{
    std::fill(lprobabilityArray, lprobabilityArray + STEP_KINDS, 0.0);
    std::fill(laborts, laborts + OUTCOMES, 0);
}

// Guards a stretch of code that edits the chain while keeping the checkpoints that stay valid.
// Synchronising first ensures that the copies present belong to the chain as it is before the
// edits.
MLSimulation::ChainEdit::ChainEdit(MLSimulation& rSimulation) :
    rlSimulation(rSimulation),
    luncaught(std::uncaught_exceptions())
{
    rlSimulation.syncCheckpoints();
}

MLSimulation::ChainEdit::~ChainEdit()
{
    // A step that ends in an exception may leave the chain half changed.
    if (std::uncaught_exceptions() > luncaught)
    {
        rlSimulation.dropCheckpoints();
        return;
    }
    // Adopts the version the edits have led to, say 43 after two changes from 41, so that the next
    // synchronisation keeps the copies. Code under the guard must therefore drop the copies its
    // own edits made stale.
    rlSimulation.lcheckpointVersion = rlSimulation.pChain()->version();
}

int MLSimulation::checkpointCount() const
{
    return lpCheckpoints->count();
}

void MLSimulation::syncCheckpoints()
{
    // Both tests are needed: versions are counted per chain, so two chains may show the same
    // number.
    if (pChain() != lpCheckpointChain || pChain()->version() != lcheckpointVersion)
    {
        dropCheckpoints();
    }
}

void MLSimulation::dropCheckpoints()
{
    // Recording the chain and version along with the clearing makes the empty set current, and
    // copies taken from now on are valid until the chain changes.
    lpCheckpoints->clear();
    lpCheckpointChain = pChain();
    lcheckpointVersion = pChain()->version();
}

// Drops only the copies kept under the ministeps of the stretch; those of other ministeps stay
// usable.
void MLSimulation::dropCheckpoints(const std::vector<StretchStep>& rStretch)
{
    for (const StretchStep& rEntry : rStretch)
    {
        lpCheckpoints->drop(rEntry.pStep);
    }
}

MLSimulation::~MLSimulation()
{
    deleteMissingOptions();
}

int MLSimulation::aborts(int index) const
{
    if (index < 0 || index >= OUTCOMES)
    {
        throw std::out_of_range("MLSimulation::aborts: index out of range");
    }
    return laborts[index];
}

void MLSimulation::incrementAborts(int index)
{
    if (index < 0 || index >= OUTCOMES)
    {
        throw std::out_of_range("MLSimulation::incrementAborts: index out of range");
    }
    laborts[index]++;
}

void MLSimulation::deleteMissingOptions()
{
    for (const Option* pOption : lmissingOptions)
    {
        delete pOption;
    }
    // Emptying the list matters because both initialize and the destructor come here, and the
    // options must not be deleted twice.
    lmissingOptions.clear();
}

// A ministep's variable id is used as the index into the simulation's variables. Both the id and
// the ego are checked here, so callers may use the ego as an actor index of the returned variable.
DependentVariable* MLSimulation::variable(const MiniStep* pStep) const
{
    const int id = pStep->variableId();
    const std::vector<DependentVariable*>& rVariables = this->rVariables();
    if (id < 0 || id >= static_cast<int>(rVariables.size()))
    {
        throw std::logic_error("MLSimulation: a ministep of an unknown variable");
    }
    DependentVariable* pVariable = rVariables[id];
    if (pStep->ego() < 0 || pStep->ego() >= pVariable->n())
    {
        throw std::out_of_range("MLSimulation: a ministep of an actor outside " +
            pVariable->name());
    }
    return pVariable;
}

// Changes the state only; no rates or probabilities are calculated, which keeps plain replays
// cheaper than evaluate.
void MLSimulation::apply(MiniStep* pStep)
{
    pStep->makeChange(variable(pStep));
}

// State, probabilities and likelihood.

void MLSimulation::initialize(int period)
{
    EpochSimulation::initialize(period);
    // The states of another period, or of imputed values now replaced.
    dropCheckpoints();

    deleteMissingOptions();
    // Lists one option for each tie or behaviour value missing at the start of the period. Whether
    // this list is empty later decides if the initial state needs its own copies and if
    // resetVariables has to read it.
    for (LongitudinalData* pVariableData : pData()->rDependentVariableData())
    {
        if (const NetworkLongitudinalData* pNetworkData =
                dynamic_cast<const NetworkLongitudinalData*>(pVariableData))
        {
            for (TieIterator iter = pNetworkData->pMissingTieNetwork(period)->ties();
                 iter.valid(); iter.next())
            {
                lmissingOptions.push_back(
                    new Option(pNetworkData->id(), iter.ego(), iter.alter()));
            }
        }
        else if (const BehaviorLongitudinalData* pBehaviorData =
                     dynamic_cast<const BehaviorLongitudinalData*>(pVariableData))
        {
            for (int i = 0; i < pBehaviorData->n(); i++)
            {
                if (pBehaviorData->missing(period, i))
                {
                    // Behaviour options have no alter and carry 0 in its place.
                    lmissingOptions.push_back(new Option(pBehaviorData->id(), i, 0));
                }
            }
        }
    }
}

// Puts the variables in the state before the first real ministep: the observation at the period,
// overlaid with the initial state's values where the observation is missing.
void MLSimulation::resetVariables()
{
    for (DependentVariable* pVariable : rVariables())
    {
        pVariable->initialize(period());
    }
    // Without missing values the observation is the complete start state, so the chain need not
    // have an initial state.
    if (lmissingOptions.empty())
    {
        return;
    }

    const State* pInitialState = pChain()->pInitialState();
    if (!pInitialState)
    {
        throw std::logic_error("MLSimulation: imputed start values without an initial state");
    }
    for (DependentVariable* pVariable : rVariables())
    {
        if (NetworkVariable* pNetworkVariable = dynamic_cast<NetworkVariable*>(pVariable))
        {
            const Network* pInitial = pInitialState->pNetwork(pVariable->name());
            if (!pInitial)
            {
                throw std::logic_error("MLSimulation: no network " + pVariable->name() +
                    " in the initial state");
            }
            Network* pNetwork = pNetworkVariable->pNetwork();
            for (TieIterator iter =
                     pNetworkVariable->pNetworkData()->pMissingTieNetwork(period())->ties();
                 iter.valid(); iter.next())
            {
                // Visits all missing ties, including those imputed as 0, so that the result does
                // not depend on what initialize put there.
                pNetwork->setTieValue(iter.ego(), iter.alter(),
                    pInitial->tieValue(iter.ego(), iter.alter()));
            }
        }
        else if (BehaviorVariable* pBehaviorVariable = dynamic_cast<BehaviorVariable*>(pVariable))
        {
            const int* initial = pInitialState->behaviorValues(pVariable->name());
            if (!initial)
            {
                throw std::logic_error("MLSimulation: no values of " + pVariable->name() +
                    " in the initial state");
            }
            const BehaviorLongitudinalData* pBehaviorData = pBehaviorVariable->pBehaviorData();
            for (int i = 0; i < pBehaviorVariable->n(); i++)
            {
                if (pBehaviorData->missing(period(), i))
                {
                    pBehaviorVariable->value(i, initial[i]);
                }
            }
        }
    }
}

void MLSimulation::setStateBefore(MiniStep* pStep)
{
    // From the nearest earlier copy of the state, or from the start; on the
    // way, copies are left behind at the spacing that keeps replays short.
    syncCheckpoints();
    MiniStep* pFirst = pChain()->pFirst();
    MiniStep* pFrom = pStep;
    // A copy kept under a ministep is the state just before that ministep, so one under pStep
    // itself needs no replay at all. Running out of predecessors without meeting this chain's
    // first sentinel shows that pStep is not in the chain.
    while (pFrom != pFirst && !lpCheckpoints->has(pFrom))
    {
        pFrom = pFrom->pPrevious();
        if (!pFrom)
        {
            throw std::logic_error("MLSimulation::setStateBefore: a ministep of another chain");
        }
    }
    if (pFrom == pFirst)
    {
        resetVariables();
        pFrom = pFirst->pNext();
    }
    else
    {
        lpCheckpoints->restore(pFrom);
    }
    const int spacing = lpCheckpoints->spacing(pChain()->ministepCount());
    int replayed = 0;
    // pStep may be the last sentinel but not the first, which a forward walk never reaches. With
    // spacing 3, no copies and pStep the eighth real ministep, copies are taken before the fourth
    // and the seventh, each after three applied ministeps. An existing copy restarts the count, so
    // new ones are not crowded next to it.
    for (MiniStep* pCurrent = pFrom; pCurrent != pStep; pCurrent = pCurrent->pNext())
    {
        if (lpCheckpoints->has(pCurrent))
        {
            replayed = 0;
        }
        else if (replayed >= spacing)
        {
            lpCheckpoints->take(pCurrent);
            replayed = 0;
        }
        apply(pCurrent);
        replayed++;
    }
}

void MLSimulation::gotoLastState()
{
    setStateBefore(pChain()->pLast());
}

// Applies the ministeps from pFirst up to but not including pLast; nothing happens when they are
// equal. The end test comes before the data test, so the last sentinel, which has no data, is a
// valid pLast.
void MLSimulation::executeMiniSteps(MiniStep* pFirst, MiniStep* pLast)
{
    for (MiniStep* pStep = pFirst; pStep != pLast; pStep = pStep->pNext())
    {
        if (!pStep || !pStep->pData())
        {
            // Past the end of the chain: the last ministep is not after the first.
            throw std::logic_error("MLSimulation::executeMiniSteps: last ministep not after first");
        }
        apply(pStep);
    }
}

// The caller owns the result, which is in no chain yet. The difference is used only for behaviour
// variables and the diagonal flag only for network variables.
MiniStep* MLSimulation::createMiniStep(const Option* pOption, int difference,
    bool diagonal) const
{
    const int id = pOption->variable();
    const std::vector<DependentVariable*>& rVariables = this->rVariables();
    if (id < 0 || id >= static_cast<int>(rVariables.size()))
    {
        throw std::logic_error("MLSimulation::createMiniStep: an option of an unknown variable");
    }
    DependentVariable* pVariable = rVariables[id];
    if (NetworkVariable* pNetworkVariable = dynamic_cast<NetworkVariable*>(pVariable))
    {
        return new NetworkChange(pNetworkVariable->pNetworkData(), pOption->ego(),
            pOption->alter(), diagonal);
    }
    return new BehaviorChange(static_cast<BehaviorVariable*>(pVariable)->pBehaviorData(),
        pOption->ego(), difference);
}

// Evaluates the ministep in the current state, so the variables must stand just before it. The
// option set probability is the ego's rate over the total rate: a rate of 2 in a total of 8 gives
// a reciprocal rate of 0.125 and log(0.25). A zero probability yields minus infinity, which
// refuseImpossibleMiniSteps looks for.
MLSimulation::Evaluation MLSimulation::valuesOf(MiniStep* pStep)
{
    DependentVariable* pVariable = variable(pStep);
    calculateRates();
    Evaluation values;
    values.reciprocalRate = 1 / grandTotalRate();
    values.logOptionSetProbability =
        std::log(pVariable->rate(pStep->ego()) * values.reciprocalRate);
    values.logChoiceProbability = std::log(pVariable->probability(pStep));
    return values;
}

MLSimulation::Evaluation MLSimulation::evaluate(MiniStep* pStep)
{
    // The values must be taken before the change, because they depend on the state in which the
    // ministep is chosen.
    const Evaluation values = valuesOf(pStep);
    pStep->makeChange(variable(pStep));
    return values;
}

void MLSimulation::assign(MiniStep* pStep, const Evaluation& rValues)
{
    // For a ministep in a chain this also has the chain adjust its sums of reciprocal rates.
    pStep->reciprocalRate(rValues.reciprocalRate);
    pStep->logOptionSetProbability(rValues.logOptionSetProbability);
    pStep->logChoiceProbability(rValues.logChoiceProbability);
}

// Recalculates the ministeps from pFirst to pLast, both included. Those before pFirst are replayed
// with their stored values untouched. The replay starts from the reset variables and uses no
// checkpoints.
void MLSimulation::updateProbabilities(Chain* pChain, MiniStep* pFirst, MiniStep* pLast)
{
    resetVariables();
    executeMiniSteps(pChain->pFirst()->pNext(), pFirst);

    const std::vector<DependentVariable*>& rVariables = this->rVariables();
    std::vector<int> counts(rVariables.size(), 0);
    // An empty chain has nothing to visit; its rate scores count no ministep.
    if (pFirst != pChain->pLast())
    {
        MiniStep* pEnd = pLast->pNext();
        for (MiniStep* pStep = pFirst; pStep != pEnd; pStep = pStep->pNext())
        {
            if (!pStep || !pStep->pData())
            {
                throw std::logic_error(
                    "MLSimulation::updateProbabilities: last ministep not after first");
            }
            const DependentVariable* pVariable = variable(pStep);
            // Structural ministeps get probabilities like the others but are left out of the
            // counts behind the rate scores.
            if (!pVariable->structural(pStep))
            {
                counts[pStep->variableId()]++;
            }
            // Evaluating also applies the ministep, so each one is seen in the state left by its
            // predecessor.
            assign(pStep, evaluate(pStep));
        }
    }

    const bool derivatives = pModel()->needDerivatives();
    for (std::size_t i = 0; i < rVariables.size(); i++)
    {
        rVariables[i]->calculateMaximumLikelihoodRateScores(counts[i]);
        if (derivatives)
        {
            rVariables[i]->calculateMaximumLikelihoodRateDerivatives(counts[i]);
        }
    }

    // The rates used so far belong to the state before the last ministep. They are calculated
    // again for the state after it, which in a pass over the whole chain is the end state.
    calculateRates();
    pChain->finalReciprocalRate(1 / grandTotalRate());
}

void MLSimulation::updateProbabilities()
{
    Chain* pChain = this->pChain();
    updateProbabilities(pChain, pChain->pFirst()->pNext(), pChain->pLast()->pPrevious());
}

// The order matters: initialize finds the missing options, which decide whether the initial state
// gets its own copies, and the probabilities need both that state and the finished chain.
void MLSimulation::connect(int period)
{
    initialize(period);
    pChain()->setupInitialState(!lmissingOptions.empty());
    pChain()->connect(period, this);
    updateProbabilities();
}

void MLSimulation::refuseImpossibleMiniSteps() const
{
    // The sampler would start from a chain without a likelihood, from which
    // every proposal has an infinite ratio. Usually every chain holds the
    // change (one of an actor who joins during the period, say), so that no
    // chain has a likelihood.
    const Chain* pChain = this->pChain();
    for (MiniStep* pStep = pChain->pFirst()->pNext(); pStep != pChain->pLast();
         pStep = pStep->pNext())
    {
        const double logProbability =
            pStep->logOptionSetProbability() + pStep->logChoiceProbability();
        // Needs up-to-date probabilities in the ministeps. The test rejects not-a-number as well
        // as infinities, and the first such ministep in chain order is the one reported.
        if (std::isfinite(logProbability))
        {
            continue;
        }
        const DependentVariable* pVariable = variable(pStep);
        const int ego = pStep->ego();
        std::string step = "the ministep of '" + pVariable->name() + "' ";
        std::string reason = "the model gives it probability " +
            numberText(std::exp(logProbability));
        if (pStep->networkMiniStep())
        {
            const NetworkVariable* pNetwork = static_cast<const NetworkVariable*>(pVariable);
            const int alter = static_cast<const NetworkChange*>(pStep)->alter();
            // Actors are counted from 0 in the code and from 1 in messages, so ego 0 appears as
            // actor 1.
            step += "from actor " + std::to_string(ego + 1) + " to actor " +
                std::to_string(alter + 1);
            if (!pNetwork->pReceivers()->active(alter))
            {
                reason = "actor " + std::to_string(alter + 1) +
                    " is not active at the start of the period";
            }
        }
        else
        {
            step += "of actor " + std::to_string(ego + 1);
        }
        // Tested last, so an inactive ego replaces the reason found for an inactive alter.
        if (!pVariable->pActorSet()->active(ego))
        {
            reason = "actor " + std::to_string(ego + 1) +
                " is not active at the start of the period";
        }
        throw RError("the chain that connects the observations holds " + step + ", and " +
            reason);
    }
}

void MLSimulation::prepareEpoch(int period)
{
    initialize(period);
    pChain()->setupInitialState(!lmissingOptions.empty());
    // Setting up has just replaced the initial state by the observation, so the stored differences
    // are applied afterwards to bring back the imputed start values.
    pChain()->recreateInitialState();
    setUpProbabilityArray();
}

void MLSimulation::runEpoch(int period)
{
    prepareEpoch(period);
    // The sampling steps start from a chain whose probabilities fit the current model parameters
    // and the restored initial state.
    updateProbabilities();
    for (int i = 0; i < pModel()->numberMLSteps(); i++)
    {
        // Between steps the chain is whole.
        pollInterrupt();
        MLStep();
    }
}

// Compares the variables as they stand with the observation at the end of the period, so they must
// already be in the chain's end state, as after gotoLastState.
void MLSimulation::createEndStateDifferences()
{
    Chain* pChain = this->pChain();
    pChain->clearEndStateDifferences();
    const int observation = period() + 1;
    // The new ministeps are held here until all variables are done. If one fails, they are deleted
    // and the chain is left with an empty list rather than part of one.
    std::vector<MiniStep*> steps;
    try
    {
        for (LongitudinalData* pVariableData : pData()->rDependentVariableData())
        {
            DependentVariable* pVariable = this->pVariable(pVariableData->name());
            if (NetworkLongitudinalData* pNetworkData =
                    dynamic_cast<NetworkLongitudinalData*>(pVariableData))
            {
                const NetworkVariable* pNetworkVariable =
                    dynamic_cast<const NetworkVariable*>(pVariable);
                if (!pNetworkVariable)
                {
                    throw std::logic_error("MLSimulation: no network variable " +
                        pNetworkData->name());
                }
                appendNetworkDifferences(pNetworkData, *pNetworkData->pNetwork(observation),
                    *pNetworkVariable->pNetwork(), observation, steps);
            }
            else if (BehaviorLongitudinalData* pBehaviorData =
                         dynamic_cast<BehaviorLongitudinalData*>(pVariableData))
            {
                const BehaviorVariable* pBehaviorVariable =
                    dynamic_cast<const BehaviorVariable*>(pVariable);
                if (!pBehaviorVariable)
                {
                    throw std::logic_error("MLSimulation: no behavior variable " +
                        pBehaviorData->name());
                }
                appendBehaviorDifferences(pBehaviorData, pBehaviorData->values(observation),
                    pBehaviorVariable->values(), observation, steps);
            }
        }
    }
    catch (...)
    {
        for (MiniStep* pStep : steps)
        {
            delete pStep;
        }
        throw;
    }
    for (MiniStep* pStep : steps)
    {
        // From here on the chain owns the ministep.
        pChain->addEndStateDifference(pStep);
    }
}

void MLSimulation::initializeInitialState(int)
{
    // The period argument is not needed, since the chain uses its own period.
    pChain()->setupInitialState(!lmissingOptions.empty());
}

} // namespace korva
