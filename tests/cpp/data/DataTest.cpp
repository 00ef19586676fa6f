/*
 * Tests a group that creates and owns actor sets, variables, covariates, constraints and events.
 * Actor sets come first, because the factories take pointers to them and refuse those of another
 * group; the tests then add variables or events and read them back through lists and lookups by
 * name. Refused calls are checked by exception type, often with the exact message, and mostly for
 * leaving the group unchanged. Replaced global new and delete operators share one block count,
 * which the last test compares before and after a group's life.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <new>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ActorSet.h"
#include "data/BehaviorLongitudinalData.h"
#include "data/ChangingCovariate.h"
#include "data/ChangingDyadicCovariate.h"
#include "data/ConstantCovariate.h"
#include "data/ConstantDyadicCovariate.h"
#include "data/ContinuousLongitudinalData.h"
#include "data/Data.h"
#include "data/ExogenousEvent.h"
#include "data/NetworkConstraint.h"
#include "data/NetworkLongitudinalData.h"
#include "data/OneModeNetworkLongitudinalData.h"

// The count of blocks from operator new not yet deleted, kept in the plain
// build; the sanitizer build has its own allocator and leak detection, and
// there the count stays 0.
#if defined(__SANITIZE_ADDRESS__)
namespace
{
// Tells the ownership test to skip its check that the count rises, which could not hold when the
// count is fixed at 0.
constexpr bool countsBlocks = false;

long liveBlocks()
{
    return 0;
}
} // namespace
#else
namespace
{
constexpr bool countsBlocks = true;
// Initialized with a constant, so it is ready before any dynamic initialization runs and may
// itself allocate through operator new.
long lliveBlocks = 0;

long liveBlocks()
{
    return lliveBlocks;
}
} // namespace

// The other forms of new and delete of the standard library forward to these
// two (the aligned ones use their own pair).
void* operator new(std::size_t size)
{
    // malloc may return null for size 0, while operator new must return a non-null pointer on
    // success, so at least one byte is requested.
    void* pBlock = std::malloc(size == 0 ? 1 : size);
    if (!pBlock)
    {
        throw std::bad_alloc();
    }
    // Counted only after malloc has succeeded, so a failed allocation does not leave the count one
    // too high.
    lliveBlocks++;
    return pBlock;
}

void operator delete(void* pBlock) noexcept
{
    // Deleting null is allowed and matches no counted allocation, so it must leave the count
    // alone.
    if (pBlock)
    {
        lliveBlocks--;
        std::free(pBlock);
    }
}

void operator delete(void* pBlock, std::size_t) noexcept
{
    // Forwards to the unsized form, so a block is counted down once whichever form the compiler
    // picks.
    operator delete(pBlock);
}
#endif

using namespace korva;

namespace
{

// Runs body and returns the message of the exception of type E it throws;
// fails the test when it throws nothing or something else.
template<class E>
std::string messageOf(const std::function<void()>& body)
{
    // The handler for E stands before the one for std::exception, since handlers are tried in
    // order and the general one would otherwise take E as well. An exception not derived from
    // std::exception passes through to the test framework.
    try
    {
        body();
    }
    catch (const E& e)
    {
        // The text is copied into the returned string before the exception object is destroyed, so
        // the caller holds no pointer into it.
        return e.what();
    }
    catch (const std::exception& e)
    {
        ADD_FAILURE() << "unexpected exception: " << e.what();
        return "";
    }
    // Reached only when body returned normally. The failure is not fatal, so the caller goes on
    // with an empty string, and its comparison with the expected message fails too.
    ADD_FAILURE() << "no exception";
    return "";
}

// Copies the pointers in the order of the set, so that tests can index and compare them. The
// events still belong to the group, so the result must not be used after the group is gone.
std::vector<const ExogenousEvent*> eventsOf(const Data& data, int period)
{
    const EventSet* pEvents = data.pEventSet(period);
    return std::vector<const ExogenousEvent*>(pEvents->begin(), pEvents->end());
}

} // namespace

TEST(ExogenousEventTest, RecordsAndComparatorOrderByTimeThenAddress)
{
    ActorSet actors("actors", 3);
    // Elements of one array lie at rising addresses, so the two events at time 0.5 have a known
    // order: index 0 before index 1, although the actor numbers run the other way.
    ExogenousEvent events[3] = {ExogenousEvent(&actors, 2, 0.5, LEAVING),
        ExogenousEvent(&actors, 1, 0.5, JOINING), ExogenousEvent(&actors, 0, 0.25, JOINING)};
    EXPECT_EQ(events[0].pActorSet(), &actors);
    EXPECT_EQ(events[0].actor(), 2);
    EXPECT_EQ(events[0].time(), 0.5);
    EXPECT_EQ(events[0].type(), LEAVING);
    EXPECT_EQ(static_cast<int>(JOINING), 0);
    EXPECT_EQ(static_cast<int>(LEAVING), 1);

    EventComparator before;
    EXPECT_TRUE(before(&events[2], &events[0]));
    EXPECT_FALSE(before(&events[0], &events[2]));
    // Equal times: the lower address first, and no event before itself.
    EXPECT_TRUE(before(&events[0], &events[1]));
    EXPECT_FALSE(before(&events[1], &events[0]));
    // An ordered set needs a strict comparison; if an event came before itself, the set could not
    // recognize it as already present.
    EXPECT_FALSE(before(&events[1], &events[1]));

    // The braces make this an object with a comparator; with parentheses the line could be read as
    // the declaration of a function.
    EventSet set(EventComparator{});
    for (const ExogenousEvent& event : events)
    {
        set.insert(&event);
    }
    set.insert(&events[1]); // the same event again is the same element
    // Time 0.25 comes first, then the tie at 0.5 in address order. Three elements remain after
    // four insertions.
    EXPECT_EQ(std::vector<const ExogenousEvent*>(set.begin(), set.end()),
        (std::vector<const ExogenousEvent*>{&events[2], &events[0], &events[1]}));
}

TEST(NetworkConstraintTest, KeepsNamesAndType)
{
    // The numeric values are fixed here, so reordering the enumerators breaks the test even where
    // the names still compile.
    EXPECT_EQ(static_cast<int>(HIGHER), 0);
    EXPECT_EQ(static_cast<int>(DISJOINT), 1);
    EXPECT_EQ(static_cast<int>(AT_LEAST_ONE), 2);
    NetworkConstraint constraint("friends", "advice", AT_LEAST_ONE);
    EXPECT_EQ(constraint.networkName1(), "friends");
    EXPECT_EQ(constraint.networkName2(), "advice");
    EXPECT_EQ(constraint.type(), AT_LEAST_ONE);
}

TEST(DataTest, NewGroupIsEmptyWithOneEventSetPerObservation)
{
    Data data(3);
    EXPECT_EQ(data.observationCount(), 3);
    // There is a set for each of the 3 observations, although events can only be added to the 2
    // periods between them; the set of the last observation can be asked for but stays empty.
    for (int k = 0; k < 3; k++)
    {
        ASSERT_NE(data.pEventSet(k), nullptr);
        EXPECT_TRUE(data.pEventSet(k)->empty());
    }
    EXPECT_NE(data.pEventSet(0), data.pEventSet(1));
    EXPECT_TRUE(data.rActorSets().empty());
    EXPECT_TRUE(data.rDependentVariableData().empty());
    EXPECT_TRUE(data.rSimVariableData().empty());
    EXPECT_TRUE(data.rConstantCovariates().empty());
    EXPECT_TRUE(data.rChangingCovariates().empty());
    EXPECT_TRUE(data.rConstantDyadicCovariates().empty());
    EXPECT_TRUE(data.rChangingDyadicCovariates().empty());
    EXPECT_TRUE(data.rNetworkConstraints().empty());
    for (const std::string& name : {std::string("x"), std::string("")})
    {
        EXPECT_EQ(data.pActorSet(name), nullptr);
        EXPECT_EQ(data.pNetworkData(name), nullptr);
        EXPECT_EQ(data.pOneModeNetworkData(name), nullptr);
        EXPECT_EQ(data.pBehaviorData(name), nullptr);
        EXPECT_EQ(data.pContinuousData(name), nullptr);
        EXPECT_EQ(data.pSimNetworkData(name), nullptr);
        EXPECT_EQ(data.pOneModeSimNetworkData(name), nullptr);
        EXPECT_EQ(data.pConstantCovariate(name), nullptr);
        EXPECT_EQ(data.pChangingCovariate(name), nullptr);
        EXPECT_EQ(data.pConstantDyadicCovariate(name), nullptr);
        EXPECT_EQ(data.pChangingDyadicCovariate(name), nullptr);
    }

    // The lookup of an event set is bounded by the observation count 3, whereas adding an event is
    // bounded by the period count 2.
    EXPECT_EQ(messageOf<std::out_of_range>([&] { data.pEventSet(3); }),
        "pEventSet: The period 3 is not in the range [0,3)");
    EXPECT_THROW(data.pEventSet(-1), std::out_of_range);
    EXPECT_THROW(Data(-1), std::invalid_argument);
}

TEST(DataTest, ActorSetsStartActiveAndFlagsAreKeptPerActorAndObservation)
{
    Data data(3);
    ActorSet* pFirst = data.createActorSet("first", 4);
    ActorSet* pSecond = data.createActorSet("second", 2);
    ActorSet* pEmpty = data.createActorSet("empty", 0);
    EXPECT_EQ(data.rActorSets(), (std::vector<ActorSet*>{pFirst, pSecond, pEmpty}));
    EXPECT_EQ(pFirst->name(), "first");
    EXPECT_EQ(pFirst->n(), 4);
    EXPECT_EQ(pEmpty->n(), 0);
    for (int i = 0; i < 4; i++)
    {
        for (int k = 0; k < 3; k++)
        {
            EXPECT_TRUE(data.active(pFirst, i, k)) << i << " " << k;
        }
    }

    // Each flag is its own: compare against a brute-force record.
    bool expected[4][3];
    // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937 generator(7);
    for (int round = 0; round < 40; round++)
    {
        for (int i = 0; i < 4; i++)
        {
            for (int k = 0; k < 3; k++)
            {
                // The random bit goes into the plain array as well as into the group. Later rounds
                // overwrite flags of earlier ones, so switching an actor back on is covered
                // besides switching it off.
                expected[i][k] = generator() % 2;
                data.active(pFirst, i, k, expected[i][k]);
            }
        }
        // A write to another actor set between writing and checking must not disturb the flags of
        // the first set.
        data.active(pSecond, 1, 2, false);
        for (int i = 0; i < 4; i++)
        {
            for (int k = 0; k < 3; k++)
            {
                ASSERT_EQ(data.active(pFirst, i, k), expected[i][k]) << i << " " << k;
            }
        }
    }
    EXPECT_TRUE(data.active(pSecond, 0, 2));
    EXPECT_TRUE(data.active(pSecond, 1, 1));
    EXPECT_FALSE(data.active(pSecond, 1, 2));

    EXPECT_EQ(messageOf<std::invalid_argument>([&] { data.createActorSet("bad", -1); }),
        "createActorSet: The number of actors -1 is negative");
    // The refused set was not added, so the three sets created above are still the only ones.
    EXPECT_EQ(data.rActorSets().size(), 3u);
}

TEST(DataTest, ActivityRejectsForeignActorSetsAndIndicesOutOfRange)
{
    Data data(3);
    const ActorSet* pActors = data.createActorSet("actors", 4);
    const ActorSet* pEmpty = data.createActorSet("empty", 0);
    Data other(3);
    // This set has as many actors as the group's own, and its group has as many observations, so
    // only its owner can be the reason for a refusal.
    const ActorSet* pForeign = other.createActorSet("foreign", 4);

    struct Case
    {
        const ActorSet* pSet;
        int actor;
        int observation;
        std::string message;
    };
    // Each row has one bad index. Actor 3 is the last valid one of 4, so the last row must
    // complain about the observation and not about the actor.
    const std::vector<Case> rangeCases = {
        {pActors, 4, 0, "active: The actor 4 is not in the range [0,4) of actor set 'actors'"},
        {pActors, -1, 0, "active: The actor -1 is not in the range [0,4) of actor set 'actors'"},
        {pEmpty, 0, 0, "active: The actor 0 is not in the range [0,0) of actor set 'empty'"},
        {pActors, 0, 3, "active: The observation 3 is not in the range [0,3)"},
        {pActors, 3, -1, "active: The observation -1 is not in the range [0,3)"}};
    for (const Case& c : rangeCases)
    {
        EXPECT_EQ(messageOf<std::out_of_range>([&] { data.active(c.pSet, c.actor, c.observation); }),
            c.message);
        // The same row is used for a read above and a write here; both must refuse it with the
        // same message.
        EXPECT_EQ(messageOf<std::out_of_range>(
            [&] { data.active(c.pSet, c.actor, c.observation, false); }), c.message);
    }

    EXPECT_EQ(messageOf<std::invalid_argument>([&] { data.active(pForeign, 0, 0); }),
        "active: The actor set 'foreign' is not an actor set of this group");
    EXPECT_EQ(messageOf<std::invalid_argument>([&] { data.active(pForeign, 0, 0, false); }),
        "active: The actor set 'foreign' is not an actor set of this group");
    EXPECT_EQ(messageOf<std::invalid_argument>([&] { data.active(nullptr, 0, 0); }),
        "active: The actor set is null");
    // The failed writes changed nothing.
    EXPECT_TRUE(other.active(pForeign, 0, 0));
    for (int i = 0; i < 4; i++)
    {
        EXPECT_TRUE(data.active(pActors, i, 0));
    }
}

TEST(DataTest, EventsOfEqualTimeAreAllKeptInTimeOrder)
{
    Data data(3);
    const ActorSet* pActors = data.createActorSet("actors", 5);
    // The events are added out of time order, and two of them share the time 0.5, so both the
    // sorting and the keeping of ties are tested.
    data.addJoiningEvent(1, pActors, 3, 0.5);
    data.addLeavingEvent(1, pActors, 4, 0.5);
    data.addJoiningEvent(1, pActors, 0, 0.25);
    data.addLeavingEvent(0, pActors, 2, 0.75);

    std::vector<const ExogenousEvent*> events = eventsOf(data, 1);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]->time(), 0.25);
    EXPECT_EQ(events[0]->actor(), 0);
    EXPECT_EQ(events[0]->type(), JOINING);
    EXPECT_EQ(events[0]->pActorSet(), pActors);
    // The two events at 0.5, in either order but both there.
    std::vector<std::pair<int, EventType>> atHalf = {
        {events[1]->actor(), events[1]->type()}, {events[2]->actor(), events[2]->type()}};
    // Ties are ordered by address, which depends on where the events were allocated, so the pairs
    // are sorted by actor before the comparison.
    std::sort(atHalf.begin(), atHalf.end());
    EXPECT_EQ(atHalf, (std::vector<std::pair<int, EventType>>{{3, JOINING}, {4, LEAVING}}));
    EXPECT_EQ(events[1]->time(), 0.5);
    EXPECT_EQ(events[2]->time(), 0.5);

    events = eventsOf(data, 0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->actor(), 2);
    EXPECT_EQ(events[0]->type(), LEAVING);
    // An event added to period 0 or 1 must not appear in another period.
    EXPECT_TRUE(data.pEventSet(2)->empty());
}

TEST(DataTest, EventSetIsSortedAndKeepsEveryEventOfManyWithRepeatedTimes)
{
    Data data(2);
    const ActorSet* pActors = data.createActorSet("actors", 10);
    std::mt19937 generator(11);
    std::vector<std::pair<double, int>> added; // (time, actor)
    for (int k = 0; k < 300; k++)
    {
        // The times are 0, 1/8 and so on up to 6/8, which a double holds exactly, so equal times
        // compare as equal. With 300 events on 7 times, some time is shared by at least 43 events.
        double time = (generator() % 7) / 8.0; // few distinct times, many ties
        int actor = generator() % 10;
        if (k % 2)
        {
            data.addJoiningEvent(0, pActors, actor, time);
        }
        else
        {
            data.addLeavingEvent(0, pActors, actor, time);
        }
        added.push_back({time, actor});
    }
    std::vector<const ExogenousEvent*> events = eventsOf(data, 0);
    // A set ordered by time alone would keep at most 7 of the 300 events.
    ASSERT_EQ(events.size(), added.size());
    std::vector<std::pair<double, int>> found;
    for (std::size_t i = 0; i < events.size(); i++)
    {
        found.push_back({events[i]->time(), events[i]->actor()});
        if (i > 0)
        {
            ASSERT_LE(events[i - 1]->time(), events[i]->time());
            if (events[i - 1]->time() == events[i]->time())
            {
                // std::less gives a total order for pointers to separate objects, which the
                // built-in comparison does not guarantee. Being strict, it also shows that no
                // event appears twice in a row.
                ASSERT_TRUE(std::less<const ExogenousEvent*>()(events[i - 1], events[i]));
            }
        }
    }
    // The tie order differs between the two lists, so both are sorted before comparing; repeated
    // pairs of time and actor must then occur equally often.
    std::sort(added.begin(), added.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, added);
}

TEST(DataTest, EventsRejectBadPeriodsActorsSetsAndTimes)
{
    Data data(3);
    const ActorSet* pActors = data.createActorSet("actors", 2);
    Data other(3);
    const ActorSet* pForeign = other.createActorSet("foreign", 2);

    // Three observations enclose two periods, so 2 is already too large, though an event set with
    // that index exists.
    EXPECT_EQ(messageOf<std::out_of_range>([&] { data.addJoiningEvent(2, pActors, 0, 0.5); }),
        "addJoiningEvent: The period 2 is not in the range [0,2)");
    EXPECT_EQ(messageOf<std::out_of_range>([&] { data.addLeavingEvent(-1, pActors, 0, 0.5); }),
        "addLeavingEvent: The period -1 is not in the range [0,2)");
    EXPECT_EQ(messageOf<std::out_of_range>([&] { data.addJoiningEvent(0, pActors, 2, 0.5); }),
        "addJoiningEvent: The actor 2 is not in the range [0,2) of actor set 'actors'");
    EXPECT_EQ(messageOf<std::invalid_argument>([&] { data.addLeavingEvent(0, pForeign, 0, 0.5); }),
        "addLeavingEvent: The actor set 'foreign' is not an actor set of this group");
    // NaN compares false with each time in both directions, so a time-ordered set would have no
    // consistent place for it; it must be refused before insertion.
    EXPECT_EQ(messageOf<std::invalid_argument>([&] {
        data.addJoiningEvent(0, pActors, 0, std::numeric_limits<double>::quiet_NaN());
    }), "addJoiningEvent: The time of an event is NaN");
    // Covers the set of the last observation as well, so an event from a refused call cannot have
    // ended up there unnoticed.
    for (int p = 0; p < 3; p++)
    {
        EXPECT_TRUE(data.pEventSet(p)->empty());
    }

    Data single(1); // no periods at all
    const ActorSet* pSingle = single.createActorSet("actors", 2);
    // One observation gives the period range [0,0), so even period 0 is refused, while its event
    // set still exists.
    EXPECT_THROW(single.addJoiningEvent(0, pSingle, 0, 0.5), std::out_of_range);
    EXPECT_TRUE(single.pEventSet(0)->empty());
}

TEST(DataTest, DependentVariablesAreNumberedByPositionAndSimDataSeparately)
{
    Data data(3);
    const ActorSet* pActors = data.createActorSet("actors", 4);
    const ActorSet* pOthers = data.createActorSet("others", 3);
    OneModeNetworkLongitudinalData* pOneMode = data.createOneModeNetworkData("friends", pActors);
    BehaviorLongitudinalData* pBehavior = data.createBehaviorData("smoking", pActors);
    NetworkLongitudinalData* pTwoMode = data.createNetworkData("clubs", pActors, pOthers);
    ContinuousLongitudinalData* pContinuous = data.createContinuousData("money", pOthers);
    OneModeNetworkLongitudinalData* pSim = data.createOneModeSimNetworkData("primary(friends)",
        pActors);
    OneModeNetworkLongitudinalData* pSim2 = data.createOneModeSimNetworkData("primary(x)",
        pActors);

    // The id is the position in the list the object belongs to. The kinds of dependent variables
    // share one numbering from 0 to 3, and the simulated networks start again at 0.
    EXPECT_EQ(pOneMode->id(), 0);
    EXPECT_EQ(pBehavior->id(), 1);
    EXPECT_EQ(pTwoMode->id(), 2);
    EXPECT_EQ(pContinuous->id(), 3);
    EXPECT_EQ(pSim->id(), 0);
    EXPECT_EQ(pSim2->id(), 1);
    EXPECT_EQ(data.rDependentVariableData(),
        (std::vector<LongitudinalData*>{pOneMode, pBehavior, pTwoMode, pContinuous}));
    EXPECT_EQ(data.rSimVariableData(), (std::vector<LongitudinalData*>{pSim, pSim2}));

    // What the factories pass on.
    EXPECT_EQ(pOneMode->name(), "friends");
    EXPECT_TRUE(pOneMode->oneModeNetwork());
    // A one-mode network is created with a single actor set, which must also serve as its
    // receivers; the two-mode network keeps two different sets.
    EXPECT_EQ(pOneMode->pReceivers(), pActors);
    EXPECT_FALSE(pTwoMode->oneModeNetwork());
    EXPECT_EQ(pTwoMode->pSenders(), pActors);
    EXPECT_EQ(pTwoMode->pReceivers(), pOthers);
    EXPECT_EQ(pContinuous->pActorSet(), pOthers);
    // A braced list in a range loop needs one common element type, so the pointers to different
    // classes are cast to the base.
    for (LongitudinalData* pVariable : {static_cast<LongitudinalData*>(pOneMode),
             static_cast<LongitudinalData*>(pBehavior), static_cast<LongitudinalData*>(pTwoMode),
             static_cast<LongitudinalData*>(pContinuous), static_cast<LongitudinalData*>(pSim)})
    {
        EXPECT_EQ(pVariable->observationCount(), 3) << pVariable->name();
    }
}

TEST(DataTest, CovariatesGetPeriodsAndDyadicCovariatesSlotsPerObservation)
{
    Data data(4);
    const ActorSet* pActors = data.createActorSet("actors", 2);
    const ActorSet* pOthers = data.createActorSet("others", 3);
    ConstantCovariate* pConstant = data.createConstantCovariate("age", pActors);
    ChangingCovariate* pChanging = data.createChangingCovariate("mood", pOthers);
    // The actor sets have 2 and 3 actors and are passed in opposite orders to the two dyadic
    // covariates, so exchanging first and second would be noticed.
    ConstantDyadicCovariate* pDyadic = data.createConstantDyadicCovariate("distance", pActors,
        pOthers);
    ChangingDyadicCovariate* pChangingDyadic = data.createChangingDyadicCovariate("contact",
        pOthers, pActors);

    // With 4 observations a changing covariate has 4 - 1 = 3 periods, but a changing dyadic
    // covariate has a slot for each observation.
    EXPECT_EQ(pChanging->periodCount(), 3);
    EXPECT_EQ(pChangingDyadic->slotCount(), 4);
    EXPECT_EQ(pConstant->pActorSet(), pActors);
    EXPECT_EQ(pChanging->pActorSet(), pOthers);
    EXPECT_EQ(pDyadic->pFirstActorSet(), pActors);
    EXPECT_EQ(pDyadic->pSecondActorSet(), pOthers);
    EXPECT_EQ(pChangingDyadic->pFirstActorSet(), pOthers);
    EXPECT_EQ(pChangingDyadic->pSecondActorSet(), pActors);
    EXPECT_EQ(data.rConstantCovariates(), (std::vector<ConstantCovariate*>{pConstant}));
    EXPECT_EQ(data.rChangingCovariates(), (std::vector<ChangingCovariate*>{pChanging}));
    EXPECT_EQ(data.rConstantDyadicCovariates(), (std::vector<ConstantDyadicCovariate*>{pDyadic}));
    EXPECT_EQ(data.rChangingDyadicCovariates(),
        (std::vector<ChangingDyadicCovariate*>{pChangingDyadic}));
    // The last period of a changing covariate and the last slot exist.
    pChanging->value(2, 2, 1.5);
    EXPECT_EQ(pChanging->value(2, 2), 1.5);
    // These are the highest valid indices: 2 of the 3 first actors, 1 of the 2 second actors and 3
    // of the 4 slots.
    pChangingDyadic->value(2, 1, 3, 2.5);
    EXPECT_EQ(pChangingDyadic->value(2, 1, 3), 2.5);

    Data single(1);
    const ActorSet* pSingle = single.createActorSet("actors", 2);
    // A single observation leaves no period, and creating the covariate still succeeds with a
    // count of 0.
    EXPECT_EQ(single.createChangingCovariate("mood", pSingle)->periodCount(), 0);
}

TEST(DataTest, LookupsFindTheFirstOfTheNameAndOnlyOfTheirKind)
{
    Data data(2);
    ActorSet* pActors = data.createActorSet("actors", 3);
    // A repeated name is accepted; the later set exists and can be used through its pointer, but a
    // lookup by name does not reach it.
    ActorSet* pSameName = data.createActorSet("actors", 5);
    ActorSet* pOthers = data.createActorSet("others", 2);
    OneModeNetworkLongitudinalData* pFriends = data.createOneModeNetworkData("friends", pActors);
    NetworkLongitudinalData* pClubs = data.createNetworkData("clubs", pActors, pOthers);
    BehaviorLongitudinalData* pSmoking = data.createBehaviorData("smoking", pActors);
    ContinuousLongitudinalData* pMoney = data.createContinuousData("money", pActors);
    // The first variable of a name decides, also when a later one fits.
    BehaviorLongitudinalData* pShared = data.createBehaviorData("shared", pActors);
    data.createOneModeNetworkData("shared", pActors);
    // Here the network "friends" came first, so looking up a behavior of that name must give null
    // although this one exists. With "shared" it is the other way round: the behavior hides the
    // network.
    data.createBehaviorData("friends", pActors);
    OneModeNetworkLongitudinalData* pPrimary =
        data.createOneModeSimNetworkData("primary(friends)", pActors);
    data.createOneModeSimNetworkData("primary(friends)", pActors);
    ConstantCovariate* pAge = data.createConstantCovariate("age", pActors);
    ChangingCovariate* pMood = data.createChangingCovariate("mood", pActors);
    ConstantDyadicCovariate* pDistance = data.createConstantDyadicCovariate("distance", pActors,
        pActors);
    ChangingDyadicCovariate* pContact = data.createChangingDyadicCovariate("contact", pActors,
        pOthers);
    data.createConstantCovariate("age", pOthers);

    EXPECT_EQ(data.pActorSet("actors"), pActors);
    EXPECT_NE(data.pActorSet("actors"), pSameName);
    EXPECT_EQ(data.pActorSet("others"), pOthers);
    // Names are compared with regard to case.
    EXPECT_EQ(data.pActorSet("Actors"), nullptr);

    // A name with the answer each kind of lookup must give; null stands for an unknown name and
    // also for a first match of another kind.
    struct Row
    {
        std::string name;
        NetworkLongitudinalData* network;
        OneModeNetworkLongitudinalData* oneMode;
        BehaviorLongitudinalData* behavior;
        ContinuousLongitudinalData* continuous;
    };
    // A one-mode network answers both network lookups, whereas the two-mode "clubs" answers only
    // the general one. The name "friend" checks that a mere prefix does not match.
    const std::vector<Row> rows = {
        {"friends", pFriends, pFriends, nullptr, nullptr},
        {"clubs", pClubs, nullptr, nullptr, nullptr},
        {"smoking", nullptr, nullptr, pSmoking, nullptr},
        {"money", nullptr, nullptr, nullptr, pMoney},
        {"shared", nullptr, nullptr, pShared, nullptr},
        {"primary(friends)", nullptr, nullptr, nullptr, nullptr}, // not a dependent variable
        {"age", nullptr, nullptr, nullptr, nullptr},
        {"friend", nullptr, nullptr, nullptr, nullptr}};
    for (const Row& row : rows)
    {
        EXPECT_EQ(data.pNetworkData(row.name), row.network) << row.name;
        EXPECT_EQ(data.pOneModeNetworkData(row.name), row.oneMode) << row.name;
        EXPECT_EQ(data.pBehaviorData(row.name), row.behavior) << row.name;
        EXPECT_EQ(data.pContinuousData(row.name), row.continuous) << row.name;
    }

    // Two simulated networks have this name, and the first one created is found. The search does
    // not extend to the dependent variables, so "friends" gives null below.
    EXPECT_EQ(data.pSimNetworkData("primary(friends)"), pPrimary);
    EXPECT_EQ(data.pOneModeSimNetworkData("primary(friends)"), pPrimary);
    EXPECT_EQ(data.pSimNetworkData("friends"), nullptr);
    EXPECT_EQ(data.pOneModeSimNetworkData("friends"), nullptr);

    EXPECT_EQ(data.pConstantCovariate("age"), pAge);
    EXPECT_EQ(data.pChangingCovariate("mood"), pMood);
    EXPECT_EQ(data.pConstantDyadicCovariate("distance"), pDistance);
    EXPECT_EQ(data.pChangingDyadicCovariate("contact"), pContact);
    // Each kind is searched on its own.
    EXPECT_EQ(data.pChangingCovariate("age"), nullptr);
    EXPECT_EQ(data.pConstantCovariate("mood"), nullptr);
    EXPECT_EQ(data.pChangingDyadicCovariate("distance"), nullptr);
    EXPECT_EQ(data.pConstantDyadicCovariate("contact"), nullptr);
    EXPECT_EQ(data.pConstantCovariate("friends"), nullptr);
}

TEST(DataTest, FactoriesRefuseActorSetsOfOtherGroups)
{
    Data data(2);
    const ActorSet* pActors = data.createActorSet("actors", 2);
    Data other(2);
    const ActorSet* pForeign = other.createActorSet("foreign", 2);

    // Each call passes one foreign set. Where two sets are taken, it stands in the first place for
    // one factory and in the second for others, so checking a single argument would not be enough.
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"createNetworkData", [&] { data.createNetworkData("n", pActors, pForeign); }},
        {"createOneModeNetworkData", [&] { data.createOneModeNetworkData("n", pForeign); }},
        {"createBehaviorData", [&] { data.createBehaviorData("b", pForeign); }},
        {"createContinuousData", [&] { data.createContinuousData("c", pForeign); }},
        {"createOneModeSimNetworkData", [&] { data.createOneModeSimNetworkData("s", pForeign); }},
        {"createConstantCovariate", [&] { data.createConstantCovariate("v", pForeign); }},
        {"createChangingCovariate", [&] { data.createChangingCovariate("v", pForeign); }},
        {"createConstantDyadicCovariate",
            [&] { data.createConstantDyadicCovariate("d", pForeign, pActors); }},
        {"createChangingDyadicCovariate",
            [&] { data.createChangingDyadicCovariate("d", pActors, pForeign); }}};
    for (const auto& [operation, body] : cases)
    {
        // The message begins with the name of the called factory, so a check shared between
        // factories must still report which one was used.
        EXPECT_EQ(messageOf<std::invalid_argument>(body),
            operation + ": The actor set 'foreign' is not an actor set of this group");
    }
    EXPECT_EQ(messageOf<std::invalid_argument>([&] { data.createBehaviorData("b", nullptr); }),
        "createBehaviorData: The actor set is null");
    // The refusal must come before the object is registered, or a list would now hold an entry
    // tied to an actor set the group does not own.
    EXPECT_TRUE(data.rDependentVariableData().empty());
    EXPECT_TRUE(data.rSimVariableData().empty());
    EXPECT_TRUE(data.rConstantCovariates().empty());
    EXPECT_TRUE(data.rChangingCovariates().empty());
    EXPECT_TRUE(data.rConstantDyadicCovariates().empty());
    EXPECT_TRUE(data.rChangingDyadicCovariates().empty());
}

TEST(DataTest, ConstraintsAreKeptInOrderWithoutLookingUpNames)
{
    Data data(2);
    // No network exists in this group, so the names are stored as given, and a constraint may be
    // added before its networks. The first and third share both names and are still kept as
    // separate entries.
    NetworkConstraint* pFirst = data.addNetworkConstraint("a", "b", HIGHER);
    NetworkConstraint* pSecond = data.addNetworkConstraint("nowhere", "a", DISJOINT);
    NetworkConstraint* pThird = data.addNetworkConstraint("a", "b", AT_LEAST_ONE);
    ASSERT_EQ(data.rNetworkConstraints(),
        (std::vector<NetworkConstraint*>{pFirst, pSecond, pThird}));
    EXPECT_EQ(pSecond->networkName1(), "nowhere");
    EXPECT_EQ(pSecond->networkName2(), "a");
    EXPECT_EQ(pSecond->type(), DISJOINT);
    EXPECT_EQ(pThird->type(), AT_LEAST_ONE);
}

// Under the sanitizer build with leak detection this shows that the group
// frees everything it owns, and that no destructor reads an actor set after
// it is gone. The plain build counts the blocks that operator new hands out
// and that operator delete takes back while the group lives: every object
// not freed leaves one more.
TEST(DataTest, GroupOwnsAndFreesAnObjectOfEveryKind)
{
    // Taken before the group itself is allocated, so the block of the group object counts towards
    // the difference as well.
    const long liveBefore = liveBlocks();
    // Created with new rather than as a local, so that it can be destroyed before the final count
    // is taken.
    Data* pData = new Data(3);
    const ActorSet* pActors = pData->createActorSet("actors", 4);
    const ActorSet* pOthers = pData->createActorSet("others", 3);
    // From here the test keeps only raw pointers, and temporary strings end with their statements,
    // so what remains counted belongs to the group. The pointers become invalid with the delete
    // below.
    OneModeNetworkLongitudinalData* pFriends = pData->createOneModeNetworkData("friends", pActors);
    pFriends->tieValue(0, 1, 0, 1);
    pFriends->tieValue(1, 0, 1, 1);
    pFriends->missing(2, 3, 2, true);
    NetworkLongitudinalData* pClubs = pData->createNetworkData("clubs", pActors, pOthers);
    pClubs->tieValue(0, 2, 0, 1);
    BehaviorLongitudinalData* pSmoking = pData->createBehaviorData("smoking", pActors);
    pSmoking->value(0, 0, 1);
    pSmoking->value(1, 1, 2);
    ContinuousLongitudinalData* pMoney = pData->createContinuousData("money", pOthers);
    pMoney->value(0, 0, 1.5);
    pData->createOneModeSimNetworkData("primary(friends)", pActors);
    pData->createConstantCovariate("age", pActors)->value(1, 2.0);
    pData->createChangingCovariate("mood", pActors)->value(1, 1, 2.0);
    pData->createConstantDyadicCovariate("distance", pActors, pOthers)->value(0, 1, 2.0);
    ChangingDyadicCovariate* pContact =
        pData->createChangingDyadicCovariate("contact", pActors, pActors);
    pContact->value(0, 1, 0, 1.0);
    pContact->missing(1, 0, 2, true);
    pData->addNetworkConstraint("friends", "clubs", HIGHER);
    pData->addJoiningEvent(0, pActors, 1, 0.5);
    pData->addLeavingEvent(0, pOthers, 2, 0.5);
    pData->addLeavingEvent(1, pActors, 1, 0.25);
    pData->active(pActors, 1, 0, false);
    // Run before the deletion, so that any storage these calls set up falls within the measured
    // span.
    pFriends->calculateProperties();
    pClubs->calculateProperties();
    pSmoking->calculateProperties();
    pMoney->calculateProperties();
    if (countsBlocks)
    {
        // The count sees the group's objects at all.
        EXPECT_GT(liveBlocks(), liveBefore + 20);
    }
    delete pData;
    // Exact equality catches both directions: a block not freed leaves the count higher, and
    // freeing a block from before the start leaves it lower. In the sanitizer build both sides are
    // 0, and leaks are left to the sanitizer.
    EXPECT_EQ(liveBlocks(), liveBefore);
}
