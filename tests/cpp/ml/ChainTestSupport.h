// A small group for the ministep and chain tests.
#ifndef LINDVAR_TESTS_ML_CHAINTESTSUPPORT_H
#define LINDVAR_TESTS_ML_CHAINTESTSUPPORT_H

#include <memory>

#include "data/ActorSet.h"
#include "data/BehaviorLongitudinalData.h"
#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "data/OneModeNetworkLongitudinalData.h"

namespace chaintest
{

// Three observations (two periods) of four actors and three events:
// "friends" (id 0) and "advice" (id 3) are one-mode networks on the actors,
// "visits" (id 1) a two-mode network from actors to events, "smoke" (id 2)
// a behaviour variable and "attends" (id 4) a two-mode network from actors
// to other events, which share no tie with "visits".
struct Group
{
    Group() : data(3)
    {
        korva::ActorSet* pActors = data.createActorSet("actors", 4);
        korva::ActorSet* pEvents = data.createActorSet("events", 3);
        korva::ActorSet* pOthers = data.createActorSet("others", 3);
        pFriends = data.createOneModeNetworkData("friends", pActors);
        pVisits = data.createNetworkData("visits", pActors, pEvents);
        pSmoke = data.createBehaviorData("smoke", pActors);
        pAdvice = data.createOneModeNetworkData("advice", pActors);
        pAttends = data.createNetworkData("attends", pActors, pOthers);
    }

    korva::Data data;
    korva::OneModeNetworkLongitudinalData* pFriends;
    korva::NetworkLongitudinalData* pVisits;
    korva::BehaviorLongitudinalData* pSmoke;
    korva::OneModeNetworkLongitudinalData* pAdvice;
    korva::NetworkLongitudinalData* pAttends;
};

} // namespace chaintest

#endif
