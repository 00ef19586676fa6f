/*
 * Tests ministeps from the option that identifies them up to the canceling pairs they form in a
 * chain. An option names the variable, the ego and the alter a step acts on, and steps with equal
 * options are linked through pNextWithSameOption. The first tests build steps on their own and
 * check their fresh state, their copies and reverses, and their missing flags. The fixture at the
 * end links steps in a chain of period 0, where the pair test combines that link, the direct
 * successor and the missing flags of the period.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ml/BehaviorChange.h"
#include "ml/Chain.h"
#include "ml/ChainTestSupport.h"
#include "ml/MiniStep.h"
#include "ml/NetworkChange.h"
#include "ml/Option.h"

using namespace korva;
using chaintest::Group;

TEST(OptionTest, OrdersByVariableThenEgoThenAlter)
{
    struct Case
    {
        Option a;
        Option b;
        bool less;
    };
    // Variable outranks ego and ego outranks alter: Option(0, 5, 5) comes before Option(1, 0, 0)
    // because 0 < 1 settles it, however large the rest is. The last row checks that ids compare as
    // signed numbers, so -1 comes before 0 although the egos point the other way.
    const Case cases[] = {
        {Option(0, 5, 5), Option(1, 0, 0), true},
        {Option(1, 0, 0), Option(0, 5, 5), false},
        {Option(1, 2, 9), Option(1, 3, 0), true},
        {Option(1, 3, 0), Option(1, 2, 9), false},
        {Option(1, 2, 3), Option(1, 2, 4), true},
        {Option(1, 2, 4), Option(1, 2, 3), false},
        {Option(1, 2, 3), Option(1, 2, 3), false},
        {Option(-1, 0, 0), Option(0, -5, -5), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.a.variable()) + "," + std::to_string(c.a.ego()) + "," +
            std::to_string(c.a.alter()));
        EXPECT_EQ(c.a < c.b, c.less);
        // Equality has to agree with the ordering, or options would behave differently in sorted
        // containers and in direct comparisons. For (1, 2, 3) against itself neither side is less,
        // so == must hold.
        EXPECT_EQ(c.a == c.b, !(c.a < c.b) && !(c.b < c.a));
    }
    EXPECT_TRUE(Option(1, 2, 3) == Option(1, 2, 3));
    EXPECT_FALSE(Option(1, 2, 3) == Option(1, 3, 2));
}

TEST(MiniStepTest, NewStepsAreFreshAndUnlinked)
{
    Group group;
    NetworkChange step(group.pFriends, 1, 2, false);
    EXPECT_TRUE(step.networkMiniStep());
    EXPECT_FALSE(step.behaviorMiniStep());
    EXPECT_EQ(*step.pOption(), Option(0, 1, 2));
    EXPECT_EQ(step.variableId(), 0);
    EXPECT_EQ(step.variableName(), "friends");
    EXPECT_EQ(step.pChain(), nullptr);
    EXPECT_EQ(step.pPrevious(), nullptr);
    EXPECT_EQ(step.pNextWithSameOption(), nullptr);
    EXPECT_EQ(step.changeContributions(), nullptr);
    // -1 marks a step that is in none of the chain's lists; 0 could not serve, being a valid list
    // position.
    EXPECT_EQ(step.index(), -1);
    EXPECT_EQ(step.diagonalIndex(), -1);
    EXPECT_EQ(step.consecutiveCancelingPairIndex(), -1);
    EXPECT_EQ(step.missingIndex(), -1);
    EXPECT_EQ(step.reciprocalRate(), 0);
    EXPECT_FALSE(step.diagonal());

    BehaviorChange up(group.pSmoke, 3, 1);
    EXPECT_TRUE(up.behaviorMiniStep());
    EXPECT_FALSE(up.networkMiniStep());
    // A behaviour step has no alter and holds 0 there. The difference is not part of the option,
    // so steps up and down of one actor share it and can be linked as a pair.
    EXPECT_EQ(*up.pOption(), Option(2, 3, 0));
    EXPECT_FALSE(up.diagonal());

    // The plain step: no data, no change, no copies.
    MiniStep plain(nullptr, 0);
    EXPECT_FALSE(plain.networkMiniStep());
    EXPECT_FALSE(plain.behaviorMiniStep());
    EXPECT_FALSE(plain.missing(0));
    EXPECT_EQ(plain.variableId(), -1);
    EXPECT_EQ(plain.createCopyMiniStep(), nullptr);
    EXPECT_EQ(plain.createReverseMiniStep(), nullptr);
    EXPECT_FALSE(plain.firstOfConsecutiveCancelingPair());
    // There is nothing to expect here: the call passes by returning without using the null
    // variable.
    plain.makeChange(nullptr);
}

TEST(MiniStepTest, NetworkReverseAndCopyAreEqualFreshToggles)
{
    Group group;
    // A diagonal two-mode step: the no-change alter is the number of events.
    NetworkChange step(group.pVisits, 1, 3, true);
    // Values other than the defaults, so that a copy or reverse carrying any of them over would
    // fail the checks for 0 and null below.
    step.reciprocalRate(0.25);
    step.logChoiceProbability(-1.5);
    step.logOptionSetProbability(-2.5);
    step.changeContributions(new ChangeContributionMap());
    for (bool reverse : {true, false})
    {
        // The made step joins no chain, so the test itself must delete it.
        std::unique_ptr<MiniStep> pMade(
            reverse ? step.createReverseMiniStep() : step.createCopyMiniStep());
        // Ends the test before the static_cast below, which is valid only for a network step.
        ASSERT_TRUE(pMade->networkMiniStep());
        const NetworkChange& made = static_cast<const NetworkChange&>(*pMade);
        EXPECT_EQ(made.pNetworkData(), group.pVisits);
        EXPECT_EQ(made.ego(), 1);
        EXPECT_EQ(made.alter(), 3);
        // A toggle undoes itself, so unlike a behaviour step the reverse has the same content as
        // the copy.
        EXPECT_TRUE(made.diagonal());
        // Compares addresses, the next line contents: the made step has an equal option of its
        // own, not the original's.
        EXPECT_NE(made.pOption(), step.pOption());
        EXPECT_EQ(*made.pOption(), *step.pOption());
        EXPECT_EQ(made.reciprocalRate(), 0);
        EXPECT_EQ(made.logChoiceProbability(), 0);
        EXPECT_EQ(made.logOptionSetProbability(), 0);
        EXPECT_EQ(made.changeContributions(), nullptr);
    }
    // Diagonal steps change nothing and need no variable.
    step.makeChange(nullptr);
}

TEST(MiniStepTest, BehaviorReverseNegatesAndCopyKeepsTheDifference)
{
    Group group;
    // 0 is its own negative, so the reverse of a diagonal step must stay diagonal, while -1 and 1
    // swap.
    for (int difference : {-1, 0, 1})
    {
        SCOPED_TRACE(difference);
        BehaviorChange step(group.pSmoke, 2, difference);
        EXPECT_EQ(step.diagonal(), difference == 0);
        std::unique_ptr<MiniStep> pReverse(step.createReverseMiniStep());
        std::unique_ptr<MiniStep> pCopy(step.createCopyMiniStep());
        const BehaviorChange& reverse = static_cast<const BehaviorChange&>(*pReverse);
        const BehaviorChange& copy = static_cast<const BehaviorChange&>(*pCopy);
        EXPECT_EQ(reverse.difference(), -difference);
        EXPECT_EQ(copy.difference(), difference);
        EXPECT_EQ(reverse.diagonal(), difference == 0);
        EXPECT_EQ(copy.diagonal(), difference == 0);
        for (const BehaviorChange* pMade : {&reverse, &copy})
        {
            EXPECT_EQ(pMade->pBehaviorData(), group.pSmoke);
            EXPECT_EQ(pMade->ego(), 2);
            EXPECT_EQ(*pMade->pOption(), Option(2, 2, 0));
        }
    }
    BehaviorChange none(group.pSmoke, 2, 0);
    none.makeChange(nullptr);
}

TEST(MiniStepTest, MissingFlagsReadTheStartAndTheEndObservation)
{
    Group group;
    // Networks take ego, alter and then the observation; the behaviour below takes the observation
    // first, so missing(2, 1, true) is actor 1 at observation 2.
    group.pFriends->missing(0, 1, 0, true);
    group.pFriends->missing(0, 2, 1, true);
    group.pVisits->missing(1, 2, 1, true);
    group.pSmoke->missing(2, 1, true);

    NetworkChange missingFirst(group.pFriends, 0, 1, false);
    NetworkChange missingSecond(group.pFriends, 0, 2, false);
    NetworkChange observed(group.pFriends, 1, 0, false);
    NetworkChange lastEvent(group.pVisits, 1, 2, false);
    NetworkChange noEvent(group.pVisits, 1, 3, true);
    BehaviorChange missingLast(group.pSmoke, 1, 1);
    MiniStep plain(nullptr, 0);

    struct Case
    {
        const MiniStep* pStep;
        int period;
        bool start;
        bool end;
    };
    // Period p runs from observation p to p + 1, so one missing value shows up in two periods. Tie
    // (0, 2), missing at observation 1, is missing at the end of period 0 and at the start of
    // period 1.
    const Case cases[] = {
        {&missingFirst, 0, true, false},
        {&missingFirst, 1, false, false},
        {&missingSecond, 0, false, true},
        {&missingSecond, 1, true, false},
        {&observed, 0, false, false},
        {&lastEvent, 0, false, true},
        {&lastEvent, 1, true, false},
        // One past the last event is no tie: never missing.
        {&noEvent, 0, false, false},
        {&noEvent, 1, false, false},
        {&missingLast, 0, false, false},
        {&missingLast, 1, false, true},
        {&plain, 1, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pStep->variableName() + " ego " + std::to_string(c.pStep->ego()) +
            " period " + std::to_string(c.period));
        EXPECT_EQ(c.pStep->missingStart(c.period), c.start);
        EXPECT_EQ(c.pStep->missingEnd(c.period), c.end);
        EXPECT_EQ(c.pStep->missing(c.period), c.start || c.end);
    }
}

// Steps of one option with the given number of other steps between them,
// in a chain of period 0.
class CancelingPairTest : public ::testing::Test
{
protected:
    CancelingPairTest() : lchain(&lgroup.data)
    {
        // The pair test needs a period to choose the observations it checks; period 0 means
        // observations 0 and 1.
        lchain.period(0);
    }

    // Appends the step and returns it.
    MiniStep* append(MiniStep* pStep)
    {
        // pLast() closes the chain and is no real step, so inserting before it appends.
        lchain.insertBefore(pStep, lchain.pLast());
        return pStep;
    }

    // The fillers toggle advice ties of ego 3 with a different alter each. Their options differ
    // from each other and from those of the tested steps, so they separate a pair without forming
    // one or breaking its link.
    void appendFiller(int count)
    {
        for (int k = 0; k < count; k++)
        {
            append(new NetworkChange(lgroup.pAdvice, 3, k, false));
        }
    }

    // Must stay declared before the chain: members are built in this order, and the chain's
    // constructor receives the address of the group's data.
    Group lgroup;
    Chain lchain;
};

TEST_F(CancelingPairTest, NetworkTogglesPairOnlyWithAStepBetween)
{
    MiniStep* pFirst = append(new NetworkChange(lgroup.pFriends, 0, 1, false));
    MiniStep* pSecond = append(new NetworkChange(lgroup.pFriends, 0, 1, false));
    // The link alone does not make a pair: here the next step with the same option is also the
    // direct successor, so nothing lies between the two toggles.
    EXPECT_EQ(pFirst->pNextWithSameOption(), pSecond);
    EXPECT_FALSE(pFirst->firstOfConsecutiveCancelingPair());
    EXPECT_EQ(lchain.consecutiveCancelingPairCount(), 0);

    // A step put between them makes them a pair.
    lchain.insertBefore(new NetworkChange(lgroup.pAdvice, 3, 0, false), pSecond);
    EXPECT_TRUE(pFirst->firstOfConsecutiveCancelingPair());
    // The chain has to notice the new pair although the inserted step has another option and
    // neither toggle was moved. The list holds only the first step of a pair.
    ASSERT_EQ(lchain.consecutiveCancelingPairCount(), 1);
    EXPECT_EQ(lchain.rConsecutiveCancelingPairs()[0], pFirst);
    // No later step has the same option, so the second toggle starts no pair.
    EXPECT_FALSE(pSecond->firstOfConsecutiveCancelingPair());
}

TEST_F(CancelingPairTest, TiesMissingAtEitherEndOfThePeriodFormNoPair)
{
    // One tie is missing at the start of period 0 and one at its end; either is enough to rule out
    // a pair. Tie (0, 3) is the control that does form one.
    lgroup.pFriends->missing(0, 1, 0, true);
    lgroup.pFriends->missing(0, 2, 1, true);
    // The second period (observations 1 and 2) of tie (0, 1) is observed.
    lgroup.pFriends->missing(2, 3, 2, true);
    struct Case
    {
        int alter;
        bool pair;
    };
    for (const Case& c : {Case{1, false}, Case{2, false}, Case{3, true}})
    {
        SCOPED_TRACE(c.alter);
        MiniStep* pFirst = append(new NetworkChange(lgroup.pFriends, 0, c.alter, false));
        appendFiller(1);
        append(new NetworkChange(lgroup.pFriends, 0, c.alter, false));
        EXPECT_EQ(pFirst->firstOfConsecutiveCancelingPair(), c.pair);
        EXPECT_EQ(lchain.consecutiveCancelingPairCount(), c.pair ? 1 : 0);
        // Empties the chain so that the next case counts only its own pair.
        lchain.clear();
    }
}

TEST_F(CancelingPairTest, OutsideAChainTheMissingTestIsSkipped)
{
    lgroup.pFriends->missing(0, 1, 0, true);
    NetworkChange first(lgroup.pFriends, 0, 1, false);
    NetworkChange between(lgroup.pAdvice, 2, 3, false);
    NetworkChange second(lgroup.pFriends, 0, 1, false);
    // The links a chain would maintain are set by hand. pChain() stays null, so there is no period
    // to look up, and the tie missing at observation 0 does not prevent the pair as it would in
    // the chain.
    first.pNext(&between);
    first.pNextWithSameOption(&second);
    EXPECT_TRUE(first.firstOfConsecutiveCancelingPair());
    // Diagonal steps never cancel anything.
    first.diagonal(true);
    // The links are unchanged, so the diagonal flag alone turns the result.
    EXPECT_FALSE(first.firstOfConsecutiveCancelingPair());
}

TEST_F(CancelingPairTest, BehaviorStepsPairWhenTheirDifferencesCancel)
{
    struct Case
    {
        int first;
        int second;
        int between;
        bool pair;
    };
    // The differences must add to 0 with at least one step between: 1 and -1 around one filler
    // pair, 1 and 1 add to 2 and do not, and 1 and -1 side by side fail for want of a step
    // between.
    const Case cases[] = {
        {1, -1, 1, true},
        {-1, 1, 2, true},
        {1, 1, 1, false},
        {1, -1, 0, false},
        // Diagonal steps are excluded even when the differences add to 0.
        {0, 0, 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.first) + " " + std::to_string(c.second) + " " +
            std::to_string(c.between));
        MiniStep* pFirst = append(new BehaviorChange(lgroup.pSmoke, 1, c.first));
        appendFiller(c.between);
        append(new BehaviorChange(lgroup.pSmoke, 1, c.second));
        EXPECT_EQ(pFirst->firstOfConsecutiveCancelingPair(), c.pair);
        // The chain's list must agree with the step's own answer, since the two are read
        // separately.
        EXPECT_EQ(lchain.consecutiveCancelingPairCount(), c.pair ? 1 : 0);
        lchain.clear();
    }
}
