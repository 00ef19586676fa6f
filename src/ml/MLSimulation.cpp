#include "ml/MLSimulation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "data/BehaviorLongitudinalData.h"
#include "data/Data.h"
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
#include "utils/Random.h"

#include <R_ext/Arith.h>

namespace korva
{

namespace
{

// Insertions that fail this often in all end each part of the burn-in.
const int PREBURNIN_FAILURES = 50;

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

MLSimulation::Evaluation MLSimulation::evaluate(MiniStep* pStep)
{
    DependentVariable* pVariable = variable(pStep);
    calculateRates();
    Evaluation values;
    values.reciprocalRate = 1 / grandTotalRate();
    values.logOptionSetProbability =
        std::log(pVariable->rate(pStep->ego()) * values.reciprocalRate);
    values.logChoiceProbability = std::log(pVariable->probability(pStep));
    pStep->makeChange(pVariable);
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

void MLSimulation::runEpoch(int period)
{
    initialize(period);
    pChain()->setupInitialState(!lmissingOptions.empty());
    pChain()->recreateInitialState();
    setUpProbabilityArray();
    updateProbabilities();
    for (int i = 0; i < pModel()->numberMLSteps(); i++)
    {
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
    // An insertion the sampler never proposes would meet a zero probability
    // in its ratio's denominator, be accepted every time and never end the
    // loop.
    if (pModel()->insertDiagonalProbability() > 0)
    {
        for (int failures = 0; failures < PREBURNIN_FAILURES;)
        {
            if (!insertDiagonalMiniStep())
            {
                failures++;
            }
        }
    }
    if (pModel()->insertPermuteProbability() > 0)
    {
        for (int failures = 0; failures < PREBURNIN_FAILURES;)
        {
            if (!insertPermute(1))
            {
                failures++;
            }
        }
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
    lproposalProbability = acceptance(ratio);
    const bool accepted = nextDouble() < lproposalProbability;
    recordOutcome(*pStep, accepted, INSERT_DIAGONAL, false);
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

    lproposalProbability = acceptance(ratio);
    const bool accepted = nextDouble() < lproposalProbability;
    recordOutcome(*pStep, accepted, CANCEL_DIAGONAL, false);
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
    lproposalProbability = acceptance(ratio);
    const bool accepted = nextDouble() < lproposalProbability;
    recordOutcome(*pStep, accepted, INSERT_PERMUTE, single);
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
    lproposalProbability = acceptance(ratio);
    const bool accepted = nextDouble() < lproposalProbability;
    recordOutcome(*pStep, accepted, DELETE_PERMUTE, missingCase);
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

// Steps that propose nothing yet.

bool MLSimulation::insertMissing()
{
    return false;
}

bool MLSimulation::deleteMissing()
{
    return false;
}

bool MLSimulation::move()
{
    return false;
}

} // namespace korva
