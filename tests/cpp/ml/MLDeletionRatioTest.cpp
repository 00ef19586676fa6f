// The acceptance ratio of deleting a cancelling pair, and of deleting the
// single ministep of a tie missing at the end, on fixed chains: the ratio of
// the chain's likelihoods after and before, times the probability that the
// reverse insertion is proposed over that of proposing the deletion, each
// counted on the chain itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "RTestSupport.h"
#include "ml/MLTestSupport.h"

using namespace korva;
using namespace mltest;

namespace
{

const double INSERT_PERMUTE = 0.02;
const double DELETE_PERMUTE = 0.4;

// Four actors; the chain is the given toggles in order. Ties missing at the
// end observation are listed in missingEnd.
struct FixedChain : MLGroup
{
    FixedChain(const TieSet& end, const std::vector<std::pair<int, int>>& toggles,
        const TieSet& missingEnd, bool simple) :
        MLGroup(4, {}, end)
    {
        for (const auto& tie : missingEnd)
        {
            pNet->missing(tie.first, tie.second, 1, true);
        }
        effect("net", "density", "eval", -0.6);
        effect("net", "recip", "eval", 0.9);
        model.basicRateParameter(pNet, 0, 1.3);
        model.insertPermuteProbability(INSERT_PERMUTE);
        model.deletePermuteProbability(DELETE_PERMUTE);
        build();
        pSimulation->simpleRates(simple);
        testsupport::withRSeed(1, [&] { pSimulation->connect(0); });
        for (MiniStep* pStep : steps(chain()))
        {
            chain()->remove(pStep);
            delete pStep;
        }
        for (const auto& toggle : toggles)
        {
            append(this->toggle(toggle.first, toggle.second));
        }
        pSimulation->updateProbabilities();
    }

    bool missingTie(const MiniStep* pStep) const
    {
        const NetworkChange* pChange = static_cast<const NetworkChange*>(pStep);
        return pNet->missing(pChange->ego(), pChange->alter(), 0) ||
            pNet->missing(pChange->ego(), pChange->alter(), 1);
    }

    // The log-likelihood of the chain without the ministeps; the chain is
    // restored afterwards.
    double logLikelihoodWithout(const std::vector<MiniStep*>& removed)
    {
        std::vector<MiniStep*> successors;
        for (MiniStep* pStep : removed)
        {
            successors.push_back(pStep->pNext());
        }
        for (MiniStep* pStep : removed)
        {
            chain()->remove(pStep);
        }
        pSimulation->updateProbabilities();
        const double result = pSimulation->calculateLikelihood();
        for (std::size_t i = removed.size(); i-- > 0;)
        {
            chain()->insertBefore(removed[i], successors[i]);
        }
        pSimulation->updateProbabilities();
        return result;
    }
};

bool sameTie(const MiniStep* pA, const MiniStep* pB)
{
    return pA->ego() == pB->ego() &&
        static_cast<const NetworkChange*>(pA)->alter() ==
        static_cast<const NetworkChange*>(pB)->alter();
}

// The later ministep of the same tie that cancels pStep, when the two are a
// pair the deletion may choose: not neighbours, the tie observed at both
// ends; null otherwise.
MiniStep* partner(const FixedChain& rChain, MiniStep* pStep)
{
    for (MiniStep* pLater = pStep->pNext(); pLater != rChain.chain()->pLast();
         pLater = pLater->pNext())
    {
        if (sameTie(pStep, pLater))
        {
            return pLater != pStep->pNext() && !rChain.missingTie(pStep) ? pLater : nullptr;
        }
    }
    return nullptr;
}

// Deletes with stretches of one, which keep their order; returns the
// proposal probabilities seen over the seeds.
std::set<double> seenProbabilities(
    const std::function<std::unique_ptr<FixedChain>()>& make, int seeds)
{
    std::set<double> seen;
    for (int seed = 1; seed <= seeds; seed++)
    {
        std::unique_ptr<FixedChain> pChain = make();
        testsupport::withRSeed(seed, [&] { pChain->pSimulation->deletePermute(1); });
        seen.insert(pChain->pSimulation->proposalProbability());
    }
    return seen;
}

void expectSeenExactly(const std::set<double>& seen, const std::vector<double>& expected)
{
    ASSERT_EQ(seen.size(), expected.size());
    auto iter = seen.begin();
    std::vector<double> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    for (double value : sorted)
    {
        EXPECT_NEAR(*iter++, value, 1e-12 * value);
    }
}

} // namespace

TEST(MLDeletionRatioTest, DeletingACancellingPairHasTheRatioOfItsReverse)
{
    // Pairs (2,3) and (3,0), each around one other toggle: ending in
    // {(0,1), (1,2)}.
    const std::vector<std::pair<int, int>> toggles = {{2, 3}, {0, 1}, {2, 3}, {3, 0}, {1, 2},
        {3, 0}};
    for (bool simple : {false, true})
    {
        auto make = [&]
        {
            return std::unique_ptr<FixedChain>(
                new FixedChain({{0, 1}, {1, 2}}, toggles, {}, simple));
        };
        std::unique_ptr<FixedChain> pChain = make();
        FixedChain& chain = *pChain;
        const double logLikelihood = chain.pSimulation->calculateLikelihood();
        std::vector<MiniStep*> firsts;
        for (MiniStep* pStep : steps(chain.chain()))
        {
            if (partner(chain, pStep))
            {
                firsts.push_back(pStep);
            }
        }
        ASSERT_EQ(firsts.size(), 2u);
        const int pairs = static_cast<int>(firsts.size());
        const int remaining = static_cast<int>(toggles.size()) - 2;
        std::vector<double> expected;
        for (MiniStep* pFirst : firsts)
        {
            MiniStep* pSecond = partner(chain, pFirst);
            // The reverse insertion: at pFirst's successor p, one of the
            // remaining ministeps; the partner before one of the ministeps
            // after p up to the next of the tie, or the end.
            int positions = 0;
            for (MiniStep* pStep = pFirst->pNext()->pNext();; pStep = pStep->pNext())
            {
                if (pStep == pSecond)
                {
                    continue;
                }
                positions++;
                if (pStep == chain.chain()->pLast() || sameTie(pStep, pFirst))
                {
                    break;
                }
            }
            const double reverse = INSERT_PERMUTE / remaining *
                std::exp(pFirst->logOptionSetProbability() + pFirst->logChoiceProbability()) /
                positions;
            const double forward = DELETE_PERMUTE / pairs;
            const double ratio =
                std::exp(chain.logLikelihoodWithout({pFirst, pSecond}) - logLikelihood) *
                reverse / forward;
            ASSERT_LT(ratio, 0.9) << "a ratio below 1 shows in the proposal probability";
            expected.push_back(ratio);
        }
        EXPECT_NE(expected[0], expected[1]);
        expectSeenExactly(seenProbabilities(make, 30), expected);
    }
}

TEST(MLDeletionRatioTest, DeletingAToggleOfATieMissingAtTheEndHasTheRatioOfItsReverse)
{
    // (1,3) and (2,0) are missing at the end; neither stands last, nor
    // before a toggle of its own ego.
    const std::vector<std::pair<int, int>> toggles = {{1, 3}, {0, 1}, {2, 0}, {3, 2}};
    const TieSet missing = {{1, 3}, {2, 0}};
    for (bool simple : {false, true})
    {
        auto make = [&]
        {
            std::unique_ptr<FixedChain> pChain(
                new FixedChain({{0, 1}, {3, 2}}, toggles, missing, simple));
            pChain->pSimulation->missingNetworkProbability(1);
            return pChain;
        };
        std::unique_ptr<FixedChain> pChain = make();
        FixedChain& chain = *pChain;
        const double logLikelihood = chain.pSimulation->calculateLikelihood();
        std::vector<MiniStep*> candidates;
        for (MiniStep* pStep : steps(chain.chain()))
        {
            if (chain.missingTie(pStep))
            {
                candidates.push_back(pStep);
            }
        }
        ASSERT_EQ(candidates.size(), 2u);
        const int remaining = static_cast<int>(toggles.size()) - 1;
        std::vector<double> expected;
        for (MiniStep* pStep : candidates)
        {
            // The reverse insertion puts the toggle before its successor,
            // one of the remaining ministeps; the deletion chooses it among
            // the toggles of missing ties.
            const double reverse = INSERT_PERMUTE / remaining *
                std::exp(pStep->logOptionSetProbability() + pStep->logChoiceProbability());
            const double forward = DELETE_PERMUTE * 1.0 / candidates.size();
            const double ratio =
                std::exp(chain.logLikelihoodWithout({pStep}) - logLikelihood) * reverse /
                forward;
            ASSERT_LT(ratio, 0.9);
            expected.push_back(ratio);
        }
        EXPECT_NE(expected[0], expected[1]);
        expectSeenExactly(seenProbabilities(make, 30), expected);
    }
}
