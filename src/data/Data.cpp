/*
 * Creates, checks and finally deletes the objects of one group. Actor sets come first: creating
 * one also registers its activity flags, and the factories that take an actor set refuse a pointer
 * without such an entry. A new object passes through append or createActorSet into an owning list,
 * so the returned pointers are borrowed and die with the group. Joining and leaving calls meet in
 * addEvent and the flag accessors in flagIndex, which keeps their checks and messages alike.
 * Lookups by name search the same lists, and those for data cast the hit to the wanted kind.
 */
#include "data/Data.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

#include "data/ActorSet.h"
#include "data/BehaviorLongitudinalData.h"
#include "data/ChangingCovariate.h"
#include "data/ChangingDyadicCovariate.h"
#include "data/ConstantCovariate.h"
#include "data/ConstantDyadicCovariate.h"
#include "data/ContinuousLongitudinalData.h"
#include "data/LongitudinalData.h"
#include "data/NetworkLongitudinalData.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "utils/Utils.h"

namespace korva
{

namespace
{

// The suffix lets a caller add which actor set was meant. Period 2 where two periods exist gives
// "addJoiningEvent: The period 2 is not in the range [0,2)".
[[noreturn]] void throwRange(const char* operation, const char* what, int index, int size,
    const std::string& suffix = std::string())
{
    throw std::out_of_range(std::string(operation) + ": The " + what + " " + toString(index) +
        " is not in the range [0," + toString(size) + ")" + suffix);
}

// Appends a new object to its owning list and hands back the object.
template<class T, class U>
U* append(std::vector<T*>& objects, std::unique_ptr<U> pObject)
{
    // push_back may throw while the vector grows; pObject still owns the object then and deletes
    // it. Releasing it before the push would leak it in that case.
    objects.push_back(pObject.get());
    return pObject.release();
}

// Raised before it is used, so the first group gets 1 and 0 is no group's serial. The increment is
// not atomic: two threads must not construct groups at the same time.
unsigned long long lastSerial = 0;

} // namespace

Data::Data(int observationCount) : lobservationCount(observationCount), lserial(++lastSerial)
{
    // Checked before the resize below, where a negative int would turn into a huge size. Zero is
    // accepted and gives a group without periods or event sets.
    if (observationCount < 0)
    {
        throw std::invalid_argument("Data: The observation count " + toString(observationCount) +
            " is negative");
    }
    leventSets.resize(observationCount);
}

// The actor sets go after everything that refers to them.
Data::~Data()
{
    lactivityFlags.clear();
    deallocateVector(ldependentVariableData);
    deallocateVector(lsimVariableData);
    deallocateVector(lconstantCovariates);
    deallocateVector(lchangingCovariates);
    deallocateVector(lconstantDyadicCovariates);
    deallocateVector(lchangingDyadicCovariates);
    deallocateVector(lactorSets);
    deallocateVector(lnetworkConstraints);
    // The sets hold plain pointers, so clear() alone would leak the events. Neither the walk nor
    // clear() calls the comparator, which would read the times of events already deleted.
    for (EventSet& events : leventSets)
    {
        for (const ExogenousEvent* pEvent : events)
        {
            delete pEvent;
        }
        events.clear();
    }
    leventSets.clear();
}

// The actor set must end up in both the list and the flag map or in neither, since membership of
// the group is judged by the map while ownership lies with the list.
ActorSet* Data::createActorSet(std::string name, int n)
{
    if (n < 0)
    {
        throw std::invalid_argument("createActorSet: The number of actors " + toString(n) +
            " is negative");
    }
    std::unique_ptr<ActorSet> pActorSet(new ActorSet(std::move(name), n));
    // One flag for each actor at each observation: 5 actors and 3 observations give 15. Both
    // factors are widened before the multiplication, so a large product does not overflow int.
    // With n at 0 the vector is empty but still gets its map entry, so an empty actor set counts
    // as one of the group.
    ActivityFlags flags(static_cast<std::size_t>(n) * static_cast<std::size_t>(lobservationCount),
        true);
    lactorSets.push_back(pActorSet.get());
    try
    {
        lactivityFlags.emplace(pActorSet.get(), std::move(flags));
    }
    catch (...)
    {
        // Unwinding makes pActorSet delete the actor set, so its pointer has to leave the list
        // first; otherwise the destructor of the group would delete it a second time.
        lactorSets.pop_back();
        throw;
    }
    return pActorSet.release();
}

// The id is the length of the list before append adds the object, and so equals its later
// position: with two variables present, the new one gets id 2. The other kinds of dependent data
// draw from the same sequence. The final false marks the network as not one-mode, so senders and
// receivers may be different actor sets.
NetworkLongitudinalData* Data::createNetworkData(std::string name, const ActorSet* pSenders,
    const ActorSet* pReceivers)
{
    checkActorSet(pSenders, "createNetworkData");
    checkActorSet(pReceivers, "createNetworkData");
    return append(ldependentVariableData,
        std::make_unique<NetworkLongitudinalData>(static_cast<int>(ldependentVariableData.size()),
            std::move(name), pSenders, pReceivers, lobservationCount, false));
}

OneModeNetworkLongitudinalData* Data::createOneModeNetworkData(std::string name,
    const ActorSet* pActors)
{
    checkActorSet(pActors, "createOneModeNetworkData");
    return append(ldependentVariableData,
        std::make_unique<OneModeNetworkLongitudinalData>(
            static_cast<int>(ldependentVariableData.size()), std::move(name), pActors,
            lobservationCount));
}

BehaviorLongitudinalData* Data::createBehaviorData(std::string name, const ActorSet* pActors)
{
    checkActorSet(pActors, "createBehaviorData");
    return append(ldependentVariableData,
        std::make_unique<BehaviorLongitudinalData>(
            static_cast<int>(ldependentVariableData.size()), std::move(name), pActors,
            lobservationCount));
}

ContinuousLongitudinalData* Data::createContinuousData(std::string name, const ActorSet* pActors)
{
    checkActorSet(pActors, "createContinuousData");
    return append(ldependentVariableData,
        std::make_unique<ContinuousLongitudinalData>(
            static_cast<int>(ldependentVariableData.size()), std::move(name), pActors,
            lobservationCount));
}

// The id counts the auxiliary list alone and can equal the id of a dependent variable, so an id
// identifies an object only together with its list.
OneModeNetworkLongitudinalData* Data::createOneModeSimNetworkData(std::string name,
    const ActorSet* pActors)
{
    checkActorSet(pActors, "createOneModeSimNetworkData");
    return append(lsimVariableData,
        std::make_unique<OneModeNetworkLongitudinalData>(static_cast<int>(lsimVariableData.size()),
            std::move(name), pActors, lobservationCount));
}

ConstantCovariate* Data::createConstantCovariate(std::string name, const ActorSet* pActors)
{
    checkActorSet(pActors, "createConstantCovariate");
    return append(lconstantCovariates,
        std::make_unique<ConstantCovariate>(std::move(name), pActors));
}

// One value per period.
ChangingCovariate* Data::createChangingCovariate(std::string name, const ActorSet* pActors)
{
    checkActorSet(pActors, "createChangingCovariate");
    // Three observations give two values. Without observations the bare difference would be -1,
    // hence the floor at 0.
    return append(lchangingCovariates,
        std::make_unique<ChangingCovariate>(std::move(name), pActors,
            std::max(lobservationCount - 1, 0)));
}

ConstantDyadicCovariate* Data::createConstantDyadicCovariate(std::string name,
    const ActorSet* pFirstSet, const ActorSet* pSecondSet)
{
    checkActorSet(pFirstSet, "createConstantDyadicCovariate");
    checkActorSet(pSecondSet, "createConstantDyadicCovariate");
    return append(lconstantDyadicCovariates,
        std::make_unique<ConstantDyadicCovariate>(std::move(name), pFirstSet, pSecondSet));
}

// One slot per observation, not per period: readers index it by period.
ChangingDyadicCovariate* Data::createChangingDyadicCovariate(std::string name,
    const ActorSet* pFirstSet, const ActorSet* pSecondSet)
{
    checkActorSet(pFirstSet, "createChangingDyadicCovariate");
    checkActorSet(pSecondSet, "createChangingDyadicCovariate");
    return append(lchangingDyadicCovariates,
        std::make_unique<ChangingDyadicCovariate>(std::move(name), pFirstSet, pSecondSet,
            lobservationCount));
}

// The names are not looked up here, so a constraint can be added before the networks it names.
NetworkConstraint* Data::addNetworkConstraint(std::string networkName1,
    std::string networkName2, NetworkConstraintType type)
{
    return append(lnetworkConstraints,
        std::make_unique<NetworkConstraint>(std::move(networkName1), std::move(networkName2),
            type));
}

void Data::active(const ActorSet* pActorSet, int actor, int observation, bool flag)
{
    // Throws for a foreign actor set or an index out of range before anything is written. That
    // check is also what allows the result of find below to be used without comparing it with
    // end().
    std::size_t index = flagIndex(pActorSet, actor, observation, "active");
    lactivityFlags.find(pActorSet)->second[index] = flag;
}

bool Data::active(const ActorSet* pActorSet, int actor, int observation) const
{
    std::size_t index = flagIndex(pActorSet, actor, observation, "active");
    return rActivityFlags(pActorSet, "active")[index];
}

void Data::addJoiningEvent(int period, const ActorSet* pActorSet, int actor, double time)
{
    addEvent(period, pActorSet, actor, time, JOINING, "addJoiningEvent");
}

void Data::addLeavingEvent(int period, const ActorSet* pActorSet, int actor, double time)
{
    addEvent(period, pActorSet, actor, time, LEAVING, "addLeavingEvent");
}

// Every event set can be read, also the last one, which no period fills.
const EventSet* Data::pEventSet(int period) const
{
    if (period < 0 || period >= lobservationCount)
    {
        throwRange("pEventSet", "period", period, lobservationCount);
    }
    // The vector gets its size in the constructor and is not resized again before destruction, so
    // the pointer stays valid while further events are added.
    return &leventSets[period];
}

ActorSet* Data::pActorSet(std::string name) const
{
    return findNamedObject(std::move(name), lactorSets);
}

NetworkLongitudinalData* Data::pNetworkData(std::string name) const
{
    // A dynamic_cast of null is null, so a caller cannot tell an unknown name from a name that
    // belongs to another kind of data.
    return dynamic_cast<NetworkLongitudinalData*>(
        findNamedObject(std::move(name), ldependentVariableData));
}

OneModeNetworkLongitudinalData* Data::pOneModeNetworkData(std::string name) const
{
    return dynamic_cast<OneModeNetworkLongitudinalData*>(
        findNamedObject(std::move(name), ldependentVariableData));
}

BehaviorLongitudinalData* Data::pBehaviorData(std::string name) const
{
    return dynamic_cast<BehaviorLongitudinalData*>(
        findNamedObject(std::move(name), ldependentVariableData));
}

ContinuousLongitudinalData* Data::pContinuousData(std::string name) const
{
    return dynamic_cast<ContinuousLongitudinalData*>(
        findNamedObject(std::move(name), ldependentVariableData));
}

NetworkLongitudinalData* Data::pSimNetworkData(std::string name) const
{
    // Only the auxiliary list is searched, so a dependent variable of the same name is neither
    // found nor in the way.
    return dynamic_cast<NetworkLongitudinalData*>(
        findNamedObject(std::move(name), lsimVariableData));
}

OneModeNetworkLongitudinalData* Data::pOneModeSimNetworkData(std::string name) const
{
    return dynamic_cast<OneModeNetworkLongitudinalData*>(
        findNamedObject(std::move(name), lsimVariableData));
}

ConstantCovariate* Data::pConstantCovariate(std::string name) const
{
    return findNamedObject(std::move(name), lconstantCovariates);
}

ChangingCovariate* Data::pChangingCovariate(std::string name) const
{
    return findNamedObject(std::move(name), lchangingCovariates);
}

ConstantDyadicCovariate* Data::pConstantDyadicCovariate(std::string name) const
{
    return findNamedObject(std::move(name), lconstantDyadicCovariates);
}

ChangingDyadicCovariate* Data::pChangingDyadicCovariate(std::string name) const
{
    return findNamedObject(std::move(name), lchangingDyadicCovariates);
}

// The activity flags are kept for exactly the actor sets of this group, so
// they also tell whether an actor set belongs to it.
const Data::ActivityFlags& Data::rActivityFlags(const ActorSet* pActorSet,
    const char* operation) const
{
    if (!pActorSet)
    {
        throw std::invalid_argument(std::string(operation) + ": The actor set is null");
    }
    auto iter = lactivityFlags.find(pActorSet);
    if (iter == lactivityFlags.end())
    {
        // The message reads the name of the refused actor set, so even a set of another group must
        // still be alive when it is passed in.
        throw std::invalid_argument(std::string(operation) + ": The actor set '" +
            pActorSet->name() + "' is not an actor set of this group");
    }
    return iter->second;
}

void Data::checkActorSet(const ActorSet* pActorSet, const char* operation) const
{
    // Called only for its exceptions; the flags it returns are dropped.
    rActivityFlags(pActorSet, operation);
}

std::size_t Data::flagIndex(const ActorSet* pActorSet, int actor, int observation,
    const char* operation) const
{
    // Has to come first, because the bounds below read the size of the actor set through the
    // pointer.
    checkActorSet(pActorSet, operation);
    if (actor < 0 || actor >= pActorSet->n())
    {
        throwRange(operation, "actor", actor, pActorSet->n(),
            " of actor set '" + pActorSet->name() + "'");
    }
    if (observation < 0 || observation >= lobservationCount)
    {
        throwRange(operation, "observation", observation, lobservationCount);
    }
    // With 3 observations, actor 2 at observation 1 has its flag at 2 * 3 + 1 = 7. The bound on
    // the observation keeps the rows apart: those of actor 1 end at 5 and those of actor 2 begin
    // at 6.
    return static_cast<std::size_t>(actor) * static_cast<std::size_t>(lobservationCount) +
        static_cast<std::size_t>(observation);
}

void Data::addEvent(int period, const ActorSet* pActorSet, int actor, double time,
    EventType type, const char* operation)
{
    // Three observations have periods 0 and 1. With one observation or none the count is 0, and
    // the range [0,0) refuses every period.
    int periodCount = std::max(lobservationCount - 1, 0);
    if (period < 0 || period >= periodCount)
    {
        throwRange(operation, "period", period, periodCount);
    }
    checkActorSet(pActorSet, operation);
    if (actor < 0 || actor >= pActorSet->n())
    {
        throwRange(operation, "actor", actor, pActorSet->n(),
            " of actor set '" + pActorSet->name() + "'");
    }
    // A NaN time would break the ordering of the event set.
    if (std::isnan(time))
    {
        throw std::invalid_argument(std::string(operation) + ": The time of an event is NaN");
    }
    // The unique_ptr frees the event if the insertion throws. The set does not turn the event down
    // as a duplicate, because the comparator falls back on addresses and a new event has one of
    // its own. The set therefore owns it once it is released, and two events of the same actor at
    // the same time are both kept.
    std::unique_ptr<ExogenousEvent> pEvent(new ExogenousEvent(pActorSet, actor, time, type));
    leventSets[period].insert(pEvent.get());
    pEvent.release();
}

} // namespace korva
