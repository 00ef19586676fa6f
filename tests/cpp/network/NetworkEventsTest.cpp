/*
 * These tests pin down which events a Network or OneModeNetwork sends to its listeners, in what
 * order, and what state the network is in when they arrive. A recording listener takes a snapshot
 * inside the callback, so a test can compare what was visible during the event with what holds
 * once the call has returned. Registering a listener itself sends an initialization event, so
 * several tests empty the recorded list right after registration. Listeners are declared before
 * the network they are added to, or outside its scope, because the network's destruction still
 * sends them a dispose event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "network/INetworkChangeListener.h"
#include "network/Network.h"
#include "network/OneModeNetwork.h"

using namespace korva;

namespace
{

// What a listener saw of the network when one event arrived.
struct Seen
{
    std::string kind;
    // The -1 default marks events that concern no single tie; record() tests ego >= 0 to tell tie
    // events from the others.
    int ego = -1;
    int alter = -1;
    int n = 0;
    int m = 0;
    int tieCount = 0;
    int modificationCount = 0;
    // Counted by walking the iterator rather than asking tieCount(), so a counter that disagrees
    // with the stored ties becomes visible.
    int walkedTies = 0;
    bool oneMode = false;
    // The tie's value in its row map and in its column map (tie events).
    int rowValue = 0;
    // Stays 0 when the column holds no entry for the ego, which is the state expected during a
    // withdrawal.
    int columnValue = 0;
    // Per-actor reciprocal degrees, read only when the network says it is
    // one-mode.
    std::vector<int> reciprocal;
};

// Keeps copies of the observed values, not the network reference, because the network may have
// changed or been destroyed by the time a test looks at them.
class RecordingListener : public INetworkChangeListener
{
public:
    void onInitializationEvent(const Network& network) override
    {
        record("init", network, -1, -1);
    }

    void onTieIntroductionEvent(const Network& network, int ego, int alter) override
    {
        record("intro", network, ego, alter);
    }

    void onTieWithdrawalEvent(const Network& network, int ego, int alter) override
    {
        record("withdraw", network, ego, alter);
    }

    void onNetworkClearEvent(const Network& network) override
    {
        record("clear", network, -1, -1);
    }

    void onNetworkDisposeEvent(const Network& network) override
    {
        record("dispose", network, -1, -1);
    }

    // Reduces the log to event names, so one comparison checks both the number of events and their
    // order.
    std::vector<std::string> kinds() const
    {
        std::vector<std::string> result;
        for (const Seen& seen : lseen)
        {
            result.push_back(seen.kind);
        }
        return result;
    }

    // Oldest event first. A reference to an element holds only until the next event, because
    // push_back may move the elements; tests therefore finish with such a reference before they
    // change the network again.
    std::vector<Seen> lseen;

private:
    // Runs inside the callback, while the network is still in the middle of its change. It uses
    // const access only, so taking the snapshot does not alter what later listeners see.
    void record(const char* kind, const Network& network, int ego, int alter)
    {
        Seen seen;
        seen.kind = kind;
        seen.ego = ego;
        seen.alter = alter;
        seen.n = network.n();
        seen.m = network.m();
        seen.tieCount = network.tieCount();
        seen.modificationCount = network.modificationCount();
        for (TieIterator iter = network.ties(); iter.valid(); iter.next())
        {
            seen.walkedTies++;
        }
        seen.oneMode = network.isOneMode();
        // Events without a tie pass -1, which is no valid index for the row and column lookups
        // below.
        if (ego >= 0)
        {
            seen.rowValue = network.tieValue(ego, alter);
            // The tie is looked up again from the alter's side, since rows and columns are
            // separate maps and both have to be up to date when the event is sent.
            for (IncidentTieIterator iter = network.inTies(alter); iter.valid(); iter.next())
            {
                if (iter.actor() == ego)
                {
                    seen.columnValue = iter.value();
                }
            }
        }
        if (seen.oneMode)
        {
            // The reference cast throws std::bad_cast if the object is not a OneModeNetwork.
            // Asking isOneMode() first matters during destruction, when the network no longer
            // reports itself as one-mode.
            const OneModeNetwork& oneMode = dynamic_cast<const OneModeNetwork&>(network);
            for (int i = 0; i < oneMode.n(); i++)
            {
                seen.reciprocal.push_back(oneMode.reciprocalDegree(i));
            }
        }
        lseen.push_back(seen);
    }
};

using Kinds = std::vector<std::string>;

// The one tie stored before registration explains both the tie count of 1 seen by the first
// listener and the modification count of 1. The second registration of that listener brings
// neither another init event nor doubled events later.
TEST(NetworkEvents, RegistrationSendsInitializationToTheNewListenerOnly)
{
    RecordingListener first;
    RecordingListener second;
    Network network(3, 3);
    network.setTieValue(0, 1, 2);
    network.addNetworkChangeListener(&first);
    network.addNetworkChangeListener(&second);
    network.addNetworkChangeListener(&first);

    EXPECT_EQ(first.kinds(), Kinds({"init"}));
    EXPECT_EQ(second.kinds(), Kinds({"init"}));
    EXPECT_EQ(first.lseen[0].tieCount, 1);
    EXPECT_EQ(network.modificationCount(), 1) << "registration is no modification";

    // A listener added twice is registered once: it hears one event.
    network.setTieValue(1, 0, 1);
    EXPECT_EQ(first.kinds(), Kinds({"init", "intro"}));

    network.removeNetworkChangeListener(&first);
    // Removing a listener that is no longer registered has no effect. The other listener stays
    // registered and hears the next introduction.
    network.removeNetworkChangeListener(&first);
    network.setTieValue(2, 0, 1);
    EXPECT_EQ(first.kinds(), Kinds({"init", "intro"}));
    EXPECT_EQ(second.kinds(), Kinds({"init", "intro", "intro"}));
}

TEST(NetworkEvents, ListenersAreCalledInRegistrationOrder)
{
    std::vector<int> order;
    struct Ordered : RecordingListener
    {
        // The parameter hides the test's local vector of the same name; the member reference makes
        // all three listeners write to that one vector.
        Ordered(std::vector<int>& order, int id) : lorder(order), lid(id) {}
        void onTieIntroductionEvent(const Network&, int, int) override
        {
            lorder.push_back(lid);
        }
        std::vector<int>& lorder;
        int lid;
    };
    Ordered a(order, 1);
    Ordered b(order, 2);
    Ordered c(order, 3);
    Network network(2, 2);
    network.addNetworkChangeListener(&b);
    network.addNetworkChangeListener(&a);
    network.addNetworkChangeListener(&c);
    // Removing and adding again moves a listener to the end: the order b, a, c becomes b, c, a,
    // hence the ids 2, 3, 1.
    network.removeNetworkChangeListener(&a);
    network.addNetworkChangeListener(&a);
    network.setTieValue(0, 0, 1);
    EXPECT_EQ(order, std::vector<int>({2, 3, 1}));
}

// Follows the tie (2, 3) through the values 0, 4, 4, 3 and 0. Only the first step away from zero
// and the last step back to it send events, while each of the calls raises the modification count
// by one.
TEST(NetworkEvents, TieEventsSeeTheChangeStoredAndCounted)
{
    RecordingListener listener;
    Network network(3, 4);
    network.setTieValue(0, 1, 1);
    network.addNetworkChangeListener(&listener);
    listener.lseen.clear();
    int before = network.modificationCount();

    EXPECT_EQ(network.increaseTieValue(2, 3, 4), 4);
    ASSERT_EQ(listener.kinds(), Kinds({"intro"}));
    const Seen& intro = listener.lseen[0];
    EXPECT_EQ(intro.ego, 2);
    EXPECT_EQ(intro.alter, 3);
    EXPECT_EQ(intro.rowValue, 4);
    EXPECT_EQ(intro.columnValue, 4);
    EXPECT_EQ(intro.tieCount, 2);
    EXPECT_EQ(intro.walkedTies, 2);
    // The count is raised before listeners are called: it was 1 after the setup, and the event
    // already sees 2.
    EXPECT_EQ(intro.modificationCount, before + 1);

    // Changes between non-zero values and of absent ties to 0 are silent but
    // still count as modifications.
    EXPECT_EQ(network.setTieValue(2, 3, 4), 4);
    EXPECT_EQ(network.setTieValue(2, 3, 3), 3);
    EXPECT_EQ(network.setTieValue(1, 1, 0), 0);
    // Three calls were silent: 4 to 4, 4 to 3, and the absent tie (1, 1) set to 0. With the
    // introduction they make the four modifications expected below.
    EXPECT_EQ(listener.lseen.size(), 1u);
    EXPECT_EQ(network.tieCount(), 2);
    EXPECT_EQ(network.tieValue(2, 3), 3);
    EXPECT_EQ(network.inTies(3).value(), 3);
    EXPECT_EQ(network.modificationCount(), before + 4);

    // 3 - 3 gives 0, so the decrease removes the tie and is reported as a withdrawal, just as
    // setting it to 0 would be.
    EXPECT_EQ(network.increaseTieValue(2, 3, -3), 0);
    ASSERT_EQ(listener.kinds(), Kinds({"intro", "withdraw"}));
    const Seen& withdraw = listener.lseen[1];
    EXPECT_EQ(withdraw.ego, 2);
    EXPECT_EQ(withdraw.alter, 3);
    EXPECT_EQ(withdraw.rowValue, 0);
    EXPECT_EQ(withdraw.columnValue, 0);
    EXPECT_EQ(withdraw.tieCount, 1);
    EXPECT_EQ(withdraw.modificationCount, before + 5);
}

// Clearing a row or column behaves like a series of single withdrawals: each tie has its own event
// and modification, and a listener sees the remaining ties shrink step by step.
TEST(NetworkEvents, ClearingRowsAndColumnsWithdrawsOneTieAtATime)
{
    RecordingListener listener;
    Network network(4, 3);
    network.setTieValue(3, 1, 1);
    network.setTieValue(0, 1, 2);
    network.setTieValue(2, 1, 3);
    network.setTieValue(2, 0, 4);
    network.addNetworkChangeListener(&listener);
    listener.lseen.clear();
    int before = network.modificationCount();

    network.clearInTies(1);
    ASSERT_EQ(listener.kinds(), Kinds({"withdraw", "withdraw", "withdraw"}));
    for (int k = 0; k < 3; k++)
    {
        const Seen& seen = listener.lseen[k];
        // Column 1 was filled in the order 3, 0, 2 but is emptied in ascending order of ego. Of
        // four ties, 3, 2 and 1 are left at the successive events.
        EXPECT_EQ(seen.ego, std::vector<int>({0, 2, 3})[k]);
        EXPECT_EQ(seen.alter, 1);
        EXPECT_EQ(seen.tieCount, 3 - k);
        EXPECT_EQ(seen.modificationCount, before + k + 1);
    }
    EXPECT_EQ(network.modificationCount(), before + 3);
    EXPECT_EQ(network.tieValue(2, 0), 4);

    network.setTieValue(2, 2, 5);
    // Drops the introduction just caused by the tie (2, 2), so that only the two withdrawals of
    // row 2 are compared.
    listener.lseen.clear();
    network.clearOutTies(2);
    ASSERT_EQ(listener.kinds(), Kinds({"withdraw", "withdraw"}));
    EXPECT_EQ(listener.lseen[0].alter, 0);
    EXPECT_EQ(listener.lseen[1].alter, 2);
    EXPECT_EQ(network.tieCount(), 0);

    // Nothing to remove: no event, no modification.
    before = network.modificationCount();
    network.clearOutTies(2);
    EXPECT_EQ(network.modificationCount(), before);
    EXPECT_EQ(listener.lseen.size(), 2u);
}

// In contrast to clearing a row or column, clear() reports no single withdrawals. Two ties
// disappear with one event and one modification, and the listener already finds the network empty.
TEST(NetworkEvents, ClearSendsOneEventAfterEmptying)
{
    RecordingListener listener;
    Network network(2, 3);
    network.setTieValue(0, 0, 1);
    network.setTieValue(1, 2, 1);
    network.addNetworkChangeListener(&listener);
    int before = network.modificationCount();
    network.clear();
    ASSERT_EQ(listener.kinds(), Kinds({"init", "clear"}));
    EXPECT_EQ(listener.lseen[1].tieCount, 0);
    EXPECT_EQ(listener.lseen[1].walkedTies, 0);
    EXPECT_EQ(listener.lseen[1].modificationCount, before + 1);
    EXPECT_EQ(network.outDegree(1), 0);
    EXPECT_EQ(network.inDegree(2), 0);
}

// The dispose event shows the old content, 2 by 2 with one tie, and the init event the new
// content, 4 by 2 with two ties. The whole assignment counts as one modification, and the source's
// listener hears nothing.
TEST(NetworkEvents, AssignmentDisposesThenInitializes)
{
    RecordingListener sourceListener;
    RecordingListener targetListener;
    Network source(4, 2);
    source.setTieValue(3, 1, 7);
    source.setTieValue(0, 0, 1);
    source.addNetworkChangeListener(&sourceListener);

    Network target(2, 2);
    target.setTieValue(1, 1, 1);
    target.addNetworkChangeListener(&targetListener);
    targetListener.lseen.clear();
    int before = target.modificationCount();

    target = source;
    ASSERT_EQ(targetListener.kinds(), Kinds({"dispose", "init"}));
    const Seen& dispose = targetListener.lseen[0];
    EXPECT_EQ(dispose.n, 2);
    EXPECT_EQ(dispose.tieCount, 1);
    EXPECT_EQ(dispose.walkedTies, 1);
    const Seen& init = targetListener.lseen[1];
    EXPECT_EQ(init.n, 4);
    EXPECT_EQ(init.m, 2);
    EXPECT_EQ(init.tieCount, 2);
    EXPECT_EQ(init.walkedTies, 2);
    EXPECT_EQ(target.modificationCount(), before + 1);
    EXPECT_EQ(target.tieValue(3, 1), 7);
    EXPECT_EQ(target.inDegree(0), 1);
    EXPECT_EQ(sourceListener.kinds(), Kinds({"init"}));

    // The target keeps its own listeners only.
    target.setTieValue(2, 0, 1);
    EXPECT_EQ(sourceListener.lseen.size(), 1u);
    EXPECT_EQ(targetListener.lseen.size(), 3u);

    targetListener.lseen.clear();
    before = target.modificationCount();
    Network& alias = target;
    // Self-assignment sends an init event without a dispose event, keeps the three ties and is not
    // counted as a modification. Listeners must therefore cope with an init that no dispose
    // preceded.
    target = alias;
    EXPECT_EQ(targetListener.kinds(), Kinds({"init"}));
    EXPECT_EQ(target.modificationCount(), before);
    EXPECT_EQ(target.tieCount(), 3);
}

// Both the copy constructor and clone() start with a modification count of 0 and storage of their
// own, so changes to the copies reach neither the original's ties nor its listener.
TEST(NetworkEvents, CopiesHaveNoListenersAndNoHistory)
{
    RecordingListener listener;
    Network network(3, 3);
    network.setTieValue(0, 2, 1);
    network.setTieValue(2, 0, -1);
    network.addNetworkChangeListener(&listener);

    Network copy(network);
    Network* pClone = network.clone();
    EXPECT_EQ(copy.modificationCount(), 0);
    EXPECT_EQ(pClone->modificationCount(), 0);
    EXPECT_FALSE(pClone->isOneMode());
    EXPECT_EQ(pClone->tieCount(), 2);
    EXPECT_EQ(pClone->tieValue(2, 0), -1);
    copy.setTieValue(1, 1, 1);
    pClone->setTieValue(1, 1, 1);
    // The caller owns the clone. Its destruction sends nothing to the original's listener, which
    // is why the log below still holds init alone.
    delete pClone;
    EXPECT_EQ(listener.kinds(), Kinds({"init"}));
    EXPECT_EQ(network.tieCount(), 2);
}

// The inner scope ends the network's life while the listener lives on. The tie is still counted
// and can still be walked during the dispose event.
TEST(NetworkEvents, DestructionDisposesWhileTiesAreStored)
{
    RecordingListener listener;
    {
        Network network(2, 5);
        network.setTieValue(1, 4, 2);
        network.addNetworkChangeListener(&listener);
    }
    ASSERT_EQ(listener.kinds(), Kinds({"init", "dispose"}));
    EXPECT_EQ(listener.lseen[1].tieCount, 1);
    EXPECT_EQ(listener.lseen[1].walkedTies, 1);
}

// Tie values are stored before a tie event but reciprocal degrees are updated after it. A listener
// that needs the new degrees cannot read them inside the callback.
TEST(NetworkEvents, OneModeListenersSeeReciprocalDegreesFromBeforeTheChange)
{
    RecordingListener listener;
    OneModeNetwork network(3, false);
    network.setTieValue(1, 0, 1);
    network.addNetworkChangeListener(&listener);
    listener.lseen.clear();

    network.setTieValue(0, 1, 1);
    ASSERT_EQ(listener.kinds(), Kinds({"intro"}));
    EXPECT_TRUE(listener.lseen[0].oneMode);
    // The event already sees the new tie's value of 1, yet all degrees are still 0. Once the call
    // returns, actors 0 and 1 have degree 1.
    EXPECT_EQ(listener.lseen[0].reciprocal, std::vector<int>({0, 0, 0}));
    EXPECT_EQ(listener.lseen[0].rowValue, 1);
    EXPECT_EQ(network.reciprocalDegree(0), 1);
    EXPECT_EQ(network.reciprocalDegree(1), 1);

    // Going from 1 to 5 introduces no tie, so the pair must not be counted a second time.
    network.setTieValue(0, 1, 5);
    EXPECT_EQ(network.reciprocalDegree(0), 1);

    network.clearInTies(0);
    ASSERT_EQ(listener.kinds(), Kinds({"intro", "withdraw"}));
    EXPECT_EQ(listener.lseen[1].reciprocal, std::vector<int>({1, 1, 0}));
    EXPECT_EQ(network.reciprocalDegree(0), 0);
    EXPECT_EQ(network.reciprocalDegree(1), 0);

    network.setTieValue(1, 0, 1);
    ASSERT_EQ(network.reciprocalDegree(1), 1);
    network.clear();
    EXPECT_EQ(listener.lseen.back().kind, "clear");
    // Clearing follows the same rule: the event still shows the degrees of the pair 0 and 1, which
    // drop to 0 before clear() returns.
    EXPECT_EQ(listener.lseen.back().reciprocal, std::vector<int>({1, 1, 0}));
    EXPECT_EQ(network.reciprocalDegree(0), 0);
    EXPECT_EQ(network.reciprocalDegree(1), 0);
}

// Unlike after a single tie change, the degrees are complete when the init event of an assignment
// arrives, so a listener may build its own state from them.
TEST(NetworkEvents, OneModeAssignmentInitializesWithReciprocalDegreesInPlace)
{
    RecordingListener listener;
    OneModeNetwork source(4, true);
    source.setTieValue(0, 1, 1);
    source.setTieValue(1, 0, 2);
    source.setTieValue(3, 3, 1);
    source.setTieValue(2, 3, 1);

    OneModeNetwork target(2, false);
    target.setTieValue(0, 1, 1);
    target.setTieValue(1, 0, 1);
    target.addNetworkChangeListener(&listener);
    listener.lseen.clear();
    int before = target.modificationCount();

    target = source;
    ASSERT_EQ(listener.kinds(), Kinds({"dispose", "init"}));
    EXPECT_TRUE(listener.lseen[0].oneMode);
    EXPECT_EQ(listener.lseen[0].reciprocal, std::vector<int>({1, 1}));
    // Actors 0 and 1 reciprocate each other, and the loop at 3 counts as reciprocated by itself.
    // The tie from 2 to 3 has no counterpart yet, so actor 2 has 0.
    EXPECT_EQ(listener.lseen[1].reciprocal, std::vector<int>({1, 1, 0, 1}));
    EXPECT_EQ(listener.lseen[1].tieCount, 4);
    EXPECT_TRUE(target.loopsPermitted());
    EXPECT_EQ(target.modificationCount(), before + 1);
    for (int i = 0; i < 4; i++)
    {
        EXPECT_EQ(target.reciprocalDegree(i), source.reciprocalDegree(i));
    }
    // The copied bookkeeping goes on correctly.
    target.setTieValue(3, 2, 1);
    EXPECT_EQ(target.reciprocalDegree(3), 2);
    EXPECT_EQ(target.reciprocalDegree(2), 1);

    listener.lseen.clear();
    OneModeNetwork& alias = target;
    target = alias;
    EXPECT_EQ(listener.kinds(), Kinds({"init"}));
    EXPECT_EQ(listener.lseen[0].reciprocal, std::vector<int>({1, 1, 1, 2}));
}

TEST(NetworkEvents, OneModeAssignmentThroughTheBaseKeepsReciprocalDegrees)
{
    RecordingListener listener;
    OneModeNetwork source(3, false);
    source.setTieValue(0, 2, 1);
    source.setTieValue(2, 0, 1);
    OneModeNetwork target(1, true);
    target.addNetworkChangeListener(&listener);
    listener.lseen.clear();

    Network& base = target;
    // The cast selects the assignment that takes a plain Network, yet the one-mode parts, the loop
    // permission and the reciprocal degrees, must be carried over as well.
    base = static_cast<const Network&>(source);
    EXPECT_EQ(listener.kinds(), Kinds({"dispose", "init"}));
    EXPECT_EQ(target.n(), 3);
    EXPECT_FALSE(target.loopsPermitted());
    EXPECT_EQ(target.reciprocalDegree(2), 1);

    // A plain network cannot become one-mode: refused before anything changes.
    Network plain(5, 5);
    listener.lseen.clear();
    int before = target.modificationCount();
    EXPECT_THROW(base = plain, std::invalid_argument);
    EXPECT_TRUE(listener.lseen.empty());
    EXPECT_EQ(target.n(), 3);
    EXPECT_EQ(target.modificationCount(), before);
}

// When the dispose event arrives, the network answers isOneMode() with false although its ties can
// still be walked. A listener must not cast to OneModeNetwork in this event, while the init event
// of the same object allows it.
TEST(NetworkEvents, OneModeDisposeOnDestructionSeesAPlainNetwork)
{
    RecordingListener listener;
    {
        OneModeNetwork network(3, false);
        network.setTieValue(0, 1, 1);
        network.setTieValue(1, 0, 1);
        network.addNetworkChangeListener(&listener);
    }
    ASSERT_EQ(listener.kinds(), Kinds({"init", "dispose"}));
    EXPECT_TRUE(listener.lseen[0].oneMode);
    EXPECT_FALSE(listener.lseen[1].oneMode);
    EXPECT_EQ(listener.lseen[1].walkedTies, 2);

    // Deleting through the base pointer runs the same sequence.
    listener.lseen.clear();
    Network* pNetwork = new OneModeNetwork(2, true);
    pNetwork->setTieValue(1, 1, 1);
    pNetwork->addNetworkChangeListener(&listener);
    delete pNetwork;
    ASSERT_EQ(listener.kinds(), Kinds({"init", "dispose"}));
    EXPECT_FALSE(listener.lseen[1].oneMode);
    EXPECT_EQ(listener.lseen[1].tieCount, 1);
}

} // namespace
