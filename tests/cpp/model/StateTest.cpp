/*
 * Checks how a State serves networks, behaviour values and continuous values by variable name,
 * whether filled by hand or built from one observation of a Data group. Most tests build the same
 * small group with makeGroup and compare what the State returns with what the Data holds. The last
 * constructor argument selects the mode: with false the State hands out the Data's own objects,
 * with true it holds separate copies. The other tests cover unknown names, emptying a State, an
 * observation outside the group and two variables sharing one name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "data/ActorSet.h"
#include "data/BehaviorLongitudinalData.h"
#include "data/ContinuousLongitudinalData.h"
#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "model/State.h"
#include "network/Network.h"
#include "network/OneModeNetwork.h"

using namespace korva;

namespace
{

// A group of two observations with a one-mode network, a two-mode network,
// a behaviour variable, a continuous variable and a primary network.
std::unique_ptr<Data> makeGroup()
{
    std::unique_ptr<Data> pData(new Data(2));
    ActorSet* pActors = pData->createActorSet("actors", 3);
    ActorSet* pEvents = pData->createActorSet("events", 2);
    OneModeNetworkLongitudinalData* pFriends = pData->createOneModeNetworkData("friends", pActors);
    NetworkLongitudinalData* pVisits = pData->createNetworkData("visits", pActors, pEvents);
    BehaviorLongitudinalData* pSmoking = pData->createBehaviorData("smoking", pActors);
    ContinuousLongitudinalData* pIncome = pData->createContinuousData("income", pActors);
    OneModeNetworkLongitudinalData* pPrimary =
        pData->createOneModeSimNetworkData("primary(friends)", pActors);
    // The friends tie is 0->1 at observation 0 and 0->2 at observation 1, and the visits receiver
    // moves from 0 to 1, so reading the wrong observation shows up. The primary tie 1->2 is the
    // same in both.
    for (int o = 0; o < 2; o++)
    {
        pFriends->tieValue(0, 1 + o, o, 1);
        pVisits->tieValue(2, o, o, 1);
        pPrimary->tieValue(1, 2, o, 1);
        for (int i = 0; i < 3; i++)
        {
            // Smoking becomes 0, 1, 2 and then 1, 2, 3; income becomes 0, 0.5, 1 and then 1, 1.5,
            // 2.
            pSmoking->value(o, i, i + o);
            pIncome->value(o, i, 0.5 * i + o);
        }
    }
    return pData;
}

} // namespace

TEST(StateTest, EmptyStateStoresAndReplacesEntries)
{
    State state;
    EXPECT_EQ(state.pNetwork("x"), nullptr);
    EXPECT_EQ(state.behaviorValues("x"), nullptr);
    EXPECT_EQ(state.continuousValues("x"), nullptr);

    // These objects live on the stack, so the State must not free entries that were stored by hand
    // when it is destroyed.
    Network first(2, 2);
    Network second(2, 2);
    int values[2] = {1, 2};
    double reals[2] = {0.5, 1.5};
    state.pNetwork("x", &first);
    state.pNetwork("x", &second);
    state.behaviorValues("b", values);
    state.continuousValues("c", reals);
    // Both networks have the same size and no ties, so only the address tells which one was kept.
    EXPECT_EQ(state.pNetwork("x"), &second);
    EXPECT_EQ(state.behaviorValues("b"), values);
    EXPECT_EQ(state.continuousValues("c"), reals);
    // Names are kept apart per kind.
    EXPECT_EQ(state.pNetwork("b"), nullptr);
}

TEST(StateTest, BorrowingStateReturnsTheDataOwnObjects)
{
    std::unique_ptr<Data> pData = makeGroup();
    const NetworkLongitudinalData* pFriends = pData->pNetworkData("friends");
    // Equal addresses below prove that nothing was copied. The State is declared after the Data
    // and so is destroyed before the objects it borrows.
    State state(pData.get(), 1, false);
    EXPECT_EQ(state.pNetwork("friends"), pFriends->pNetwork(1));
    EXPECT_EQ(state.pNetwork("visits"), pData->pNetworkData("visits")->pNetwork(1));
    EXPECT_EQ(state.pNetwork("primary(friends)"),
        pData->pOneModeSimNetworkData("primary(friends)")->pNetwork(1));
    EXPECT_EQ(state.behaviorValues("smoking"), pData->pBehaviorData("smoking")->values(1));
    EXPECT_EQ(state.continuousValues("income"), pData->pContinuousData("income")->values(1));
}

TEST(StateTest, OwningStateHoldsIndependentCopies)
{
    std::unique_ptr<Data> pData = makeGroup();
    NetworkLongitudinalData* pFriends = pData->pNetworkData("friends");
    {
        // The inner block ends the State's life while the Data still exists, so the last checks
        // run after its destructor.
        State state(pData.get(), 0, true);
        const Network* pCopy = state.pNetwork("friends");
        ASSERT_NE(pCopy, nullptr);
        EXPECT_NE(pCopy, pFriends->pNetwork(0));
        EXPECT_TRUE(pCopy->isOneMode());
        EXPECT_EQ(pCopy->tieValue(0, 1), 1);
        // Only 0->1 belongs to observation 0; a count of 2 would mean that the tie of observation
        // 1 had leaked in.
        EXPECT_EQ(pCopy->tieCount(), 1);
        EXPECT_EQ(state.pNetwork("visits")->tieValue(2, 0), 1);
        EXPECT_EQ(state.pNetwork("primary(friends)")->tieValue(1, 2), 1);

        const int* smoking = state.behaviorValues("smoking");
        const double* income = state.continuousValues("income");
        EXPECT_NE(smoking, pData->pBehaviorData("smoking")->values(0));
        EXPECT_EQ(smoking[2], 2);
        EXPECT_DOUBLE_EQ(income[2], 1.0);

        // Later changes of the data do not reach the copies.
        pFriends->tieValue(1, 0, 0, 1);
        pData->pBehaviorData("smoking")->value(0, 2, 7);
        EXPECT_EQ(pCopy->tieValue(1, 0), 0);
        EXPECT_EQ(smoking[2], 2);
    }
    // Destroying the State left the data intact.
    EXPECT_EQ(pFriends->pNetwork(0)->tieValue(0, 1), 1);
    EXPECT_EQ(pData->pBehaviorData("smoking")->value(0, 1), 1);
}

TEST(StateTest, DeleteValuesEmptiesAllMaps)
{
    State state;
    // Nothing in this test frees these heap objects itself, and the two arrays come from new[],
    // which has to be paired with delete[].
    state.pNetwork("n", new Network(2, 2));
    state.behaviorValues("b", new int[2]());
    state.continuousValues("c", new double[2]());
    state.deleteValues();
    EXPECT_EQ(state.pNetwork("n"), nullptr);
    EXPECT_EQ(state.behaviorValues("b"), nullptr);
    EXPECT_EQ(state.continuousValues("c"), nullptr);
}

TEST(StateTest, BadObservationThrowsAndLosesNothing)
{
    std::unique_ptr<Data> pData = makeGroup();
    // The copies made before the failing variable are freed (checked by the
    // leak detector of the sanitizer build).
    EXPECT_THROW(State(pData.get(), 2, true), std::out_of_range);
    EXPECT_THROW(State(pData.get(), -1, false), std::out_of_range);
}

TEST(StateTest, DuplicateNamesKeepTheLaterVariable)
{
    Data data(1);
    ActorSet* pActors = data.createActorSet("actors", 2);
    data.createOneModeNetworkData("twice", pActors);
    NetworkLongitudinalData* pSecond = data.createOneModeNetworkData("twice", pActors);
    // Only the second network gets a tie, so reading 1 for 1->0 below identifies it.
    pSecond->tieValue(1, 0, 0, 1);
    State state(&data, 0, true);
    EXPECT_EQ(state.pNetwork("twice")->tieValue(1, 0), 1);
}
