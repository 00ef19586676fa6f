/*
 * Proposes two opposite Metropolis-Hastings changes to the chain: putting in a ministep, normally
 * with a second one that cancels it later, and taking such ministeps out again. Both also shuffle
 * the start of the stretch behind the first ministep. The proposal is evaluated on the running
 * state of the variables while the chain keeps its old order, so a refusal needs no repair. Once
 * decide accepts, the outdated copies of the running state are dropped and the chain is relinked.
 * Each ratio contains the other step's proposal probability, so a change to how one draws must be
 * mirrored in the other.
 */
#include "ml/MLSimulation.h"

#include <cmath>
#include <memory>
#include <vector>

#include "data/LongitudinalData.h"
#include "engine/DependentVariable.h"
#include "engine/SimulationActorSet.h"
#include "ml/Chain.h"
#include "ml/MiniStep.h"
#include "ml/StateCheckpoints.h"
#include "model/Model.h"
#include "utils/Random.h"

#include <R_ext/Arith.h>

namespace korva
{

// Returns true only when the chain was changed. Returns ahead of decide leave the proposal
// probability NaN. The new ministep goes directly before a drawn pFirst; its partner, if it has
// one, goes before pEnd.
bool MLSimulation::insertPermute(int length)
{
    ChainEdit edit(*this);
    lproposalProbability = R_NaN;
    Chain* pChain = this->pChain();
    // The count includes the last sentinel, so 1 means no ministep to draw, and the loop below
    // would never end.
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
    // Written as a negation so that a NaN total is refused too. A zero total would give no
    // variable to choose and an infinite r.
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
    // The proposal draws variable, ego and change with the model's own probabilities, so f and g
    // serve both as the new ministep's log probabilities and as its proposal density.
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
        // A ministep without a partner shifts the end state, which is only allowed where the value
        // at the period's end is missing.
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
        // The number of places pEnd can take, from the ministep after pFirst through pNextSame. A
        // partner placed beyond pNextSame would no longer be the next ministep of the option.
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
    // The running state already contains the new ministep here, so its reverse leads to the old
    // chain's state and the ministep itself leads back.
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
        // Evaluated behind the stretch, where the partner restores the state the old chain had
        // before pEnd. Ministeps from pEnd on therefore keep their values.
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
        // With simple rates the number of ministeps is Poisson with mean 1 / r. For N = 5 (4 real
        // ministeps) and r = 0.5, a pair gives 1 / (0.25 * 5 * 6) = 0.133.
        duration = proposal.simple ? 1 / (r * r * N * (N + 1.0)) :
                                     durationFactor(proposal.mu, proposal.sigma2);
    }
    else
    {
        // The reverse step would draw from the missing ministeps including the new one, hence the
        // + 1.
        reverse = pVariable->networkVariable() ?
            lmissingNetworkProbability / (pChain->missingNetworkMiniStepCount() + 1) :
            lmissingBehaviorProbability / (pChain->missingBehaviorMiniStepCount() + 1);
        duration = proposal.simple ? 1 / (N * r) : durationFactor(proposal.mu, proposal.sigma2);
    }

    const Model* pModel = this->pModel();
    // The forward draw of pFirst has probability 1 / (N - 1) and that of pEnd 1 / l, so both
    // counts stand in the numerator.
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
    // The chain takes over the ministep. Inserting everything before pEnd in this sequence yields
    // the new ministep, the stretch, the partner, then pEnd.
    pChain->insertBefore(pStep.release(), pEnd);
    putBackStretch(stretch, pEnd);
    if (pPartner)
    {
        pChain->insertBefore(pPartner.release(), pEnd);
    }
    return true;
}

// Undoes what insertPermute can build, with the same return convention. The deleted ministeps are
// freed here, since removing them from the chain does not do so.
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
        // With network 0.1 and behaviour 0.3, the missing case has chance 0.4 and network a
        // quarter of that, which is the 0.1 used in the insertion's reverse probability.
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
    // The two conversions are swapped compared with the insertion: here the running state lacks
    // pStep, so applying it gives the old chain's state.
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
        // The number of real ministeps left after the deletion, from which the reverse insertion
        // would draw its pFirst.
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
        // The places the reverse insertion could choose for pEnd. With two ministeps inside the
        // pair and one between it and the option's next ministep, the interval is 6 and w is 3;
        // the insertion finds 4 - 1 = 3.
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
        // The inverse of the insertion's factor: deleting a pair at N = 7 with r = 0.5 gives 6 *
        // 0.25 * 5 = 7.5, or 1 / 0.133.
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
    // Must precede the delete, because the copies are looked up by ministep.
    lpCheckpoints->drop(pStep);
    pChain->remove(pStep);
    delete pStep;
    // The stretch is put back relative to pEnd, so in the pair case pEnd has to stay linked until
    // this is done.
    reinsertStretch(stretch, pEnd);
    if (!missingCase)
    {
        pChain->remove(pEnd);
        delete pEnd;
    }
    return true;
}

} // namespace korva
