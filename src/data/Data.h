#ifndef KORVA_DATA_DATA_H
#define KORVA_DATA_DATA_H

#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/ExogenousEvent.h"
#include "data/NetworkConstraint.h"

namespace korva
{

class ActorSet;
class LongitudinalData;
class NetworkLongitudinalData;
class OneModeNetworkLongitudinalData;
class BehaviorLongitudinalData;
class ContinuousLongitudinalData;
class ConstantCovariate;
class ChangingCovariate;
class ConstantDyadicCovariate;
class ChangingDyadicCovariate;

// The composition changes of one period, in the order in which they happen.
typedef std::set<const ExogenousEvent*, EventComparator> EventSet;

// Everything observed about one group: actor sets, the data of the dependent
// variables, covariates, dyadic covariates, composition changes with the
// activity of every actor at every observation, and constraints between
// networks. The group owns all of it; the objects refer to each other by
// plain pointers. Once filled, the rest of the library only reads it, which
// is why the lookups are const but hand out the objects themselves.
class Data
{
public:
    explicit Data(int observationCount);
    virtual ~Data();

    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;

    int observationCount() const
    {
        return lobservationCount;
    }

    // An identity that no other group of the session has or will have: a
    // group made after this one is deleted may get its address, never its
    // serial.
    unsigned long long serial() const
    {
        return lserial;
    }

    // Factories: each object is appended to its list and stays owned here.
    // The actor sets passed in must be actor sets of this group.
    ActorSet* createActorSet(std::string name, int n);
    NetworkLongitudinalData* createNetworkData(std::string name, const ActorSet* pSenders,
        const ActorSet* pReceivers);
    OneModeNetworkLongitudinalData* createOneModeNetworkData(std::string name,
        const ActorSet* pActors);
    BehaviorLongitudinalData* createBehaviorData(std::string name, const ActorSet* pActors);
    ContinuousLongitudinalData* createContinuousData(std::string name, const ActorSet* pActors);
    // An auxiliary one-mode network, e.g. the primary layer of a network
    // with settings; it is no dependent variable and is numbered on its own.
    OneModeNetworkLongitudinalData* createOneModeSimNetworkData(std::string name,
        const ActorSet* pActors);
    ConstantCovariate* createConstantCovariate(std::string name, const ActorSet* pActors);
    ChangingCovariate* createChangingCovariate(std::string name, const ActorSet* pActors);
    ConstantDyadicCovariate* createConstantDyadicCovariate(std::string name,
        const ActorSet* pFirstSet, const ActorSet* pSecondSet);
    ChangingDyadicCovariate* createChangingDyadicCovariate(std::string name,
        const ActorSet* pFirstSet, const ActorSet* pSecondSet);
    NetworkConstraint* addNetworkConstraint(std::string networkName1, std::string networkName2,
        NetworkConstraintType type);

    // Whether the actor belongs to the group at the observation; true
    // unless set otherwise.
    void active(const ActorSet* pActorSet, int actor, int observation, bool flag);
    bool active(const ActorSet* pActorSet, int actor, int observation) const;

    void addJoiningEvent(int period, const ActorSet* pActorSet, int actor, double time);
    void addLeavingEvent(int period, const ActorSet* pActorSet, int actor, double time);
    // The events of a period, ordered by EventComparator.
    const EventSet* pEventSet(int period) const;

    const std::vector<ActorSet*>& rActorSets() const
    {
        return lactorSets;
    }

    // Network, behaviour and continuous data in creation order; the position
    // of each is its id.
    const std::vector<LongitudinalData*>& rDependentVariableData() const
    {
        return ldependentVariableData;
    }

    const std::vector<LongitudinalData*>& rSimVariableData() const
    {
        return lsimVariableData;
    }

    const std::vector<ConstantCovariate*>& rConstantCovariates() const
    {
        return lconstantCovariates;
    }

    const std::vector<ChangingCovariate*>& rChangingCovariates() const
    {
        return lchangingCovariates;
    }

    const std::vector<ConstantDyadicCovariate*>& rConstantDyadicCovariates() const
    {
        return lconstantDyadicCovariates;
    }

    const std::vector<ChangingDyadicCovariate*>& rChangingDyadicCovariates() const
    {
        return lchangingDyadicCovariates;
    }

    const std::vector<NetworkConstraint*>& rNetworkConstraints() const
    {
        return lnetworkConstraints;
    }

    // Lookups by exact name, null when absent. The typed lookups of data
    // take the first object of the name and give null when that one is of
    // another kind.
    ActorSet* pActorSet(std::string name) const;
    NetworkLongitudinalData* pNetworkData(std::string name) const;
    OneModeNetworkLongitudinalData* pOneModeNetworkData(std::string name) const;
    BehaviorLongitudinalData* pBehaviorData(std::string name) const;
    ContinuousLongitudinalData* pContinuousData(std::string name) const;
    NetworkLongitudinalData* pSimNetworkData(std::string name) const;
    OneModeNetworkLongitudinalData* pOneModeSimNetworkData(std::string name) const;
    ConstantCovariate* pConstantCovariate(std::string name) const;
    ChangingCovariate* pChangingCovariate(std::string name) const;
    ConstantDyadicCovariate* pConstantDyadicCovariate(std::string name) const;
    ChangingDyadicCovariate* pChangingDyadicCovariate(std::string name) const;

private:
    // Activity flags of one actor set, actor by actor: flag (actor,
    // observation) sits at actor * observationCount + observation.
    typedef std::vector<bool> ActivityFlags;

    const ActivityFlags& rActivityFlags(const ActorSet* pActorSet, const char* operation) const;
    void checkActorSet(const ActorSet* pActorSet, const char* operation) const;
    std::size_t flagIndex(const ActorSet* pActorSet, int actor, int observation,
        const char* operation) const;
    void addEvent(int period, const ActorSet* pActorSet, int actor, double time,
        EventType type, const char* operation);

    int lobservationCount;
    unsigned long long lserial;
    std::vector<ActorSet*> lactorSets;
    std::vector<LongitudinalData*> ldependentVariableData;
    std::vector<LongitudinalData*> lsimVariableData;
    std::vector<ConstantCovariate*> lconstantCovariates;
    std::vector<ChangingCovariate*> lchangingCovariates;
    std::vector<ConstantDyadicCovariate*> lconstantDyadicCovariates;
    std::vector<ChangingDyadicCovariate*> lchangingDyadicCovariates;
    std::map<const ActorSet*, ActivityFlags> lactivityFlags;
    // One set per observation; the set at index p holds the events of
    // period p, so the last one stays empty.
    std::vector<EventSet> leventSets;
    std::vector<NetworkConstraint*> lnetworkConstraints;
};

} // namespace korva

#endif
