/*
 * Moves one ministep to another place in the chain and leaves the order of the others alone. move
 * draws the ministep, weighs each place it may take by the probabilities of the ministeps
 * concerned, and draws a place from these weights. With local updates that draw stands; otherwise
 * a ratio over the ministeps passed corrects it. The variables are stepped back and forth over the
 * moved ministep by means of its reverse, so these applies must stay paired. The chain is relinked
 * only on acceptance.
 */
#include "ml/MLSimulation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/DependentVariable.h"
#include "engine/NetworkVariable.h"
#include "ml/Chain.h"
#include "ml/MLSimulationSupport.h"
#include "ml/MiniStep.h"
#include "ml/StateCheckpoints.h"
#include "model/Model.h"
#include "utils/Random.h"

#include <R_ext/Arith.h>

namespace korva
{

// One of the other ministeps in the range, kept in chain order. Place j of the moved ministep lies
// directly before entry j, so there is one place more than there are entries.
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
    // The count includes the closing ministep, which the draw below skips.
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
        // pEnd is never passed, so it stays between pStep and the next ministep of the option. If
        // it is pStep itself, the two are neighbours already and there is no range.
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
        // In the order P a b S c d N, where P and N share the option of S, pStart is b and pEnd is
        // d. S can stand before b, before c or before d.
        pStart = pPreviousOfOption->pNext()->pNext();
    }
    // Both ends are counted: b S c d gives 4 - 1 = 3 places, and b S gives 2 - 1 = 1 as the
    // current one.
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
    // Each pass begins with the variables just before pOther in the chain as it stands, pStep
    // applied if it has been passed. Every branch has to restore this for the next pass.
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
        // Ministeps on different actor sets are treated as not affecting each other, so the entry
        // keeps its zeros and pStep keeps the values of the place before.
        if (pOtherVariable->pActorSet() != pVariable->pActorSet())
        {
            apply(pOther);
            others.push_back(entry);
            stepValues.push_back(stepValues.back());
            continue;
        }
        // Local updates need the wider test because their draw is not corrected later. Otherwise
        // the narrow one will do: pass evaluates what it left out before the decision.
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
            // The probabilities of pStep belong to a state without its own change, so it is undone
            // for the evaluation and applied again after it.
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
        // before[j] sums the entries that follow place j, and after those that precede it. With
        // three places, place 1 gets its own value, logAfter of entry 0 and logBefore of entry 1.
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
    // Taking the weights relative to the largest keeps exp from turning them all into 0: logs of
    // -1000 and -1001 become 1 and about 0.37. If the largest is minus infinity, no place is
    // possible.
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
    // Going from place 3 to 1 passes entries 1 and 2, and from 2 to 4 entries 2 and 3, so the
    // loops stop short of high.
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
                // Entries that the narrow test skipped are evaluated now. Setting alternative also
                // makes the accepted branch store their values.
                if (!rEntry.alternative)
                {
                    rEntry.values = valuesOf(pOther);
                    rEntry.alternative = true;
                }
                logRatio += rEntry.values.logChoiceProbability - pOther->logChoiceProbability();
            }
            apply(pOther);
        };
        // The replay follows the proposed order: towards the front pStep comes before the
        // ministeps it passes, towards the back after them.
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
        // The draw favoured places of large weight, so the weight of the current place over that
        // of the chosen one is multiplied in. The normalizing sum is common to both and drops out.
        lproposalProbability =
            acceptance(std::exp(logRatio + logWeights[current] - logWeights[chosen]));
    }

    const bool accepted = nextDouble() < lproposalProbability;
    if (accepted)
    {
        // The states before pStep and the passed ministeps change, so their checkpoints no longer
        // hold; those outside the passed part stay.
        lpCheckpoints->drop(pStep);
        for (int m = low; m < high; m++)
        {
            lpCheckpoints->drop(others[m].pStep);
        }
        pChain->remove(pStep);
        // The last place has no entry, because pEnd is not among the others.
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
