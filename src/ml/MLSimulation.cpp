#include "ml/MLSimulation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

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
#include "utils/Random.h"
#include "utils/Utils.h"

#include <R_ext/Arith.h>

namespace korva
{

namespace
{

// Insertions that fail this often in all end each part of the burn-in.
const int PREBURNIN_FAILURES = 50;
// Each part of the burn-in tries at most this many insertions, plus this
// many per ministep of the chain and per unit of the period's total rate.
const double PREBURNIN_SLACK = 1000;
const double PREBURNIN_GROWTH = 10;
// The largest total rate of a period whose chain a burn-in builds: above
// any study fitted by likelihood (it is 10,000 actors at rate 100), and a
// chain of that many ministeps still fits in memory.
const double MAXIMUM_TOTAL_RATE = 1e6;

// Whether the network has the tie; false for actors outside it.
bool hasTie(const Network* pNetwork, int ego, int alter)
{
    return ego >= 0 && ego < pNetwork->n() && alter >= 0 && alter < pNetwork->m() &&
        pNetwork->tieValue(ego, alter) != 0;
}

// The alter of a network ministep; 0 for a behaviour ministep.
int alterOf(const MiniStep* pStep)
{
    return pStep->networkMiniStep() ? static_cast<const NetworkChange*>(pStep)->alter() : 0;
}

// min(1, ratio); a ratio that is not a number is never accepted.
double acceptance(double ratio)
{
    return std::isnan(ratio) ? 0 : std::min(1.0, ratio);
}

} // namespace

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
    rlSimulation.lcheckpointVersion = rlSimulation.pChain()->version();
}

int MLSimulation::checkpointCount() const
{
    return lpCheckpoints->count();
}

void MLSimulation::syncCheckpoints()
{
    if (pChain() != lpCheckpointChain || pChain()->version() != lcheckpointVersion)
    {
        dropCheckpoints();
    }
}

void MLSimulation::dropCheckpoints()
{
    lpCheckpoints->clear();
    lpCheckpointChain = pChain();
    lcheckpointVersion = pChain()->version();
}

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
    lmissingOptions.clear();
}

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
                    lmissingOptions.push_back(new Option(pBehaviorData->id(), i, 0));
                }
            }
        }
    }
}

void MLSimulation::resetVariables()
{
    for (DependentVariable* pVariable : rVariables())
    {
        pVariable->initialize(period());
    }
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
    const Evaluation values = valuesOf(pStep);
    pStep->makeChange(variable(pStep));
    return values;
}

void MLSimulation::assign(MiniStep* pStep, const Evaluation& rValues)
{
    pStep->reciprocalRate(rValues.reciprocalRate);
    pStep->logOptionSetProbability(rValues.logOptionSetProbability);
    pStep->logChoiceProbability(rValues.logChoiceProbability);
}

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
            if (!pVariable->structural(pStep))
            {
                counts[pStep->variableId()]++;
            }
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

    calculateRates();
    pChain->finalReciprocalRate(1 / grandTotalRate());
}

void MLSimulation::updateProbabilities()
{
    Chain* pChain = this->pChain();
    updateProbabilities(pChain, pChain->pFirst()->pNext(), pChain->pLast()->pPrevious());
}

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
        if (!pVariable->pActorSet()->active(ego))
        {
            reason = "actor " + std::to_string(ego + 1) +
                " is not active at the start of the period";
        }
        throw RError("the chain that connects the observations holds " + step + ", and " +
            reason);
    }
}

void MLSimulation::runEpoch(int period)
{
    initialize(period);
    pChain()->setupInitialState(!lmissingOptions.empty());
    pChain()->recreateInitialState();
    setUpProbabilityArray();
    updateProbabilities();
    for (int i = 0; i < pModel()->numberMLSteps(); i++)
    {
        // Between steps the chain is whole.
        pollInterrupt();
        MLStep();
    }
}

void MLSimulation::createEndStateDifferences()
{
    Chain* pChain = this->pChain();
    pChain->clearEndStateDifferences();
    const int observation = period() + 1;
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
        pChain->addEndStateDifference(pStep);
    }
}

void MLSimulation::initializeInitialState(int)
{
    pChain()->setupInitialState(!lmissingOptions.empty());
}

// The sampler.

void MLSimulation::setUpProbabilityArray()
{
    const Model* pModel = this->pModel();
    lprobabilityArray[INSERT_DIAGONAL] = pModel->insertDiagonalProbability();
    lprobabilityArray[CANCEL_DIAGONAL] = pModel->cancelDiagonalProbability();
    lprobabilityArray[PERMUTE] = pModel->permuteProbability();
    lprobabilityArray[INSERT_PERMUTE] = pModel->insertPermuteProbability();
    lprobabilityArray[DELETE_PERMUTE] = pModel->deletePermuteProbability();
    lprobabilityArray[INSERT_MISSING] = pModel->insertRandomMissingProbability();
    lprobabilityArray[DELETE_MISSING] = pModel->deleteRandomMissingProbability();
    double rest = 1;
    for (int kind = 0; kind < MOVE; kind++)
    {
        rest -= lprobabilityArray[kind];
    }
    lprobabilityArray[MOVE] = rest;
    std::fill(laborts, laborts + OUTCOMES, 0);
}

void MLSimulation::MLStep()
{
    const int kind = nextIntWithProbabilities(STEP_KINDS, lprobabilityArray);
    // Each step starts without a proposal probability, also when it is
    // called on its own.
    lproposalProbability = R_NaN;
    const int length = static_cast<int>(lcurrentPermutationLength);
    switch (kind)
    {
    case INSERT_DIAGONAL:
        insertDiagonalMiniStep();
        break;
    case CANCEL_DIAGONAL:
        cancelDiagonalMiniStep();
        break;
    case PERMUTE:
        updateCurrentPermutationLength(permute(length));
        break;
    case INSERT_PERMUTE:
        updateCurrentPermutationLength(insertPermute(length));
        break;
    case DELETE_PERMUTE:
        updateCurrentPermutationLength(deletePermute(length));
        break;
    case INSERT_MISSING:
        insertMissing();
        break;
    case DELETE_MISSING:
        deleteMissing();
        break;
    default:
        move();
        break;
    }
}

// Accepts with probability min(1, ratio), the ratio of the proposal, and
// counts the outcome.
bool MLSimulation::decide(double ratio, const MiniStep& rStep, int stepType, bool missing)
{
    lproposalProbability = acceptance(ratio);
    const bool accepted = nextDouble() < lproposalProbability;
    recordOutcome(rStep, accepted, stepType, missing);
    return accepted;
}

void MLSimulation::recordOutcome(const MiniStep& rStep, bool accepted, int stepType,
    bool missing)
{
    const int index = stepType + 4 * (missing ? 1 : 0);
    DependentVariable* pVariable = stepType == PERMUTE ? rVariables()[0] : variable(&rStep);
    if (accepted)
    {
        pVariable->incrementAcceptances(index);
    }
    else if (!std::isnan(lproposalProbability))
    {
        pVariable->incrementRejections(index);
    }
    else
    {
        incrementAborts(index);
    }
}

void MLSimulation::updateCurrentPermutationLength(bool accepted)
{
    if (lactualPermutationLength != static_cast<int>(lcurrentPermutationLength))
    {
        return;
    }
    const Model* pModel = this->pModel();
    lcurrentPermutationLength = accepted ?
        std::min(pModel->maximumPermutationLength(), lcurrentPermutationLength + 0.5) :
        std::max(pModel->minimumPermutationLength(), lcurrentPermutationLength - 0.5);
}

void MLSimulation::preburnin()
{
    // A chain holds about as many ministeps as the period's total rate. Rates
    // that expect more ministeps than a chain can hold are refused; so is a
    // burn-in that inserts many times that many and still has its insertions
    // accepted: probabilities under which (nearly) every insertion is accepted
    // would make it go on without end.
    Chain* pChain = this->pChain();
    setStateBefore(pChain->pFirst()->pNext());
    calculateRates();
    const double total = grandTotalRate();
    if (!(total <= MAXIMUM_TOTAL_RATE))
    {
        std::string rates;
        for (const DependentVariable* pVariable : rVariables())
        {
            rates += (rates.empty() ? "" : ", ") + pVariable->name() + " " +
                numberText(pVariable->basicRate());
        }
        throw RError("the rates give a total rate of " + numberText(total) +
            " at the start of the period (basic rates: " + rates +
            "): a chain would hold about that many ministeps, more than the " +
            numberText(MAXIMUM_TOTAL_RATE) + " a burn-in may make");
    }
    const double limit =
        PREBURNIN_SLACK + PREBURNIN_GROWTH * (total + pChain->ministepCount());
    const Model* pModel = this->pModel();
    auto insertUntilFailures = [&](auto insert, const char* what, const char* insertName,
                                   double insertProbability, const char* deleteName,
                                   double deleteProbability)
    {
        int attempts = 0;
        for (int failures = 0; failures < PREBURNIN_FAILURES; attempts++)
        {
            if (attempts >= limit)
            {
                throw RError("the burn-in tried " + std::to_string(attempts) +
                    " insertions of " + what + " and they are still accepted: the " +
                    insertName + " probability " + numberText(insertProbability) +
                    " is too small against the " + deleteName + " probability " +
                    numberText(deleteProbability) + " at a total rate of " +
                    numberText(total));
            }
            pollInterrupt();
            if (!insert())
            {
                failures++;
            }
        }
    };
    // An insertion the sampler never proposes would meet a zero probability
    // in its ratio's denominator and be accepted every time.
    if (pModel->insertDiagonalProbability() > 0)
    {
        insertUntilFailures([this] { return insertDiagonalMiniStep(); }, "diagonal ministeps",
            "insertDiagonal", pModel->insertDiagonalProbability(), "cancelDiagonal",
            pModel->cancelDiagonalProbability());
    }
    if (pModel->insertPermuteProbability() > 0)
    {
        insertUntilFailures([this] { return insertPermute(1); }, "cancelling pairs",
            "insertPermute", pModel->insertPermuteProbability(), "deletePermute",
            pModel->deletePermuteProbability());
    }
}

double MLSimulation::durationFactor(double mu, double sigma2) const
{
    const double currentMu = pChain()->mu();
    const double currentSigma2 = pChain()->sigma2();
    // The normal density of a duration without any variance is 0 at 1: a
    // chain that has none is impossible, one that reaches it infinitely
    // more likely.
    if (!(sigma2 > 0))
    {
        return currentSigma2 > 0 ? 0 : 1;
    }
    if (!(currentSigma2 > 0))
    {
        return R_PosInf;
    }
    return std::sqrt(currentSigma2 / sigma2) *
        std::exp((1 - currentMu) * (1 - currentMu) / (2 * currentSigma2) -
            (1 - mu) * (1 - mu) / (2 * sigma2));
}

bool MLSimulation::insertDiagonalMiniStep()
{
    ChainEdit edit(*this);
    lproposalProbability = R_NaN;
    Chain* pChain = this->pChain();
    MiniStep* pBefore = pChain->randomMiniStep();
    setStateBefore(pBefore);
    calculateRates();
    // Without any rate nobody can act: there is nothing to insert.
    if (!(grandTotalRate() > 0))
    {
        return false;
    }
    DependentVariable* pVariable = chooseVariable();
    const int ego = chooseActor(pVariable);
    if (!pVariable->pActorSet()->active(ego))
    {
        return false;
    }

    MiniStep* pStep;
    if (BehaviorVariable* pBehaviorVariable = dynamic_cast<BehaviorVariable*>(pVariable))
    {
        if (pBehaviorVariable->structural(ego))
        {
            return false;
        }
        pStep = new BehaviorChange(pBehaviorVariable->pBehaviorData(), ego, 0);
    }
    else
    {
        NetworkVariable* pNetworkVariable = static_cast<NetworkVariable*>(pVariable);
        pStep = new NetworkChange(pNetworkVariable->pNetworkData(), ego,
            pNetworkVariable->oneModeNetwork() ? ego : pNetworkVariable->m(), true);
    }
    std::unique_ptr<MiniStep> pOwned(pStep);

    const double r = 1 / grandTotalRate();
    pStep->reciprocalRate(r);
    pStep->logOptionSetProbability(std::log(pVariable->rate(ego) * r));
    const double c = pVariable->probability(pStep);
    pStep->logChoiceProbability(std::log(c));

    const int N = pChain->ministepCount();
    const double d = simpleRates() ? 1 / (N * r) :
        durationFactor(pChain->mu() + r, pChain->sigma2() + r * r);
    const Model* pModel = this->pModel();
    const double ratio = d * c * N * pModel->cancelDiagonalProbability() /
        ((pChain->diagonalMinistepCount() + 1) * pModel->insertDiagonalProbability());

    // The ratio is computed: a refusal is a rejection, not an abort.
    const bool accepted = decide(ratio, *pStep, INSERT_DIAGONAL, false);
    if (accepted)
    {
        pChain->insertBefore(pOwned.release(), pBefore);
    }
    return accepted;
}

bool MLSimulation::cancelDiagonalMiniStep()
{
    ChainEdit edit(*this);
    lproposalProbability = R_NaN;
    Chain* pChain = this->pChain();
    const int diagonals = pChain->diagonalMinistepCount();
    if (diagonals == 0)
    {
        return false;
    }
    MiniStep* pStep = pChain->randomDiagonalMiniStep();
    const double a = pStep->reciprocalRate();
    const int N = pChain->ministepCount();
    const double b = simpleRates() ? (N - 1) * a :
        durationFactor(pChain->mu() - a, pChain->sigma2() - a * a);
    const Model* pModel = this->pModel();
    const double ratio = b * std::exp(-pStep->logChoiceProbability()) * diagonals *
        pModel->insertDiagonalProbability() / ((N - 1) * pModel->cancelDiagonalProbability());

    const bool accepted = decide(ratio, *pStep, CANCEL_DIAGONAL, false);
    if (accepted)
    {
        lpCheckpoints->drop(pStep);
        pChain->remove(pStep);
        delete pStep;
    }
    return accepted;
}

void MLSimulation::buildStretch(MiniStep* pFirst, MiniStep* pEnd, int length,
    std::vector<StretchStep>& rStretch)
{
    rStretch.clear();
    for (MiniStep* pStep = pFirst; pStep != pEnd; pStep = pStep->pNext())
    {
        rStretch.push_back(StretchStep{pStep, false, Evaluation()});
    }
    const int shuffled = std::max(0, std::min(length, static_cast<int>(rStretch.size())));
    std::vector<StretchStep> head(rStretch.begin(), rStretch.begin() + shuffled);
    permuteVector(head);
    std::copy(head.begin(), head.end(), rStretch.begin());
    lactualPermutationLength = shuffled;
}

MLSimulation::Proposal::Proposal(const Chain& rChain, bool simpleRates) :
    simple(simpleRates),
    oldSum(0),
    newSum(0),
    mu(rChain.mu()),
    sigma2(rChain.sigma2())
{
}

void MLSimulation::takeOutStretch(std::vector<StretchStep>& rStretch)
{
    Chain* pChain = this->pChain();
    for (StretchStep& rEntry : rStretch)
    {
        pChain->remove(rEntry.pStep);
        if (rEntry.evaluated)
        {
            assign(rEntry.pStep, rEntry.values);
        }
    }
}

void MLSimulation::putBackStretch(std::vector<StretchStep>& rStretch, MiniStep* pBefore)
{
    for (StretchStep& rEntry : rStretch)
    {
        pChain()->insertBefore(rEntry.pStep, pBefore);
    }
}

void MLSimulation::reinsertStretch(std::vector<StretchStep>& rStretch, MiniStep* pBefore)
{
    takeOutStretch(rStretch);
    putBackStretch(rStretch, pBefore);
}

bool MLSimulation::evaluateStretch(std::vector<StretchStep>& rStretch, bool local,
    MiniStep* pChanged, MiniStep* pToOld, MiniStep* pToNew, Proposal& rProposal)
{
    const DependentVariable* pChangedVariable = pChanged ? variable(pChanged) : nullptr;
    const NetworkVariable* pNetworkVariable =
        dynamic_cast<const NetworkVariable*>(pChangedVariable);
    const int ego = pChanged ? pChanged->ego() : 0;
    const int alter = pChanged ? alterOf(pChanged) : 0;
    bool inOldState = false;
    const int n = static_cast<int>(rStretch.size());
    for (int j = 0; j < n; j++)
    {
        StretchStep& rEntry = rStretch[j];
        MiniStep* pStep = rEntry.pStep;
        if (!variable(pStep)->validMiniStep(pStep, true))
        {
            return false;
        }
        // Behind the shuffled part, local updates replay the chain as it
        // was and evaluate only the ministeps that the change may concern,
        // in the state of the proposed chain.
        const bool tail = local && j >= lactualPermutationLength;
        if (tail)
        {
            if (!inOldState)
            {
                apply(pToOld);
                inOldState = true;
            }
            if (!neighbourhoodChange(pChanged, pStep, pChangedVariable, pNetworkVariable, ego,
                    alter))
            {
                apply(pStep);
                continue;
            }
            apply(pToNew);
        }
        rProposal.oldSum += pStep->logOptionSetProbability() + pStep->logChoiceProbability();
        const double r = pStep->reciprocalRate();
        rEntry.values = evaluate(pStep);
        rEntry.evaluated = true;
        rProposal.add(rEntry.values);
        rProposal.removeRate(r);
        if (tail)
        {
            apply(pToOld);
        }
    }
    if (inOldState)
    {
        apply(pToNew);
    }
    return true;
}

bool MLSimulation::permute(int length)
{
    ChainEdit edit(*this);
    lproposalProbability = R_NaN;
    Chain* pChain = this->pChain();
    if (pChain->ministepCount() - 1 < 2)
    {
        return false;
    }
    MiniStep* pFirst;
    do
    {
        pFirst = pChain->randomMiniStep();
    }
    while (pFirst == pChain->pLast());
    if (length <= 0)
    {
        return false;
    }

    MiniStep* pEnd = pFirst;
    int size = 0;
    while (size < length && pEnd != pChain->pLast())
    {
        pEnd = pEnd->pNext();
        size++;
    }
    if (size < 2)
    {
        return false;
    }
    std::vector<StretchStep> stretch;
    buildStretch(pFirst, pEnd, length, stretch);

    setStateBefore(pFirst);
    Proposal proposal(*pChain, simpleRates());
    if (!evaluateStretch(stretch, false, nullptr, nullptr, nullptr, proposal))
    {
        recordOutcome(*stretch[0].pStep, false, PERMUTE, false);
        return false;
    }

    const double ratio = std::exp(proposal.newSum - proposal.oldSum) *
        (proposal.simple ? 1 : durationFactor(proposal.mu, proposal.sigma2));
    lproposalProbability = acceptance(ratio);
    const bool accepted = nextDouble() < lproposalProbability;
    if (accepted)
    {
        dropCheckpoints(stretch);
        reinsertStretch(stretch, pEnd);
    }
    recordOutcome(*stretch[0].pStep, accepted, PERMUTE, false);
    return accepted;
}

// Inserting and deleting cancelling pairs.

bool MLSimulation::insertPermute(int length)
{
    ChainEdit edit(*this);
    lproposalProbability = R_NaN;
    Chain* pChain = this->pChain();
    if (pChain->ministepCount() == 1)
    {
        return false;
    }
    const int N = pChain->ministepCount();
    MiniStep* pFirst;
    do
    {
        pFirst = pChain->randomMiniStep();
    }
    while (pFirst == pChain->pLast());
    setStateBefore(pFirst);
    calculateRates();
    if (!(grandTotalRate() > 0))
    {
        return false;
    }
    DependentVariable* pVariable = chooseVariable();
    const int ego = chooseActor(pVariable);
    const int period = this->period();
    if ((pVariable == variable(pFirst) && ego == pFirst->ego()) ||
        !pVariable->pActorSet()->active(ego) || pVariable->pData()->upOnly(period) ||
        pVariable->pData()->downOnly(period))
    {
        return false;
    }

    std::unique_ptr<MiniStep> pStep(pVariable->randomMiniStep(ego));
    if (pStep->diagonal() || !pVariable->validMiniStep(pStep.get(), true))
    {
        return false;
    }
    const double r = 1 / grandTotalRate();
    const double f = std::log(pVariable->rate(ego) * r);
    const double g = pStep->logChoiceProbability();
    pStep->reciprocalRate(r);
    pStep->logOptionSetProbability(f);

    MiniStep* pEnd;
    double l;
    bool single;
    if (pStep->missing(period))
    {
        if (!pStep->missingEnd(period))
        {
            return false;
        }
        single = true;
        pEnd = pChain->pLast();
        l = 1;
    }
    else
    {
        single = false;
        MiniStep* pNextSame = pChain->nextMiniStepForOption(*pStep->pOption(), pFirst);
        if (!pNextSame)
        {
            pNextSame = pChain->pLast();
        }
        if (pNextSame == pFirst)
        {
            return false;
        }
        l = pChain->intervalLength(pFirst, pNextSame) - 1;
        pEnd = pChain->randomMiniStep(pFirst->pNext(), pNextSame);
    }

    std::vector<StretchStep> stretch;
    buildStretch(pFirst, pEnd, length, stretch);
    Proposal proposal(*pChain, simpleRates());
    proposal.addRate(r);
    apply(pStep.get());
    proposal.newSum = f + g;

    const bool local = pModel()->localML();
    std::unique_ptr<MiniStep> pReverse(local ? pStep->createReverseMiniStep() : nullptr);
    if (!evaluateStretch(stretch, local, pStep.get(), pReverse.get(), pStep.get(), proposal))
    {
        return false;
    }

    const double pMissing = lmissingNetworkProbability + lmissingBehaviorProbability;
    std::unique_ptr<MiniStep> pPartner;
    double reverse;
    double duration;
    if (!single)
    {
        pPartner.reset(pStep->createReverseMiniStep());
        const Evaluation partnerValues = evaluate(pPartner.get());
        assign(pPartner.get(), partnerValues);
        proposal.add(partnerValues);
        // The number of pairs the reverse step would choose from. The two
        // ministeps stand in the chain without their reciprocal rates, so
        // that its sums come back unchanged.
        pStep->reciprocalRate(0);
        pPartner->reciprocalRate(0);
        pChain->insertBefore(pStep.get(), pFirst);
        pChain->insertBefore(pPartner.get(), pEnd);
        const int pairs = pChain->consecutiveCancelingPairCount();
        pChain->remove(pStep.get());
        pChain->remove(pPartner.get());
        pStep->reciprocalRate(r);
        pPartner->reciprocalRate(partnerValues.reciprocalRate);
        reverse = (1 - pMissing) / pairs;
        duration = proposal.simple ? 1 / (r * r * N * (N + 1.0)) :
                                     durationFactor(proposal.mu, proposal.sigma2);
    }
    else
    {
        reverse = pVariable->networkVariable() ?
            lmissingNetworkProbability / (pChain->missingNetworkMiniStepCount() + 1) :
            lmissingBehaviorProbability / (pChain->missingBehaviorMiniStepCount() + 1);
        duration = proposal.simple ? 1 / (N * r) : durationFactor(proposal.mu, proposal.sigma2);
    }

    const Model* pModel = this->pModel();
    const double ratio = l * std::exp(proposal.newSum - proposal.oldSum) * duration *
        pModel->deletePermuteProbability() * reverse * (N - 1) /
        (std::exp(f + g) * pModel->insertPermuteProbability());
    const bool accepted = decide(ratio, *pStep, INSERT_PERMUTE, single);
    if (!accepted)
    {
        return false;
    }

    // A single ministep changes every later state, a pair only those
    // between its two ministeps.
    if (single)
    {
        dropCheckpoints();
    }
    else
    {
        dropCheckpoints(stretch);
    }
    takeOutStretch(stretch);
    pChain->insertBefore(pStep.release(), pEnd);
    putBackStretch(stretch, pEnd);
    if (pPartner)
    {
        pChain->insertBefore(pPartner.release(), pEnd);
    }
    return true;
}

bool MLSimulation::deletePermute(int length)
{
    ChainEdit edit(*this);
    lproposalProbability = R_NaN;
    Chain* pChain = this->pChain();
    const int N = pChain->ministepCount();
    const bool missingCase =
        lmissingNetworkProbability + lmissingBehaviorProbability > nextDouble();
    MiniStep* pStep;
    MiniStep* pEnd;
    if (missingCase)
    {
        const bool network = nextDouble() < lmissingNetworkProbability /
                (lmissingBehaviorProbability + lmissingNetworkProbability);
        if ((network ? pChain->missingNetworkMiniStepCount() :
                       pChain->missingBehaviorMiniStepCount()) == 0)
        {
            return false;
        }
        pStep = network ? pChain->randomMissingNetworkMiniStep() :
                          pChain->randomMissingBehaviorMiniStep();
        // The insertion never proposes a diagonal ministep: deleting one
        // would have no reverse.
        if (pStep->pNext() == pChain->pLast() || pStep->diagonal())
        {
            return false;
        }
        pEnd = pChain->pLast();
    }
    else
    {
        if (pChain->consecutiveCancelingPairCount() == 0)
        {
            return false;
        }
        pStep = pChain->randomConsecutiveCancelingPair();
        pEnd = pStep->pNextWithSameOption();
    }

    std::vector<StretchStep> stretch;
    buildStretch(pStep->pNext(), pEnd, length, stretch);
    // The insertion refuses a ministep of the same variable and ego as the
    // one it would stand before; the deletion must not reach a chain from
    // which its reverse could not be proposed.
    const MiniStep* pNewFirst = stretch[0].pStep;
    if (variable(pNewFirst) == variable(pStep) && pNewFirst->ego() == pStep->ego())
    {
        return false;
    }

    setStateBefore(pStep);
    Proposal proposal(*pChain, simpleRates());
    proposal.oldSum = pStep->logOptionSetProbability() + pStep->logChoiceProbability();
    proposal.mu -= pStep->reciprocalRate();
    proposal.sigma2 -= pStep->reciprocalRate() * pStep->reciprocalRate();
    if (!missingCase)
    {
        proposal.oldSum += pEnd->logOptionSetProbability() + pEnd->logChoiceProbability();
        proposal.removeRate(pEnd->reciprocalRate());
    }

    // The running state never holds the deleted ministep, but where the
    // tail of the stretch is replayed as it was.
    const bool local = pModel()->localML();
    std::unique_ptr<MiniStep> pReverse(local ? pStep->createReverseMiniStep() : nullptr);
    if (!evaluateStretch(stretch, local, pStep, pStep, pReverse.get(), proposal))
    {
        return false;
    }

    double o;
    double k;
    double t;
    double w;
    if (missingCase)
    {
        const bool network = pStep->networkMiniStep();
        o = network ? lmissingNetworkProbability : lmissingBehaviorProbability;
        k = network ? pChain->missingNetworkMiniStepCount() :
                      pChain->missingBehaviorMiniStepCount();
        t = N - 2;
        w = 1;
    }
    else
    {
        // Taken out and put back where they stood: the chain is the same.
        MiniStep* pAfterStep = pStep->pNext();
        pChain->remove(pStep);
        pChain->insertBefore(pStep, pAfterStep);
        MiniStep* pAfterEnd = pEnd->pNext();
        pChain->remove(pEnd);
        pChain->insertBefore(pEnd, pAfterEnd);
        o = 1 - lmissingNetworkProbability - lmissingBehaviorProbability;
        k = pChain->consecutiveCancelingPairCount();
        MiniStep* pAfterPair = pEnd->pNextWithSameOption();
        if (!pAfterPair)
        {
            pAfterPair = pChain->pLast();
        }
        w = pChain->intervalLength(pStep, pAfterPair) - 3;
        t = N - 3;
    }

    const double r = pStep->reciprocalRate();
    double duration;
    if (!proposal.simple)
    {
        duration = durationFactor(proposal.mu, proposal.sigma2);
    }
    else
    {
        duration = missingCase ? (N - 1) * r : (N - 1) * r * r * (N - 2);
    }
    const Model* pModel = this->pModel();
    const double ratio = duration * std::exp(proposal.newSum - proposal.oldSum) *
        pModel->insertPermuteProbability() *
        std::exp(pStep->logOptionSetProbability() + pStep->logChoiceProbability()) /
        ((o / k) * pModel->deletePermuteProbability() * t * w);
    const bool accepted = decide(ratio, *pStep, DELETE_PERMUTE, missingCase);
    if (!accepted)
    {
        return false;
    }

    if (missingCase)
    {
        dropCheckpoints();
    }
    else
    {
        dropCheckpoints(stretch);
        lpCheckpoints->drop(pEnd);
    }
    lpCheckpoints->drop(pStep);
    pChain->remove(pStep);
    delete pStep;
    reinsertStretch(stretch, pEnd);
    if (!missingCase)
    {
        pChain->remove(pEnd);
        delete pEnd;
    }
    return true;
}

bool MLSimulation::neighbourhoodChange(const MiniStep* pX, const MiniStep* pY,
    const DependentVariable* pV, const NetworkVariable* pNV, int a, int b) const
{
    const DependentVariable* pYVariable = variable(pY);
    if (pYVariable->pActorSet() != pV->pActorSet())
    {
        return false;
    }
    const int c = pY->ego();
    const bool ownVariable = pYVariable == pV;

    bool linked = false;
    if (ownVariable && rVariables().size() >= 2)
    {
        for (const DependentVariable* pOther : rVariables())
        {
            const NetworkVariable* pNetwork = dynamic_cast<const NetworkVariable*>(pOther);
            if (pNetwork && pNetwork->pSenders() == pV->pActorSet() &&
                pNetwork->pReceivers() == pV->pActorSet() &&
                hasTie(pNetwork->pNetwork(), c, a))
            {
                linked = true;
                break;
            }
        }
    }

    if (pX->networkMiniStep())
    {
        const Network* pNetwork = pNV ? pNV->pNetwork() : nullptr;
        if (pY->networkMiniStep())
        {
            const bool shared = c == a || c == b;
            const bool tied = pNetwork &&
                (hasTie(pNetwork, a, c) || hasTie(pNetwork, b, c) || hasTie(pNetwork, c, a) ||
                    hasTie(pNetwork, c, b));
            if (!ownVariable)
            {
                return tied || shared;
            }
            return shared || tied || linked;
        }
        return c == a || c == b || (pNetwork && hasTie(pNetwork, c, b));
    }
    if (pY->networkMiniStep())
    {
        return true;
    }
    return !ownVariable || c == a || linked;
}

bool MLSimulation::smallNeighbourhoodChange(const MiniStep*, const MiniStep* pY,
    const DependentVariable*, const NetworkVariable*, int a, int b) const
{
    const int c = pY->ego();
    const int d = alterOf(pY);
    return c == a || c == b || d == a || d == b;
}

// Values missing at the start.

int MLSimulation::currentValue(const Option* pOption) const
{
    const DependentVariable* pVariable = rVariables()[pOption->variable()];
    if (const NetworkVariable* pNetworkVariable =
            dynamic_cast<const NetworkVariable*>(pVariable))
    {
        return pNetworkVariable->pNetwork()->tieValue(pOption->ego(), pOption->alter());
    }
    return static_cast<const BehaviorVariable*>(pVariable)->value(pOption->ego());
}

int MLSimulation::initialValue(const Option* pOption) const
{
    const DependentVariable* pVariable = rVariables()[pOption->variable()];
    const State* pInitialState = pChain()->pInitialState();
    const int* values =
        pInitialState ? pInitialState->behaviorValues(pVariable->name()) : nullptr;
    if (!values)
    {
        throw std::logic_error("MLSimulation: no values of " + pVariable->name() +
            " in the initial state");
    }
    return values[pOption->ego()];
}

bool MLSimulation::validInsertMissingStep(const Option* pOption, int difference,
    const MiniStep* pBefore)
{
    resetVariables();
    DependentVariable* pVariable = rVariables()[pOption->variable()];
    std::unique_ptr<MiniStep> pStep(createMiniStep(pOption, difference, false));
    std::unique_ptr<MiniStep> pReverse(pStep->createReverseMiniStep());
    if (!pVariable->validMiniStep(pReverse.get(), false))
    {
        return false;
    }
    apply(pReverse.get());
    for (MiniStep* pCurrent = pChain()->pFirst()->pNext(); pCurrent != pBefore;
         pCurrent = pCurrent->pNext())
    {
        if (!variable(pCurrent)->validMiniStep(pCurrent, true))
        {
            return false;
        }
        apply(pCurrent);
    }
    return pVariable->validMiniStep(pStep.get(), true);
}

bool MLSimulation::validDeleteMissingStep(MiniStep* pStep, bool alternative)
{
    resetVariables();
    DependentVariable* pVariable = variable(pStep);
    if (!pVariable->validMiniStep(pStep, false))
    {
        return false;
    }
    apply(pStep);
    if (alternative)
    {
        if (!pVariable->validMiniStep(pStep, false))
        {
            return false;
        }
        apply(pStep);
    }
    for (MiniStep* pCurrent = pChain()->pFirst()->pNext(); pCurrent != pStep;
         pCurrent = pCurrent->pNext())
    {
        if (!variable(pCurrent)->validMiniStep(pCurrent, true))
        {
            return false;
        }
        apply(pCurrent);
    }
    if (!alternative)
    {
        return true;
    }
    std::unique_ptr<MiniStep> pReverse(pStep->createReverseMiniStep());
    return pVariable->validMiniStep(pReverse.get(), true);
}

const Option* MLSimulation::randomMissingOption() const
{
    if (lmissingOptions.empty())
    {
        return nullptr;
    }
    return lmissingOptions[nextInt(static_cast<int>(lmissingOptions.size()))];
}

bool MLSimulation::insertMissing()
{
    ChainEdit edit(*this);
    lproposalProbability = R_NaN;
    const Option* pOption = randomMissingOption();
    if (!pOption)
    {
        return false;
    }
    Chain* pChain = this->pChain();
    DependentVariable* pVariable = rVariables()[pOption->variable()];
    const bool network = pVariable->networkVariable();
    const int period = this->period();

    // The direction of the ministep to insert; the start value moves the
    // other way.
    int b = 0;
    double c = 1;
    bool forced = false;
    if (!network)
    {
        const BehaviorLongitudinalData* pBehaviorData =
            static_cast<BehaviorVariable*>(pVariable)->pBehaviorData();
        b = 2 * nextInt(2) - 1;
        c = 0.5;
        const int x = initialValue(pOption);
        if (x - b < pBehaviorData->min() || x - b > pBehaviorData->max())
        {
            b = -b;
        }
        // Where the start value can move one way only, both draws propose
        // it, also when the first one did.
        if (x + b < pBehaviorData->min() || x + b > pBehaviorData->max())
        {
            c = 1;
            forced = true;
        }
    }

    MiniStep* pFirstOfOption = pChain->firstMiniStepForOption(*pOption);
    MiniStep* pLimit = pFirstOfOption ? pFirstOfOption : pChain->pLast();
    MiniStep* pFirst = pChain->pFirst()->pNext();
    const int J = pChain->intervalLength(pChain->pFirst(), pLimit) - 1;
    MiniStep* pBefore = pChain->randomMiniStep(pFirst, pLimit);

    if (pVariable->constrained() && !validInsertMissingStep(pOption, b, pBefore))
    {
        if (forced || network)
        {
            return false;
        }
        b = -b;
        if (!validInsertMissingStep(pOption, b, pBefore))
        {
            return false;
        }
        c = 1;
    }

    Proposal proposal(*pChain, simpleRates());
    for (MiniStep* pStep = pFirst; pStep != pBefore; pStep = pStep->pNext())
    {
        proposal.oldSum += pStep->logOptionSetProbability() + pStep->logChoiceProbability();
        proposal.removeRate(pStep->reciprocalRate());
    }

    setStateBefore(pFirst);
    const int x = currentValue(pOption);
    const int xNew = network ? 1 - x : x - b;
    const LongitudinalData* pVariableData = pVariable->pData();
    const double f0 = pVariableData->observedDistribution(x, period);
    const double f1 = pVariableData->observedDistribution(xNew, period);

    std::unique_ptr<MiniStep> pStep(createMiniStep(pOption, b, false));
    std::unique_ptr<MiniStep> pReverse(pStep->createReverseMiniStep());
    apply(pReverse.get());
    std::vector<StretchStep> prefix;
    for (MiniStep* pCurrent = pFirst; pCurrent != pBefore; pCurrent = pCurrent->pNext())
    {
        prefix.push_back(StretchStep{pCurrent, true, evaluate(pCurrent)});
        proposal.add(prefix.back().values);
    }
    const Evaluation values = valuesOf(pStep.get());
    assign(pStep.get(), values);

    const int N = pChain->ministepCount();
    const double r = values.reciprocalRate;
    const double duration = proposal.simple ? 1 / (N * r) :
        durationFactor(proposal.mu + r, proposal.sigma2 + r * r);
    const Model* pModel = this->pModel();
    const double ratio = duration *
        std::exp(proposal.newSum + values.logOptionSetProbability +
            values.logChoiceProbability - proposal.oldSum) *
        pModel->deleteRandomMissingProbability() * J * f1 /
        (c * pModel->insertRandomMissingProbability() * f0);
    const bool accepted = decide(ratio, *pStep, INSERT_MISSING, false);
    if (!accepted)
    {
        return false;
    }

    // Every state before the new ministep changes.
    pChain->changeInitialState(pReverse.get());
    for (StretchStep& rEntry : prefix)
    {
        lpCheckpoints->drop(rEntry.pStep);
        assign(rEntry.pStep, rEntry.values);
    }
    pChain->insertBefore(pStep.release(), pBefore);
    return true;
}

bool MLSimulation::deleteMissing()
{
    ChainEdit edit(*this);
    lproposalProbability = R_NaN;
    const Option* pOption = randomMissingOption();
    if (!pOption)
    {
        return false;
    }
    Chain* pChain = this->pChain();
    MiniStep* pStep = pChain->firstMiniStepForOption(*pOption);
    // The insertion never proposes a diagonal ministep: deleting one would
    // have no reverse.
    if (!pStep || pStep->diagonal())
    {
        return false;
    }
    DependentVariable* pVariable = variable(pStep);
    const bool network = pStep->networkMiniStep();
    const int a = network ? 0 : static_cast<const BehaviorChange*>(pStep)->difference();
    MiniStep* pNextOfOption = pStep->pNextWithSameOption();
    const int J = pChain->intervalLength(pChain->pFirst(),
        pNextOfOption ? pNextOfOption : pChain->pLast()) - 2;

    double c = 1;
    if (!network)
    {
        const BehaviorLongitudinalData* pBehaviorData =
            static_cast<BehaviorVariable*>(pVariable)->pBehaviorData();
        const int x = initialValue(pOption);
        if (x + 2 * a >= pBehaviorData->min() && x + 2 * a <= pBehaviorData->max())
        {
            c = 0.5;
        }
    }
    if (pVariable->constrained())
    {
        if (!validDeleteMissingStep(pStep, false))
        {
            return false;
        }
        if (c == 0.5 && !validDeleteMissingStep(pStep, true))
        {
            c = 1;
        }
    }

    MiniStep* pFirst = pChain->pFirst()->pNext();
    Proposal proposal(*pChain, simpleRates());
    for (MiniStep* pCurrent = pFirst; pCurrent != pStep->pNext(); pCurrent = pCurrent->pNext())
    {
        proposal.oldSum +=
            pCurrent->logOptionSetProbability() + pCurrent->logChoiceProbability();
        proposal.removeRate(pCurrent->reciprocalRate());
    }

    resetVariables();
    const int period = this->period();
    const int x = currentValue(pOption);
    const int xNew = network ? 1 - x : x + a;
    const LongitudinalData* pVariableData = pVariable->pData();
    const double f0 = pVariableData->observedDistribution(x, period);
    const double f1 = pVariableData->observedDistribution(xNew, period);
    // The reciprocal rate of the start state stands for the deleted
    // ministep's in the simple rates' duration. The general form needs the
    // sums of the chain without it: adding it as well would cancel the
    // change of the duration that the reverse insertion counts.
    calculateRates();
    const double r0 = 1 / grandTotalRate();

    apply(pStep);
    std::vector<StretchStep> prefix;
    for (MiniStep* pCurrent = pFirst; pCurrent != pStep; pCurrent = pCurrent->pNext())
    {
        prefix.push_back(StretchStep{pCurrent, true, evaluate(pCurrent)});
        proposal.add(prefix.back().values);
    }

    const int N = pChain->ministepCount();
    const double duration = proposal.simple ? (N - 1) * r0 :
        durationFactor(proposal.mu, proposal.sigma2);
    const Model* pModel = this->pModel();
    const double ratio = duration * std::exp(proposal.newSum - proposal.oldSum) *
        pModel->insertRandomMissingProbability() * c * f1 /
        (pModel->deleteRandomMissingProbability() * J * f0);
    const bool accepted = decide(ratio, *pStep, DELETE_MISSING, false);
    if (!accepted)
    {
        return false;
    }

    pChain->changeInitialState(pStep);
    for (StretchStep& rEntry : prefix)
    {
        lpCheckpoints->drop(rEntry.pStep);
        assign(rEntry.pStep, rEntry.values);
    }
    lpCheckpoints->drop(pStep);
    pChain->remove(pStep);
    delete pStep;
    return true;
}

// Moving one ministep.

struct MLSimulation::MoveStep
{
    MiniStep* pStep;
    // The values the ministep takes with the moved one on its other side.
    bool alternative;
    Evaluation values;
    // Log option-set plus choice probability with the moved ministep
    // before and after it; 0 for both where its position cannot matter.
    double logBefore;
    double logAfter;
};

bool MLSimulation::move()
{
    ChainEdit edit(*this);
    lproposalProbability = R_NaN;
    Chain* pChain = this->pChain();
    const int real = pChain->ministepCount() - 1;
    // Draws would never end on a chain of diagonal ministeps alone.
    if (!simpleRates() || real < 2 || pChain->diagonalMinistepCount() == real)
    {
        return false;
    }
    MiniStep* pStep;
    do
    {
        pStep = pChain->randomMiniStep();
    }
    while (pStep == pChain->pLast() || pStep->diagonal());

    // The range: never past or next to another ministep of the option.
    MiniStep* pStart = pChain->pFirst()->pNext();
    MiniStep* pEnd = pChain->pLast();
    if (MiniStep* pNextOfOption = pStep->pNextWithSameOption())
    {
        pEnd = pNextOfOption->pPrevious();
        if (pEnd == pStep)
        {
            return false;
        }
    }
    if (MiniStep* pPreviousOfOption = pStep->pPreviousWithSameOption())
    {
        if (pPreviousOfOption->pNext() == pStep)
        {
            return false;
        }
        pStart = pPreviousOfOption->pNext()->pNext();
    }
    const int positions = pChain->intervalLength(pStart, pEnd) - 1;
    const int current = pChain->intervalLength(pStart, pStep) - 1;

    DependentVariable* pVariable = variable(pStep);
    const NetworkVariable* pNetworkVariable = dynamic_cast<const NetworkVariable*>(pVariable);
    const int ego = pStep->ego();
    const int alter = alterOf(pStep);
    const bool local = pModel()->localML();
    std::unique_ptr<MiniStep> pReverse(pStep->createReverseMiniStep());

    // The log weight of position j is the moved ministep's log probability
    // there, plus the log probabilities of the others it would follow and
    // those it would precede. Kept as sums of logarithms, an impossible
    // position gets weight 0 where ratios of probabilities would divide by 0.
    std::vector<MoveStep> others;
    others.reserve(positions > 0 ? positions - 1 : 0);
    std::vector<Evaluation> stepValues;
    stepValues.reserve(positions);
    setStateBefore(pStart);
    stepValues.push_back(valuesOf(pStep));
    bool passed = false;
    for (MiniStep* pOther = pStart; pOther != pEnd; pOther = pOther->pNext())
    {
        if (pOther == pStep)
        {
            apply(pStep);
            passed = true;
            continue;
        }
        MoveStep entry{pOther, false, Evaluation(), 0, 0};
        const DependentVariable* pOtherVariable = variable(pOther);
        if (pOtherVariable->pActorSet() != pVariable->pActorSet())
        {
            apply(pOther);
            others.push_back(entry);
            stepValues.push_back(stepValues.back());
            continue;
        }
        const bool concerned = local ?
            neighbourhoodChange(pStep, pOther, pVariable, pNetworkVariable, ego, alter) :
            smallNeighbourhoodChange(pStep, pOther, pVariable, pNetworkVariable, ego, alter);
        if (concerned)
        {
            // The other side of the moved ministep.
            apply(passed ? pReverse.get() : pStep);
            entry.values = valuesOf(pOther);
            apply(passed ? pStep : pReverse.get());
            entry.alternative = true;
            const double stored =
                pOther->logOptionSetProbability() + pOther->logChoiceProbability();
            const double other =
                entry.values.logOptionSetProbability + entry.values.logChoiceProbability;
            entry.logBefore = passed ? stored : other;
            entry.logAfter = passed ? other : stored;
        }
        apply(pOther);
        if (passed)
        {
            apply(pReverse.get());
        }
        const bool concerns = local ?
            neighbourhoodChange(pOther, pStep, pOtherVariable,
                dynamic_cast<const NetworkVariable*>(pOtherVariable), pOther->ego(),
                alterOf(pOther)) :
            smallNeighbourhoodChange(pOther, pStep, pOtherVariable,
                dynamic_cast<const NetworkVariable*>(pOtherVariable), pOther->ego(),
                alterOf(pOther));
        stepValues.push_back(concerns ? valuesOf(pStep) : stepValues.back());
        if (passed)
        {
            apply(pStep);
        }
        others.push_back(entry);
    }

    std::vector<double> logWeights(positions);
    {
        std::vector<double> before(positions, 0.0);
        for (int j = positions - 2; j >= 0; j--)
        {
            before[j] = before[j + 1] + others[j].logBefore;
        }
        double after = 0;
        for (int j = 0; j < positions; j++)
        {
            logWeights[j] = stepValues[j].logOptionSetProbability +
                stepValues[j].logChoiceProbability + after + before[j];
            if (j < positions - 1)
            {
                after += others[j].logAfter;
            }
        }
    }
    const double largest = *std::max_element(logWeights.begin(), logWeights.end());
    if (!std::isfinite(largest))
    {
        return false;
    }
    std::vector<double> weights(positions);
    double sum = 0;
    for (int j = 0; j < positions; j++)
    {
        weights[j] = std::exp(logWeights[j] - largest);
        sum += weights[j];
    }
    for (double& rWeight : weights)
    {
        rWeight /= sum;
    }
    const int chosen = nextIntWithProbabilities(positions, weights.data());
    if (chosen == current)
    {
        return false;
    }
    // The others passed, by their index in others.
    const int low = std::min(chosen, current);
    const int high = std::max(chosen, current);

    Evaluation newValues;
    if (local)
    {
        newValues = stepValues[chosen];
        lproposalProbability = 1;
    }
    else
    {
        // The exact change of the chain's probability over the ministeps
        // passed; with simple rates only the choice probabilities count.
        double logRatio = -pStep->logChoiceProbability();
        auto pass = [&](MoveStep& rEntry)
        {
            MiniStep* pOther = rEntry.pStep;
            if (variable(pOther)->pActorSet() == pVariable->pActorSet())
            {
                if (!rEntry.alternative)
                {
                    rEntry.values = valuesOf(pOther);
                    rEntry.alternative = true;
                }
                logRatio += rEntry.values.logChoiceProbability - pOther->logChoiceProbability();
            }
            apply(pOther);
        };
        if (chosen < current)
        {
            setStateBefore(others[chosen].pStep);
            newValues = valuesOf(pStep);
            logRatio += newValues.logChoiceProbability;
            apply(pStep);
            for (int m = low; m < high; m++)
            {
                pass(others[m]);
            }
        }
        else
        {
            setStateBefore(pStep);
            for (int m = low; m < high; m++)
            {
                pass(others[m]);
            }
            newValues = valuesOf(pStep);
            logRatio += newValues.logChoiceProbability;
        }
        lproposalProbability =
            acceptance(std::exp(logRatio + logWeights[current] - logWeights[chosen]));
    }

    const bool accepted = nextDouble() < lproposalProbability;
    if (accepted)
    {
        lpCheckpoints->drop(pStep);
        for (int m = low; m < high; m++)
        {
            lpCheckpoints->drop(others[m].pStep);
        }
        pChain->remove(pStep);
        pChain->insertBefore(pStep, chosen == positions - 1 ? pEnd : others[chosen].pStep);
        for (int m = low; m < high; m++)
        {
            if (others[m].alternative)
            {
                assign(others[m].pStep, others[m].values);
            }
        }
        assign(pStep, newValues);
    }
    recordOutcome(*pStep, accepted, MOVE_OUTCOME, false);
    return accepted;
}

} // namespace korva
