// The routines ExogEvent and Constraints and the readers of composition
// changes.
#include "rinterface/EventReaders.h"

#include <cstddef>
#include <string>

#include "data/ActorSet.h"
#include "data/Data.h"
#include "data/NetworkConstraint.h"
#include "data/NetworkLongitudinalData.h"
#include "rinterface/ExternalPointers.h"
#include "rinterface/GroupRoutines.h"
#include "utils/RError.h"
#include "rinterface/RObjects.h"
#include "rinterface/ReaderSupport.h"
#include "rinterface/RoutineGuard.h"
#include "rinterface/Routines.h"

namespace korva
{

namespace
{

// The four vectors of the events of one actor set.
struct EventVectors
{
    SEXP types;
    SEXP periods;
    SEXP actors;
    SEXP times;
    R_xlen_t count;
};

// Checks only the shape of the list: which values are allowed is left to eventAt. The length of
// the types becomes the count, and the other three vectors are measured against it, so an index k
// below count is valid in all four. Elements after the fourth are ignored.
EventVectors eventVectors(SEXP events, const std::string& what)
{
    checkedList(events, what);
    if (XLENGTH(events) < 4)
    {
        inputError(what, "expected a list of four vectors (type, period, actor, time), found " +
            std::to_string(XLENGTH(events)) + " element(s)");
    }
    EventVectors vectors{VECTOR_ELT(events, 0), VECTOR_ELT(events, 1), VECTOR_ELT(events, 2),
        VECTOR_ELT(events, 3), 0};
    checkMinimumLength(vectors.types, 0, what + ": the types");
    vectors.count = XLENGTH(vectors.types);
    const SEXP others[] = {vectors.periods, vectors.actors, vectors.times};
    for (SEXP other : others)
    {
        checkMinimumLength(other, 0, what);
        if (XLENGTH(other) != vectors.count)
        {
            inputError(what, "the four vectors must have the same length");
        }
    }
    return vectors;
}

// One checked event: period and actor from 0.
struct Event
{
    bool joining;
    int period;
    int actor;
    double time;
};

// Reads event k and turns its period and actor from R's numbering from 1 into numbering from 0.
// With 3 periods, R's period 3 is stored as 2, while 0 and 4 are refused. The range is tested
// before the subtraction, so a stored period is a valid index.
Event eventAt(const EventVectors& vectors, R_xlen_t k, int periods, int n,
    const std::string& what)
{
    const std::string eventWhat = what + ": event " + std::to_string(k + 1);
    Event event;
    // Only type 1 means joining; another integer value makes the event a leaving one rather than
    // an error.
    event.joining = integerElement(vectors.types, k, eventWhat + ": the type") == 1;
    const int period = integerElement(vectors.periods, k, eventWhat + ": the period");
    if (period < 1 || period > periods)
    {
        inputError(eventWhat, "the period " + std::to_string(period) +
            " is not in the range [1," + std::to_string(periods) + "]");
    }
    event.period = period - 1;
    event.actor = actorIndex(integerElement(vectors.actors, k, eventWhat + ": the actor"), n,
        eventWhat);
    event.time = doubleElement(vectors.times, k, eventWhat + ": the time");
    // ISNAN is true for R's NA as well as for NaN, so a missing time stops here too.
    if (ISNAN(event.time))
    {
        inputError(eventWhat + ": the time", "NaN is not allowed");
    }
    return event;
}

// The constraints of one type: the i-th name of first with the i-th of second.
struct ConstraintPair
{
    SEXP first;
    SEXP second;
    NetworkConstraintType type;
    const char* label;
};

// Checks the pair without touching a Data object. Equal lengths matter because the names are
// matched by position, and each name must be a network in every group because Constraints adds the
// same pairs to all of them.
void checkConstraintPair(const ConstraintPair& pair, const GroupList& groups)
{
    const std::string what = std::string("Constraints: the ") + pair.label + " constraints";
    const SEXP vectors[] = {pair.first, pair.second};
    for (SEXP names : vectors)
    {
        if (TYPEOF(names) != STRSXP)
        {
            inputError(what, std::string("expected character vectors of network names, found ") +
                Rf_type2char(TYPEOF(names)));
        }
    }
    if (XLENGTH(pair.first) != XLENGTH(pair.second))
    {
        inputError(what, "the two vectors of network names must have the same length");
    }
    for (SEXP names : vectors)
    {
        // An empty vector passes through this loop untouched, so a constraint type without entries
        // is given as two empty character vectors, not as NULL, which the type test refuses.
        for (R_xlen_t i = 0; i < XLENGTH(names); i++)
        {
            const std::string name = stringElement(names, i, what);
            for (std::size_t g = 0; g < groups.size(); g++)
            {
                if (!groups[g]->pNetworkData(name))
                {
                    inputError(what, "group " + std::to_string(g + 1) +
                        " has no network named '" + name + "'");
                }
            }
        }
    }
}

} // namespace

// Has the signature of GroupReader, so that readGroups can call it for each group. The lambda
// drops the element's index, because the actor set is found by its name attribute and not by its
// place in the list.
void setupExogenousEventGroup(SEXP groupElement, Data* pData)
{
    forEachGroupElement(groupElement, "ExogEvent: the composition changes of a group",
        [pData](SEXP element, R_xlen_t) { setupExogenousEventSet(element, pData); });
}

// Works in two passes: the first reads and checks the events and the activity, the second reads
// the events again and stores them. An error in the last event or in the activity matrix therefore
// leaves pData as it was for this actor set. Sets handled earlier in the same call keep what they
// stored.
void setupExogenousEventSet(SEXP element, Data* pData)
{
    checkedList(element, "ExogEvent: the changes of an actor set");
    const std::string name =
        stringAttribute(element, "nodeSet", "ExogEvent: the changes of an actor set");
    const std::string what = "ExogEvent: actor set '" + name + "'";
    const ActorSet* pSet = namedActorSet(pData, name, what);
    if (XLENGTH(element) < 2)
    {
        inputError(what, "expected a list of the events and the activity, found " +
            std::to_string(XLENGTH(element)) + " element(s)");
    }
    const int n = pSet->n();
    const int observations = pData->observationCount();
    // Periods lie between observations: 4 observations give 3 periods. The test keeps the count at
    // 0 instead of -1 when there are no observations, and with 0 periods every event is refused by
    // the range check.
    const int periods = observations > 0 ? observations - 1 : 0;

    const EventVectors events = eventVectors(VECTOR_ELT(element, 0), what + ": the events");
    // The returned events are dropped here; the call matters only for the errors it raises.
    for (R_xlen_t k = 0; k < events.count; k++)
    {
        eventAt(events, k, periods, n, what);
    }
    SEXP activity = VECTOR_ELT(element, 1);
    const std::string activityWhat = what + ": the activity";
    const MatrixShape shape = matrixShape(activity, LGLSXP, activityWhat);
    // Both dimensions must match exactly, since the storing loop below computes its positions from
    // n and observations and not from the matrix itself.
    if (shape.rows != n || shape.columns != observations)
    {
        inputError(activityWhat, "expected a matrix of " + std::to_string(n) + " rows (actors) and " +
            std::to_string(observations) + " columns (observations)");
    }
    checkFlags(activity, n, "actor", "observation", activityWhat);

    // Everything is checked: store.
    for (R_xlen_t k = 0; k < events.count; k++)
    {
        const Event event = eventAt(events, k, periods, n, what);
        if (event.joining)
        {
            pData->addJoiningEvent(event.period, pSet, event.actor, event.time);
        }
        else
        {
            pData->addLeavingEvent(event.period, pSet, event.actor, event.time);
        }
    }
    // R stores the matrix column by column, one column per observation. With n = 5, actor 2 at
    // observation 3 (both from 0) is at 3 * 5 + 2 = 17. The cast makes the product an R_xlen_t, so
    // it cannot overflow int for a large matrix.
    const int* flags = LOGICAL(activity);
    for (int t = 0; t < observations; t++)
    {
        for (int a = 0; a < n; a++)
        {
            pData->active(pSet, a, t, flags[static_cast<R_xlen_t>(t) * n + a] != 0);
        }
    }
}

} // namespace korva

using namespace korva;

extern "C" {

SEXP ExogEvent(SEXP dataPointer, SEXP groups)
{
    return runRoutine(
        [&]() { return readGroups(dataPointer, groups, setupExogenousEventGroup); });
}

SEXP Constraints(SEXP dataPointer, SEXP higher1, SEXP higher2, SEXP disjoint1,
    SEXP disjoint2, SEXP atLeastOne1, SEXP atLeastOne2)
{
    return runRoutine([&]() {
        const GroupList& groups = *pGroupList(dataPointer);
        // Each type of constraint has its own two vectors, and element i of the first belongs with
        // element i of the second. A new type needs only a new row here, since checking and
        // storing both loop over this array.
        const ConstraintPair pairs[] = {
            {higher1, higher2, HIGHER, "higher"},
            {disjoint1, disjoint2, DISJOINT, "disjoint"},
            {atLeastOne1, atLeastOne2, AT_LEAST_ONE, "at-least-one"}};
        // All names are checked in every group before any group changes.
        for (const ConstraintPair& pair : pairs)
        {
            checkConstraintPair(pair, groups);
        }
        for (Data* pData : groups)
        {
            for (const ConstraintPair& pair : pairs)
            {
                for (R_xlen_t i = 0; i < XLENGTH(pair.first); i++)
                {
                    // The elements can be read directly, because checkConstraintPair has been
                    // through both vectors by now.
                    pData->addNetworkConstraint(CHAR(STRING_ELT(pair.first, i)),
                        CHAR(STRING_ELT(pair.second, i)), pair.type);
                }
            }
        }
        return R_NilValue;
    });
}

}
