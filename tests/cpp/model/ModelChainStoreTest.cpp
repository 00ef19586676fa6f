/*
 * Tests how a Model stores chains per period, and the settings it holds for likelihood estimation.
 * The fixture builds one group of data and makes chains whose mu() value serves as a label, so a
 * period's list can be compared as plain numbers. chainStore puts a copy of the given chain at the
 * end of a list; clearChainStore, deleteLastChainStore and forgetData take copies out again. The
 * lists must exist first, made either by setupChainStore or, on the first store, from the period
 * count. The settings tests at the end need no data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "data/ActorSet.h"
#include "data/Data.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "ml/Chain.h"
#include "ml/NetworkChange.h"
#include "model/Model.h"

using namespace korva;

namespace
{

// (ego, alter, reciprocal rate) of every ministep in chain order.
typedef std::vector<std::tuple<int, int, double>> StepList;

// Walks from the step after pFirst() up to pLast(), so the two end markers are left out and a
// chain without ministeps gives an empty list.
StepList steps(const Chain& rChain)
{
    StepList result;
    for (const MiniStep* pStep = rChain.pFirst()->pNext(); pStep != rChain.pLast();
         pStep = pStep->pNext())
    {
        const NetworkChange* pChange = dynamic_cast<const NetworkChange*>(pStep);
        // A ministep that is not a NetworkChange gets alter -1, which no actor in these tests has.
        result.emplace_back(pStep->ego(), pChange ? pChange->alter() : -1,
            pStep->reciprocalRate());
    }
    return result;
}

// A group of four actors with one network over three observations; chains
// are told apart by their sums of reciprocal rates.
class ModelStoredChainsTest : public ::testing::Test
{
protected:
    ModelStoredChainsTest() : lgroup(3)
    {
        lpActors = lgroup.createActorSet("actors", 4);
        lpFriends = lgroup.createOneModeNetworkData("friends", lpActors);
    }

    // A chain of period 0 with one ministep (0 -> 1) of reciprocal rate mu.
    std::unique_ptr<Chain> chainWithMu(double mu)
    {
        std::unique_ptr<Chain> pChain(new Chain(&lgroup));
        pChain->period(0);
        addStep(*pChain, 0, 1, mu);
        return pChain;
    }

    // Appends a ministep: pLast() is an end marker, so inserting before it keeps the steps in the
    // order of the calls. The last argument of NetworkChange is true when ego and alter are the
    // same actor.
    void addStep(Chain& rChain, int ego, int alter, double reciprocalRate)
    {
        MiniStep* pStep = new NetworkChange(lpFriends, ego, alter, ego == alter);
        pStep->reciprocalRate(reciprocalRate);
        rChain.insertBefore(pStep, rChain.pLast());
    }

    void store(Model& rModel, const std::vector<double>& mus, int period)
    {
        for (double mu : mus)
        {
            // The temporary chain dies at the end of this statement; the Model keeps only its own
            // copy.
            rModel.chainStore(*chainWithMu(mu), period);
        }
    }

    // Lists the labels of a period's chains in stored order. A chain from chainWithMu has a single
    // step, so its mu is that step's reciprocal rate: {4, 5} means that the chains made with 4 and
    // 5 are left.
    static std::vector<double> mus(Model& rModel, int period)
    {
        std::vector<double> result;
        for (const Chain* pChain : rModel.rChainStore(period))
        {
            result.push_back(pChain->mu());
        }
        return result;
    }

    Data lgroup;
    ActorSet* lpActors;
    OneModeNetworkLongitudinalData* lpFriends;
};

TEST_F(ModelStoredChainsTest, TrimmingKeepsTheNewestChainsOldestFirst)
{
    // Five chains go into period 1. Keeping 2 drops the three at the front and leaves {4, 5}. A
    // count of zero or below empties the list, and a count at or above the length changes nothing.
    const std::vector<double> all = {1, 2, 3, 4, 5};
    const struct
    {
        int keep;
        std::vector<double> expected;
    } cases[] = {
        {2, {4, 5}},
        {1, {5}},
        {4, {2, 3, 4, 5}},
        {0, {}},
        {-1, {}},
        {5, all},
        {9, all},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("keep " + std::to_string(c.keep));
        // Trimming cannot be undone, so every case fills a Model of its own.
        Model model;
        model.setupChainStore(2);
        store(model, all, 1);
        // The chain in period 0 shows that trimming period 1 leaves the other list alone.
        store(model, {7}, 0);
        model.clearChainStore(c.keep, 1);
        EXPECT_EQ(mus(model, 1), c.expected);
        EXPECT_EQ(mus(model, 0), std::vector<double>{7});
    }
    // An empty period stays empty.
    Model model;
    model.setupChainStore(1);
    model.clearChainStore(3, 0);
    model.clearChainStore(0, 0);
    EXPECT_TRUE(model.rChainStore(0).empty());
}

TEST_F(ModelStoredChainsTest, StoringIntoAStoreNeverSetUpMakesOneListPerPeriod)
{
    Model model;
    model.numberOfPeriods(4);
    // setupChainStore was not called, so this first store makes the lists from the period count:
    // four periods give lists 0 to 3, and period 4 throws.
    store(model, {2.5}, 2);
    for (int period : {0, 1, 3})
    {
        EXPECT_TRUE(model.rChainStore(period).empty()) << period;
    }
    EXPECT_EQ(mus(model, 2), std::vector<double>{2.5});
    EXPECT_THROW(model.rChainStore(4), std::out_of_range);

    // A store that has lists keeps their number.
    Model small;
    small.numberOfPeriods(4);
    small.setupChainStore(2);
    // The period count says 4, but two lists exist already. Storing does not add more, so period 3
    // is refused although the count would allow it.
    EXPECT_THROW(small.chainStore(*chainWithMu(1), 3), std::out_of_range);
    store(small, {1}, 1);
    EXPECT_THROW(small.rChainStore(2), std::out_of_range);

    // Without periods there is no list to store into.
    Model none;
    EXPECT_THROW(none.chainStore(*chainWithMu(1), 0), std::out_of_range);
}

TEST_F(ModelStoredChainsTest, StoredChainIsAnIndependentCopy)
{
    Model model;
    model.setupChainStore(1);
    std::unique_ptr<Chain> pOriginal(new Chain(&lgroup));
    pOriginal->period(0);
    // The rates add up to 0.2 + 0.3 + 0.5 = 1.0, the mu expected of the copy, and their squares to
    // 0.04 + 0.09 + 0.25 = 0.38, its sigma2. The second step has ego equal to alter, so that kind
    // of step must be copied too.
    addStep(*pOriginal, 0, 1, 0.2);
    addStep(*pOriginal, 2, 2, 0.3);
    addStep(*pOriginal, 3, 0, 0.5);
    // Initial state differences are read through a list of their own, so the copy is checked for
    // them separately from its ministeps.
    pOriginal->addInitialStateDifference(new NetworkChange(lpFriends, 1, 3, false));
    const StepList before = steps(*pOriginal);

    model.chainStore(*pOriginal, 0);
    ASSERT_EQ(model.rChainStore(0).size(), 1u);
    const Chain* pStored = model.rChainStore(0)[0];
    ASSERT_NE(pStored, pOriginal.get());
    EXPECT_EQ(steps(*pStored), before);
    EXPECT_EQ(pStored->period(), 0);
    EXPECT_DOUBLE_EQ(pStored->mu(), 1.0);
    for (const MiniStep* pStep = pStored->pFirst()->pNext(); pStep != pStored->pLast();
         pStep = pStep->pNext())
    {
        // A copied step must point to the copy. A pointer left at the original would dangle once
        // that chain is deleted below.
        EXPECT_EQ(pStep->pChain(), pStored);
    }

    // Change the original in every way, then delete it.
    pOriginal->pFirst()->pNext()->reciprocalRate(9.0);
    addStep(*pOriginal, 1, 2, 4.0);
    // Four steps now stand between the end markers, so two back from pLast() is the third one,
    // from 3 to 0 with rate 0.5.
    MiniStep* pRemoved = pOriginal->pLast()->pPrevious()->pPrevious();
    pOriginal->remove(pRemoved);
    // remove() takes the step out of the chain without deleting it, so the test has to do that.
    delete pRemoved;
    pOriginal.reset();

    // The original is gone by now, so these reads succeed only if the stored chain has steps of
    // its own.
    EXPECT_EQ(steps(*pStored), before);
    EXPECT_DOUBLE_EQ(pStored->mu(), 1.0);
    EXPECT_DOUBLE_EQ(pStored->sigma2(), 0.04 + 0.09 + 0.25);
    ASSERT_EQ(pStored->rInitialStateDifferences().size(), 1u);
    EXPECT_EQ(pStored->rInitialStateDifferences()[0]->ego(), 1);

    // Storing the same chain twice gives two distinct copies.
    std::unique_ptr<Chain> pTwice = chainWithMu(0.7);
    model.chainStore(*pTwice, 0);
    model.chainStore(*pTwice, 0);
    // Index 0 still holds the copy of the first chain; the two new copies are at 1 and 2.
    ASSERT_EQ(model.rChainStore(0).size(), 3u);
    EXPECT_NE(model.rChainStore(0)[1], model.rChainStore(0)[2]);
    EXPECT_NE(model.rChainStore(0)[1], pTwice.get());
}

TEST_F(ModelStoredChainsTest, DeletingTheNewestChain)
{
    Model model;
    model.setupChainStore(2);
    store(model, {1, 2, 3}, 0);
    model.deleteLastChainStore(0);
    EXPECT_EQ(mus(model, 0), (std::vector<double>{1, 2}));

    // The round of a likelihood call that does not keep its starting chain:
    // the list keeps its length and ends with the improved chain.
    std::unique_ptr<Chain> pWorking(model.rChainStore(0).back()->copyChain());
    // The working copy has to be made before this call, because the stored chain it comes from is
    // taken out here. The list goes from {1, 2} to {1}, and storing the changed copy gives {1, 6}.
    model.deleteLastChainStore(0);
    pWorking->pFirst()->pNext()->reciprocalRate(6.0);
    model.chainStore(*pWorking, 0);
    EXPECT_EQ(mus(model, 0), (std::vector<double>{1, 6}));

    model.deleteLastChainStore(0);
    model.deleteLastChainStore(0);
    EXPECT_TRUE(model.rChainStore(0).empty());
    // The list of period 0 is empty by now, and an empty list throws just as a missing one does.
    // With two lists, periods 2 and -1 are both outside the range.
    EXPECT_THROW(model.deleteLastChainStore(0), std::out_of_range);
    EXPECT_THROW(model.deleteLastChainStore(2), std::out_of_range);
    EXPECT_THROW(model.clearChainStore(1, -1), std::out_of_range);
}

TEST_F(ModelStoredChainsTest, ForgettingAGroupDropsItsChainsAndValuesOnly)
{
    // The second group uses the same variable and actor set names as the first, so telling the
    // groups apart by name would drop the wrong chains.
    Data other(3);
    OneModeNetworkLongitudinalData* pOtherFriends =
        other.createOneModeNetworkData("friends", other.createActorSet("actors", 4));
    std::unique_ptr<Chain> pOtherChain(new Chain(&other));
    pOtherChain->period(0);
    MiniStep* pStep = new NetworkChange(pOtherFriends, 1, 2, false);
    pStep->reciprocalRate(8);
    pOtherChain->insertBefore(pStep, pOtherChain->pLast());

    Model model;
    model.setupChainStore(2);
    // Period 0 becomes 1, 8, 2 with the other group's chain in the middle, and period 1 holds that
    // group's chain alone. Forgetting has to close the gap without changing the order, and has to
    // leave period 1 as an empty list that can still be read.
    store(model, {1}, 0);
    model.chainStore(*pOtherChain, 0);
    store(model, {2}, 0);
    model.chainStore(*pOtherChain, 1);
    for (Data* pData : {&lgroup, &other})
    {
        // Both groups get the same target, and both variables the same basic rate. After
        // forgetting, a value back at 1 was dropped, and one still at 5 or 4.0 was kept.
        model.targetChange(pData, 1, 5);
    }
    for (LongitudinalData* pVariable : {static_cast<LongitudinalData*>(lpFriends),
             static_cast<LongitudinalData*>(pOtherFriends)})
    {
        model.basicRateParameter(pVariable, 0, 4.0);
    }
    model.settingRateParameter(pOtherFriends, "primary", 0, 3.0);

    // The serial, not the address, tells the groups apart.
    EXPECT_NE(lgroup.serial(), other.serial());
    // The serial survives copying, which lets a stored copy be matched to its group. copyChain
    // gives the caller a chain to own, so the temporary unique_ptr deletes it.
    EXPECT_EQ(std::unique_ptr<Chain>(pOtherChain->copyChain())->dataSerial(), other.serial());
    model.forgetData(&other);
    EXPECT_EQ(mus(model, 0), (std::vector<double>{1, 2}));
    EXPECT_TRUE(model.rChainStore(1).empty());
    EXPECT_EQ(model.targetChange(&other, 1), 1);
    EXPECT_EQ(model.targetChange(&lgroup, 1), 5);
    EXPECT_DOUBLE_EQ(model.basicRateParameter(pOtherFriends, 0), 1.0);
    EXPECT_DOUBLE_EQ(model.basicRateParameter(lpFriends, 0), 4.0);
    EXPECT_DOUBLE_EQ(model.settingRateParameter(pOtherFriends, "primary", 0), 1.0);

    // Every model that exists forgets.
    Model second;
    second.numberOfPeriods(1);
    second.chainStore(*chainWithMu(6), 0);
    model.chainStore(*chainWithMu(7), 1);
    // The call names no particular Model, yet it must reach both: the first holds chains of this
    // group in two periods, the second in one.
    Model::forgetDataInEveryModel(&lgroup);
    EXPECT_TRUE(second.rChainStore(0).empty());
    EXPECT_TRUE(model.rChainStore(0).empty());
    EXPECT_TRUE(model.rChainStore(1).empty());
}

TEST(ModelLikelihoodSettingsTest, PermutationLengthsPerPeriod)
{
    Model model;
    model.numberOfPeriods(3);
    model.setupChainStore(3);
    model.initialPermutationLength(2.0);
    // This call gives the initial length to each period, so the initial length has to be set
    // before it. The Model named fresh below never makes the call and has no length to read, even
    // for period 0.
    model.initializeCurrentPermutationLength();
    for (int period = 0; period < 3; period++)
    {
        EXPECT_DOUBLE_EQ(model.currentPermutationLength(period), 2.0);
    }
    model.currentPermutationLength(1, 3.5);
    EXPECT_DOUBLE_EQ(model.currentPermutationLength(0), 2.0);
    EXPECT_DOUBLE_EQ(model.currentPermutationLength(1), 3.5);
    EXPECT_DOUBLE_EQ(model.currentPermutationLength(2), 2.0);

    // A second set-up starts afresh: the lengths reached are gone.
    model.initialPermutationLength(7.0);
    model.initializeCurrentPermutationLength();
    for (int period = 0; period < 3; period++)
    {
        EXPECT_DOUBLE_EQ(model.currentPermutationLength(period), 7.0);
    }
    EXPECT_THROW(model.currentPermutationLength(3), std::out_of_range);
    EXPECT_THROW(model.currentPermutationLength(-1, 1.0), std::out_of_range);

    Model fresh;
    EXPECT_THROW(fresh.currentPermutationLength(0), std::out_of_range);
}

TEST(ModelLikelihoodSettingsTest, MissingProbabilitiesKeepTheFirstSetUp)
{
    Model model;
    // The setter takes no period: the order of the calls decides, so 0.1 belongs to period 0 and
    // 0.2 to period 1. Later calls do not replace these values.
    model.missingNetworkProbability(0.1);
    model.missingBehaviorProbability(0.6);
    model.missingNetworkProbability(0.2);
    model.missingBehaviorProbability(0.7);
    // A second set-up of the two periods.
    model.missingNetworkProbability(0.3);
    model.missingBehaviorProbability(0.8);
    model.missingNetworkProbability(0.4);
    model.missingBehaviorProbability(0.9);

    EXPECT_DOUBLE_EQ(model.missingNetworkProbability(0), 0.1);
    EXPECT_DOUBLE_EQ(model.missingNetworkProbability(1), 0.2);
    EXPECT_DOUBLE_EQ(model.missingBehaviorProbability(0), 0.6);
    EXPECT_DOUBLE_EQ(model.missingBehaviorProbability(1), 0.7);
    // Four values were given for each probability, so index 4 is the first one past the end.
    EXPECT_THROW(model.missingNetworkProbability(4), std::out_of_range);
    EXPECT_THROW(model.missingBehaviorProbability(-1), std::out_of_range);
}

TEST(ModelLikelihoodSettingsTest, EachSettingKeepsItsOwnValue)
{
    Model model;
    EXPECT_EQ(model.numberMLSteps(), 0);
    EXPECT_FALSE(model.localML());
    model.numberMLSteps(25);
    model.maximumPermutationLength(40.0);
    model.minimumPermutationLength(2.0);
    model.initialPermutationLength(20.0);
    // The seven probabilities all differ, so a setter or getter using another setting's member
    // would read back a wrong number.
    model.insertDiagonalProbability(0.11);
    model.cancelDiagonalProbability(0.12);
    model.permuteProbability(0.13);
    model.insertPermuteProbability(0.14);
    model.deletePermuteProbability(0.15);
    model.insertRandomMissingProbability(0.16);
    model.deleteRandomMissingProbability(0.17);
    model.localML(true);

    // Exact comparison works for the floating-point settings too, because they are stored and read
    // back without arithmetic.
    EXPECT_EQ(model.numberMLSteps(), 25);
    EXPECT_EQ(model.maximumPermutationLength(), 40.0);
    EXPECT_EQ(model.minimumPermutationLength(), 2.0);
    EXPECT_EQ(model.initialPermutationLength(), 20.0);
    EXPECT_EQ(model.insertDiagonalProbability(), 0.11);
    EXPECT_EQ(model.cancelDiagonalProbability(), 0.12);
    EXPECT_EQ(model.permuteProbability(), 0.13);
    EXPECT_EQ(model.insertPermuteProbability(), 0.14);
    EXPECT_EQ(model.deletePermuteProbability(), 0.15);
    EXPECT_EQ(model.insertRandomMissingProbability(), 0.16);
    EXPECT_EQ(model.deleteRandomMissingProbability(), 0.17);
    EXPECT_TRUE(model.localML());
}

} // namespace
