#include "ml/MLSimulation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/BehaviorVariable.h"
#include "engine/DependentVariable.h"
#include "engine/NetworkVariable.h"
#include "engine/SimulationActorSet.h"
#include "ml/BehaviorChange.h"
#include "ml/Chain.h"
#include "ml/MLSimulationSupport.h"
#include "ml/MiniStep.h"
#include "ml/NetworkChange.h"
#include "ml/StateCheckpoints.h"
#include "model/Model.h"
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

} // namespace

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

} // namespace korva
