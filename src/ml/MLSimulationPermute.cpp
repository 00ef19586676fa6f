/*
 * Puts a run of consecutive ministeps into a random order and judges which ministeps can influence
 * each other. permute draws the start of the run, buildStretch shuffles a list of it,
 * evaluateStretch replays that list and gathers the sums in a Proposal, and reinsertStretch
 * relinks the chain if the order is accepted. buildStretch has to run before evaluateStretch,
 * which reads from lactualPermutationLength where the shuffled part ends. The neighbourhood tests
 * also tell move which probabilities to evaluate again.
 */
#include "ml/MLSimulation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/DependentVariable.h"
#include "engine/NetworkVariable.h"
#include "ml/Chain.h"
#include "ml/MLSimulationSupport.h"
#include "ml/MiniStep.h"
#include "network/Network.h"
#include "utils/Random.h"

#include <R_ext/Arith.h>

namespace korva
{

namespace
{

// Whether the network has the tie; false for actors outside it.
bool hasTie(const Network* pNetwork, int ego, int alter)
{
    // The bounds matter: a diagonal ministep of a two-mode network has m() as its alter, and a
    // sender's number can exceed the number of receivers.
    return ego >= 0 && ego < pNetwork->n() && alter >= 0 && alter < pNetwork->m() &&
        pNetwork->tieValue(ego, alter) != 0;
}

} // namespace

// Lists the ministeps from pFirst up to but not including pEnd and shuffles the first length of
// them; the chain is not touched. With length 40 and 25 ministeps, 25 are shuffled and recorded,
// and updateCurrentPermutationLength then leaves the length alone because the two differ.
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

// The sums start at 0 because they cover only the evaluated ministeps, while mu and sigma2 start
// from the whole chain and have the old rates taken out and the new ones added.
MLSimulation::Proposal::Proposal(const Chain& rChain, bool simpleRates) :
    simple(simpleRates),
    oldSum(0),
    newSum(0),
    mu(rChain.mu()),
    sigma2(rChain.sigma2())
{
}

// Unlinks the ministeps without deleting them, so putBackStretch can link the same objects again.
// Entries that were not evaluated keep their stored values.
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

// Each ministep goes directly before pBefore and so behind the one inserted last: A, B, C end up
// in that order. pBefore must not belong to the stretch.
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

// Expects the variables in the proposed chain's state before the first entry. pToOld and pToNew
// switch between the proposed and the old state and, like pChanged, may be null if local is false.
// An invalid ministep ends the replay at once, leaving the variables there and the sums
// incomplete.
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
                // The ministep keeps its values, so its terms would cancel and are left out of
                // both sums.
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
    // Leaves the variables in the state of the proposed chain, as a replay without a tail does.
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

    // pEnd stops at the closing ministep, so the run can be shorter than asked. With length 5 and
    // only three real ministeps left, size is 3; a run of one has no other order.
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
        // The proposal probability is still NaN, so this counts as an abort and not as a
        // rejection. For PERMUTE the outcome goes to the first variable or the abort count,
        // whichever ministep is passed.
        recordOutcome(*stretch[0].pStep, false, PERMUTE, false);
        return false;
    }

    // The number of ministeps stays the same, so with simple rates the duration factor is 1.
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

// Tells whether pX, a ministep of pV with ego a and alter b, may change the probabilities of pY.
// It looks at the ties the variables hold now, so the answer depends on the state at the time of
// the call.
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

    // Linked means that the actor of pY has a tie to a in some network within the actor set. It is
    // looked up only for ministeps of the same variable and with two or more variables.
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
        // A behavior ministep is concerned if its actor is at either end of the tie or has a tie
        // to b. With a = 2, b = 5 and c = 7, a tie from 7 to 5 is enough.
        return c == a || c == b || (pNetwork && hasTie(pNetwork, c, b));
    }
    if (pY->networkMiniStep())
    {
        return true;
    }
    return !ownVariable || c == a || linked;
}

// Compares actor numbers only and looks at no ties. The unnamed parameters keep the signature
// equal to neighbourhoodChange, so move can choose between the two.
bool MLSimulation::smallNeighbourhoodChange(const MiniStep*, const MiniStep* pY,
    const DependentVariable*, const NetworkVariable*, int a, int b) const
{
    const int c = pY->ego();
    const int d = alterOf(pY);
    return c == a || c == b || d == a || d == b;
}

} // namespace korva
