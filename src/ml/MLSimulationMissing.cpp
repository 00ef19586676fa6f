/*
 * Changes a missing starting value together with the first ministep of the same option, so that
 * the chain behind that ministep stays as it is. insertMissing and deleteMissing are each other's
 * reverse: both draw an option, check the altered chain if the variable is constrained, evaluate
 * the ministeps ahead of the changed one from the altered start, and pass a ratio to decide. The
 * chain and its initial state are changed only after acceptance, while the variables serve as a
 * working state that has to be set again after each replay.
 */
#include "ml/MLSimulation.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/BehaviorLongitudinalData.h"
#include "data/LongitudinalData.h"
#include "engine/BehaviorVariable.h"
#include "engine/DependentVariable.h"
#include "engine/NetworkVariable.h"
#include "ml/BehaviorChange.h"
#include "ml/Chain.h"
#include "ml/MiniStep.h"
#include "ml/Option.h"
#include "ml/StateCheckpoints.h"
#include "model/Model.h"
#include "model/State.h"
#include "network/Network.h"
#include "utils/Random.h"

#include <R_ext/Arith.h>

namespace korva
{

// Reads the variables as they stand, so the answer depends on how far the chain has been replayed;
// a caller that wants the starting value sets the start state first.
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

// Reads the chain's initial state and not the variables, so it can be asked before or after any
// replay. An absent initial state and a variable without values in it both end in the exception.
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

// Replays the chain as the insertion would leave it: the start value moved against the new
// ministep, then the ministeps ahead of pBefore, then the new one. The first invalid ministep ends
// the replay and leaves the variables there, so the caller must set the state again.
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
    // From here the variables hold the proposed start. A behavior value of 3 with difference 1
    // starts at 2 and is back at 3 after the new ministep.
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

// Replays the ministeps ahead of pStep from the start that the deletion would give. With
// alternative set, it asks whether the reverse insertion could also have gone the other way: the
// start moves twice and the reversed ministep must fit in pStep's place. With start 2 and
// difference 1, the deletion starts at 3, and the alternative starts at 4 and steps down to 3.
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

// Insertion and deletion draw their option in the same way, so the probability of this draw
// cancels and appears in neither ratio. The result is null if there are no missing options.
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
        // The draw gives -1 or 1, and c holds the probability of the direction.
        b = 2 * nextInt(2) - 1;
        c = 0.5;
        const int x = initialValue(pOption);
        // With a range of 1 to 5 and x at 1, b = 1 would start at 0, so b becomes -1: the start
        // rises to 2 and the ministep steps back down to 1. The next check finds x + b = 0 outside
        // the range and sets c to 1.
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
    // The new ministep has to come ahead of the option's other ministeps, because deleteMissing
    // takes the first one of an option.
    MiniStep* pLimit = pFirstOfOption ? pFirstOfOption : pChain->pLast();
    MiniStep* pFirst = pChain->pFirst()->pNext();
    // The interval counts both ends, so J is the number of places for the new ministep, the one
    // before pLimit included. With two ministeps ahead of pLimit the interval is 4 and J is 3.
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
        // The first draw was invalid and has been turned round, so either draw ends in this
        // direction.
        c = 1;
    }

    Proposal proposal(*pChain, simpleRates());
    // Only the ministeps ahead of the new one see another state. From pBefore on, the moved start
    // and the new ministep cancel out, so the stored values there still hold and stay out of the
    // sums.
    for (MiniStep* pStep = pFirst; pStep != pBefore; pStep = pStep->pNext())
    {
        proposal.oldSum += pStep->logOptionSetProbability() + pStep->logChoiceProbability();
        proposal.removeRate(pStep->reciprocalRate());
    }

    // The validity check leaves the variables inside the chain, but x and the replay below need
    // the start state.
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
    // No apply is needed here: evaluate also carries the variables past the ministep, so the loop
    // ends in the state just before the new one. The results wait in prefix until the proposal is
    // accepted.
    for (MiniStep* pCurrent = pFirst; pCurrent != pBefore; pCurrent = pCurrent->pNext())
    {
        prefix.push_back(StretchStep{pCurrent, true, evaluate(pCurrent)});
        proposal.add(prefix.back().values);
    }
    const Evaluation values = valuesOf(pStep.get());
    // The ministep is not in the chain yet, so these values leave the chain untouched if the
    // proposal is refused.
    assign(pStep.get(), values);

    const int N = pChain->ministepCount();
    const double r = values.reciprocalRate;
    // With N = 10 and r = 0.05 the simple form gives 1 / 0.5 = 2. Deleting the same ministep later
    // finds N = 11 and gives 10 * 0.05 = 0.5, the reciprocal.
    const double duration = proposal.simple ? 1 / (N * r) :
        durationFactor(proposal.mu + r, proposal.sigma2 + r * r);
    const Model* pModel = this->pModel();
    // The place was drawn with probability 1 / J and the direction with c, so J multiplies the
    // ratio and c divides it.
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
    // The chain takes over the ministep here; on a refusal the unique_ptr frees it.
    pChain->insertBefore(pStep.release(), pBefore);
    return true;
}

// Makes the change of an option's first ministep part of the start value and removes the ministep.
// J and c describe the insertion that would bring it back, so they must be counted as
// insertMissing counts them.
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
    // One more is taken off than in insertMissing because pStep itself still lies in the interval;
    // J is the number of places once it is gone.
    const int J = pChain->intervalLength(pChain->pFirst(),
        pNextOfOption ? pNextOfOption : pChain->pLast()) - 2;

    double c = 1;
    if (!network)
    {
        const BehaviorLongitudinalData* pBehaviorData =
            static_cast<BehaviorVariable*>(pVariable)->pBehaviorData();
        const int x = initialValue(pOption);
        // After the deletion the start is x + a, and an insertion could move it to x or to x + 2a.
        // With a range of 1 to 5, x = 4 and a = 1, the second would be 6, so c stays 1.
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
        // An insertion that draws a direction breaking a constraint turns round, so the remaining
        // direction has probability 1.
        if (c == 0.5 && !validDeleteMissingStep(pStep, true))
        {
            c = 1;
        }
    }

    MiniStep* pFirst = pChain->pFirst()->pNext();
    Proposal proposal(*pChain, simpleRates());
    // The old sums include pStep itself, since its probabilities leave the chain with it.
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

    // The initial state and the checkpoints are updated through pStep, so its delete must come
    // last.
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

} // namespace korva
