/*
 * Builds small R lists and passes them to the routines that load composition changes and network
 * constraints, then reads the result back from the Data objects. The event tests call
 * setupExogenousEventGroup directly on one group, while the constraint test goes through the
 * Constraints routine with a pointer to a list of two groups. Two helpers flatten the stored
 * objects into tuples so that whole sets compare by value. Each path is tried with good input,
 * where order and the shift from R's 1-based numbers matter, and with bad input, where the exact
 * message and the untouched data matter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "RTestSupport.h"
#include "VariableReaderSupport.h"
#include "data/ActorSet.h"
#include "data/Data.h"
#include "data/ExogenousEvent.h"
#include "data/NetworkConstraint.h"
#include "rinterface/EventReaders.h"
#include "rinterface/ExternalPointers.h"
#include "rinterface/Routines.h"

#define R_NO_REMAP
#include <Rinternals.h>

using namespace korva;
using testsupport::evalR;
using testsupport::evalRDoubles;
using variabletests::build;
using variabletests::inputErrorOf;

namespace
{

// (type, actor, time) of the events of a period, in the order of its set.
typedef std::tuple<EventType, int, double> EventRecord;

// Walks the period's set in its own iteration order, so the result also shows how the set sorts.
// The check of the actor set is non-fatal: an event of another set is reported and still recorded.
// The period counts from 0, unlike the one in the R lists.
std::vector<EventRecord> events(const Data& data, int period, const ActorSet* pSet)
{
    std::vector<EventRecord> records;
    for (const ExogenousEvent* pEvent : *data.pEventSet(period))
    {
        EXPECT_EQ(pEvent->pActorSet(), pSet);
        records.emplace_back(pEvent->type(), pEvent->actor(), pEvent->time());
    }
    return records;
}

// A group of four observations with 6 actors and 2 schools.
class EventReadersTest : public ::testing::Test
{
protected:
    EventReadersTest() : ldata(4)
    {
        lpActors = ldata.createActorSet("actors", 6);
        lpSchools = ldata.createActorSet("schools", 2);
    }

    Data ldata;
    const ActorSet* lpActors;
    const ActorSet* lpSchools;
};

// The events are given out of time order, and the expected values are the R ones shifted by one:
// type 1, period 1, actor 2 becomes JOINING for actor 1 in period 0.
TEST_F(EventReadersTest, StoresEventsInTimeOrderAndTheActivityFlags)
{
    variabletests::loadBuilders();
    // Row 5 is off at observations 2 to 4, row 2 at observation 1 and row 6 at observation 4, so a
    // swap of rows and columns or a shift by one shows up. The matrix stays in R under its name
    // because the list below and the final comparison both use it.
    evalR("{ ertActivity <- matrix(TRUE, 6, 4); ertActivity[5, 2:4] <- FALSE;"
          "  ertActivity[2, 1] <- FALSE; ertActivity[6, 4] <- FALSE }");
    // Type 2 (any type but 1) leaves; periods and actors count from 1.
    auto group = build(
        "list(composition_change('actors', ertActivity, type = c(2, 1, 3, 1),"
        "    period = c(1, 1, 3, 1), actor = c(5, 2, 6, 4), time = c(0.4, 0.1, 0.9, 0.4)),"
        "  composition_change('schools', matrix(c(TRUE, FALSE), 2, 4)))");
    setupExogenousEventGroup(group->get(), &ldata);

    const std::vector<EventRecord> first = events(ldata, 0, lpActors);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0], EventRecord(JOINING, 1, 0.1));
    // Two events at the same time are both kept, in either order.
    EXPECT_EQ(std::get<2>(first[1]), 0.4);
    EXPECT_EQ(std::get<2>(first[2]), 0.4);
    EXPECT_TRUE((first[1] == EventRecord(LEAVING, 4, 0.4) && first[2] == EventRecord(JOINING, 3, 0.4)) ||
        (first[2] == EventRecord(LEAVING, 4, 0.4) && first[1] == EventRecord(JOINING, 3, 0.4)));
    // R's period 2 has no events, and its set must still exist and be empty.
    EXPECT_TRUE(events(ldata, 1, lpActors).empty());
    // Type 3 is neither 1 nor 2 and still counts as leaving.
    EXPECT_EQ(events(ldata, 2, lpActors), std::vector<EventRecord>{EventRecord(LEAVING, 5, 0.9)});

    const std::vector<double> activity = evalRDoubles("ertActivity");
    for (int t = 0; t < 4; t++)
    {
        for (int a = 0; a < 6; a++)
        {
            // R stores matrices by column, with one column of 6 actors per observation. Actor 4 at
            // observation 1 is element 1 * 6 + 4 = 10, which is row 5, column 2 in R and FALSE.
            EXPECT_EQ(ldata.active(lpActors, a, t), activity[t * 6 + a] != 0) << a << " " << t;
        }
        // The two values are recycled down each column of the schools matrix, so school 0 is
        // active and school 1 inactive at all four observations.
        EXPECT_TRUE(ldata.active(lpSchools, 0, t));
        EXPECT_FALSE(ldata.active(lpSchools, 1, t));
    }
}

// An element is checked as a whole: a fault in its last event or in its
// activity stores none of its events and flags; earlier elements stay.
TEST_F(EventReadersTest, RefusedElementsStoreNothing)
{
    struct Case
    {
        const char* change;
        const char* message;
    };
    // The faults are a period beyond the three that four observations give, an actor beyond the
    // six, an NA flag, a matrix one column short and an unknown set. In the first two only the
    // second event is bad, so a reader that stored events while checking them would leave the
    // first one behind.
    const Case cases[] = {
        {"composition_change('actors', matrix(FALSE, 6, 4), type = c(1, 2), period = c(1, 4),"
         "  actor = c(1, 2), time = c(0.2, 0.3))",
            "ExogEvent: actor set 'actors': event 2: the period 4 is not in the range [1,3]"},
        {"composition_change('actors', matrix(FALSE, 6, 4), type = c(1, 2), period = c(1, 1),"
         "  actor = c(1, 7), time = c(0.2, 0.3))",
            "ExogEvent: actor set 'actors': event 2: the actor 7 is not in the range [1,6]"},
        {"composition_change('actors', matrix(c(FALSE, NA), 6, 4), type = 1, period = 1,"
         "  actor = 1, time = 0.2)",
            "ExogEvent: actor set 'actors': the activity: NA (actor 2 at observation 1) is not "
            "allowed"},
        {"composition_change('actors', matrix(FALSE, 6, 3), type = 1, period = 1, actor = 1,"
         "  time = 0.2)",
            "ExogEvent: actor set 'actors': the activity: expected a matrix of 6 rows (actors) "
            "and 4 columns (observations)"},
        {"composition_change('nobody', matrix(FALSE, 6, 4))",
            "ExogEvent: actor set 'nobody': the group has no actor set named 'nobody'"},
    };
    for (const Case& c : cases)
    {
        Data data(4);
        const ActorSet* pActors = data.createActorSet("actors", 6);
        const ActorSet* pSchools = data.createActorSet("schools", 2);
        // The valid schools element comes first in the list, so it has been read by the time the
        // fault in the second one is found.
        auto group = build(std::string("list(composition_change('schools', matrix(FALSE, 2, 4),"
                                       "  type = 2, period = 2, actor = 2, time = 0.5), ") +
            c.change + ")");
        EXPECT_EQ(inputErrorOf([&] { setupExogenousEventGroup(group->get(), &data); }),
            c.message);
        // Period 0 is where the valid events of the refused elements would have gone, and the
        // schools event lies in period 1, so the set must be empty.
        EXPECT_TRUE(data.pEventSet(0)->empty()) << c.change;
        EXPECT_EQ(events(data, 1, pSchools), std::vector<EventRecord>{EventRecord(LEAVING, 1, 0.5)});
        EXPECT_FALSE(data.active(pSchools, 0, 3));
        for (int a = 0; a < 6; a++)
        {
            // Every matrix given for these actors has FALSE in its first column, so one flag
            // copied before the refusal would turn an actor inactive here.
            EXPECT_TRUE(data.active(pActors, a, 0)) << c.change;
        }
    }
}

typedef std::tuple<std::string, std::string, NetworkConstraintType> ConstraintRecord;

// The pointers differ from group to group, so the names and type are copied out to let one
// expected list serve both groups.
std::vector<ConstraintRecord> constraints(const Data& data)
{
    std::vector<ConstraintRecord> records;
    for (const NetworkConstraint* p : data.rNetworkConstraints())
    {
        records.emplace_back(p->networkName1(), p->networkName2(), p->type());
    }
    return records;
}

// Constraints through the routine itself: each group gets every pair, in
// the order higher, disjoint, at least one; a fault changes no group.
TEST(ConstraintsTest, AddsEveryPairToEveryGroupOrNothing)
{
    Data first(2);
    Data second(2);
    for (Data* pData : {&first, &second})
    {
        const ActorSet* pSet = pData->createActorSet("actors", 3);
        pData->createOneModeNetworkData("A", pSet);
        pData->createOneModeNetworkData("B", pSet);
        pData->createOneModeNetworkData("C", pSet);
    }
    // Only the first group gets D, so a constraint that names it is valid for group 1 and fails at
    // group 2.
    first.createOneModeNetworkData("D", first.pActorSet("actors"));
    GroupList groups{&first, &second};
    testsupport::PreservedObject pointer(groupListPointer(&groups));

    // The six list elements are two name vectors for each of the three kinds, passed on in order.
    // The list is held by args until the call has ended, and an R error comes back as a flag and
    // message instead of leaving the test.
    auto constrain = [&](const std::string& code) {
        auto args = build(code);
        SEXP a = args->get();
        return testsupport::catchRError([&] {
            Constraints(pointer.get(), VECTOR_ELT(a, 0), VECTOR_ELT(a, 1), VECTOR_ELT(a, 2),
                VECTOR_ELT(a, 3), VECTOR_ELT(a, 4), VECTOR_ELT(a, 5));
        });
    };

    EXPECT_FALSE(constrain("constraint_args()").raised);
    EXPECT_TRUE(first.rNetworkConstraints().empty());

    const auto added = constrain(
        "constraint_args(higher = list(c('A', 'B')), disjoint = list(c('B', 'C'), c('A', 'C')),"
        "  atLeastOne = list(c('C', 'A')))");
    EXPECT_FALSE(added.raised) << added.message;
    // Names keep their order within a pair: C stays before A.
    const std::vector<ConstraintRecord> expected = {ConstraintRecord("A", "B", HIGHER),
        ConstraintRecord("B", "C", DISJOINT), ConstraintRecord("A", "C", DISJOINT),
        ConstraintRecord("C", "A", AT_LEAST_ONE)};
    EXPECT_EQ(constraints(first), expected);
    EXPECT_EQ(constraints(second), expected);

    // The pair A, B would fit both groups and A, D would fit the first, so storing anything before
    // all groups are checked would lengthen a list.
    const auto missing = constrain("constraint_args(higher = list(c('A', 'B'), c('A', 'D')))");
    EXPECT_TRUE(missing.raised);
    EXPECT_EQ(missing.message,
        "Constraints: the higher constraints: group 2 has no network named 'D'");
    // Elements 5 and 6 are the at-least-one vectors, here with two names against one.
    const auto shorter = constrain("replace(constraint_args(), 5:6, list(c('A', 'B'), 'C'))");
    EXPECT_TRUE(shorter.raised);
    EXPECT_EQ(shorter.message, "Constraints: the at-least-one constraints: the two vectors of "
                               "network names must have the same length");
    EXPECT_EQ(constraints(first), expected);
    EXPECT_EQ(constraints(second), expected);
}

} // namespace
