/*
 * Tests the free functions that compare, combine and change whole networks. Expected ties are
 * written out by hand or derived cell by cell, and the listener and the modification counts show
 * how a change was made, not just where it ended. Functions that return a raw pointer hand it to
 * the caller, so the tests wrap it in a unique_ptr or delete it.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "network/INetworkChangeListener.h"
#include "network/Network.h"
#include "network/NetworkUtils.h"
#include "network/OneModeNetwork.h"

using namespace korva;

namespace
{

// Counts what a network tells its listeners.
class CountingListener : public INetworkChangeListener
{
public:
    void onInitializationEvent(const Network&) override { linitializations++; }
    void onTieIntroductionEvent(const Network&, int, int) override { lintroductions++; }
    // Keeps the pairs in the order of arrival, since a test below compares that order too.
    void onTieWithdrawalEvent(const Network&, int ego, int alter) override
    {
        lwithdrawals.push_back({ego, alter});
    }
    void onNetworkClearEvent(const Network&) override { lclears++; }
    void onNetworkDisposeEvent(const Network&) override { ldisposes++; }

    int linitializations = 0;
    int lintroductions = 0;
    std::vector<std::pair<int, int>> lwithdrawals;
    int lclears = 0;
    int ldisposes = 0;
};

// Absent ties have no entry, so comparing whole maps catches extra and missing ties as well as
// wrong values.
std::map<std::pair<int, int>, int> tiesOf(const Network& network)
{
    std::map<std::pair<int, int>, int> out;
    for (TieIterator it = network.ties(); it.valid(); it.next())
        out[{it.ego(), it.alter()}] = it.value();
    return out;
}

// The diagonal of a one-mode network stays empty even if loops are permitted, so one rule serves
// both settings and setTieValue cannot refuse a loop.
void fillRandomly(Network& network, std::mt19937& rng, double density)
{
    std::bernoulli_distribution tie(density);
    std::uniform_int_distribution<int> value(-2, 3);
    for (int i = 0; i < network.n(); i++)
        for (int j = 0; j < network.m(); j++)
            if ((i != j || !network.isOneMode()) && tie(rng))
            {
                int v = value(rng);
                // A drawn 0 would store nothing, so it becomes 1 and the density stays as asked.
                network.setTieValue(i, j, v == 0 ? 1 : v);
            }
}

template <typename F>
std::string outOfRangeText(F&& f)
{
    try
    {
        f();
    }
    catch (const std::out_of_range& e)
    {
        return e.what();
    }
    // A text that no expected message equals, so a call that does not throw fails the comparison.
    // Exceptions of other types pass through.
    return "<no std::out_of_range>";
}

} // namespace

TEST(NetworkUtils, CommonActorCountOfRowsAndColumns)
{
    Network network(5, 6);
    for (int j : {1, 2, 3})
        network.setTieValue(0, j, 1);
    for (int j : {2, 3, 4})
        network.setTieValue(1, j, 7);
    // The rows {1, 2, 3} and {2, 3, 4} share 2 and 3; the values 1 and 7 play no part.
    EXPECT_EQ(commonActorCount(network.outTies(0), network.outTies(1)), 2);
    EXPECT_EQ(commonActorCount(network.outTies(0), network.outTies(4)), 0);
    EXPECT_EQ(commonActorCount(network.outTies(4), network.outTies(4)), 0);
    EXPECT_EQ(commonActorCount(network.outTies(0), network.outTies(1, 3)), 1);
    // A row against a column: senders of 3 are 0 and 1, receivers of 0 are 1, 2, 3.
    EXPECT_EQ(commonActorCount(network.outTies(0), network.inTies(3)), 1);

    IncidentTieIterator first = network.outTies(0);
    IncidentTieIterator second = network.outTies(1);
    // The iterators passed in must still stand on their first actors afterwards, so a caller can
    // go on using them.
    commonActorCount(first, second);
    ASSERT_TRUE(first.valid());
    EXPECT_EQ(first.actor(), 1);
    EXPECT_EQ(second.actor(), 2);
}

TEST(NetworkUtils, SymmetricDifferenceIgnoresValues)
{
    Network first(3, 3), second(3, 3);
    first.setTieValue(0, 1, 3);
    first.setTieValue(1, 2, 1);
    second.setTieValue(0, 1, 1);
    second.setTieValue(2, 0, 1);
    std::unique_ptr<Network> result(symmetricDifference(&first, &second));
    EXPECT_EQ(tiesOf(*result), (std::map<std::pair<int, int>, int>{{{1, 2}, 1}, {{2, 0}, 1}}));
    EXPECT_EQ(result->tieCount(), 2);
    EXPECT_FALSE(result->isOneMode());
}

TEST(NetworkUtils, SymmetricDifferenceAgreesWithBruteForce)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 60; round++)
    {
        int n = round % 6;
        int m = (round / 6) % 5;
        std::unique_ptr<Network> first, second;
        if (round % 3 == 0)
        {
            first.reset(new OneModeNetwork(n, round % 2 == 0));
            second.reset(new OneModeNetwork(n, round % 2 == 0));
            m = n;
        }
        else
        {
            first.reset(new Network(n, m));
            // In odd rounds the second network has one sender more. Its extra row must be ignored,
            // as the result takes its sizes from the first.
            second.reset(new Network(n + round % 2, m));
        }
        fillRandomly(*first, rng, 0.4);
        fillRandomly(*second, rng, 0.4);
        std::unique_ptr<Network> result(symmetricDifference(first.get(), second.get()));
        ASSERT_EQ(result->n(), n);
        ASSERT_EQ(result->m(), m);
        EXPECT_FALSE(result->isOneMode());
        for (int i = 0; i < n; i++)
            for (int j = 0; j < m; j++)
            {
                // Presence alone is compared, so ties with different values cancel out, and each
                // tie of the result has value 1.
                bool expected = first->hasEdge(i, j) != second->hasEdge(i, j);
                ASSERT_EQ(result->tieValue(i, j), expected ? 1 : 0) << i << "->" << j;
            }
    }
}

TEST(NetworkUtils, SymmetricDifferenceChecksTheSecondNetworksRange)
{
    Network first(3, 3);
    Network fewerSenders(2, 3);
    // Both networks are empty, yet the missing sender 2 is still reported.
    EXPECT_EQ(outOfRangeText([&] { delete symmetricDifference(&first, &fewerSenders); }),
              "The number 2 is not in the range [0,2) of actors acting as senders of ties");
    Network widerReceivers(3, 5);
    // This tie has no place in the 3 by 3 result, so the error comes from storing it there.
    widerReceivers.setTieValue(1, 4, 1);
    EXPECT_EQ(outOfRangeText([&] { delete symmetricDifference(&first, &widerReceivers); }),
              "changeTieValue: The number 4 is not in the range [0,3) of nodes acting as "
              "receivers of ties");
}

TEST(NetworkUtils, SubtractNetworkWithdrawsTieByTie)
{
    // Declared ahead of the networks, so the listener outlives them.
    CountingListener listener;
    Network a(3, 4), b(3, 4);
    a.setTieValue(0, 1, 2);
    a.setTieValue(0, 3, 1);
    a.setTieValue(2, 2, 5);
    b.setTieValue(0, 1, 9);
    b.setTieValue(1, 0, 1); // absent from a
    b.setTieValue(2, 2, 1);
    a.addNetworkChangeListener(&listener);
    int before = a.modificationCount();
    subtractNetwork(&a, &b);
    EXPECT_EQ(tiesOf(a), (std::map<std::pair<int, int>, int>{{{0, 3}, 1}}));
    // One modification for each tie of b. Removing 1->0, which a does not have, counts as well but
    // raises no withdrawal, hence three modifications and two events.
    EXPECT_EQ(a.modificationCount(), before + 3);
    EXPECT_EQ(listener.lwithdrawals, (std::vector<std::pair<int, int>>{{0, 1}, {2, 2}}));
    EXPECT_EQ(listener.lintroductions, 0);
    a.removeNetworkChangeListener(&listener);

    Network small(2, 2);
    // The tie 2->2 of b lies outside small on both sides, and the sender is reported first.
    EXPECT_EQ(outOfRangeText([&] { subtractNetwork(&small, &b); }),
              "The number 2 is not in the range [0,2) of actors acting as senders of ties");
}

TEST(NetworkUtils, SubtractNetworkFromItselfEmptiesIt)
{
    CountingListener listener;
    OneModeNetwork a(4, true);
    std::mt19937 rng(3);
    fillRandomly(a, rng, 0.6);
    int ties = a.tieCount();
    ASSERT_GT(ties, 2);
    a.addNetworkChangeListener(&listener);
    int before = a.modificationCount();
    // The network being read loses its ties during the call. Each one must still be visited once,
    // giving as many events and modifications as there were ties.
    subtractNetwork(&a, &a);
    EXPECT_EQ(a.tieCount(), 0);
    EXPECT_EQ(static_cast<int>(listener.lwithdrawals.size()), ties);
    EXPECT_EQ(a.modificationCount(), before + ties);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(a.reciprocalDegree(i), 0);
    a.removeNetworkChangeListener(&listener);
}

TEST(NetworkUtils, ReplaceNetworkCopiesValuesOnTheMask)
{
    Network a(3, 3), values(3, 3), mask(3, 3);
    a.setTieValue(0, 1, 1);
    a.setTieValue(1, 2, 1);
    a.setTieValue(2, 0, 4);
    values.setTieValue(0, 2, 6);
    values.setTieValue(2, 0, -3);
    values.setTieValue(1, 1, 8); // not masked
    mask.setTieValue(0, 1, 1);   // values has no tie: a's tie goes
    mask.setTieValue(0, 2, 1);
    mask.setTieValue(2, 0, 1);
    int before = a.modificationCount();
    replaceNetwork(&a, &values, &mask);
    EXPECT_EQ(tiesOf(a),
              (std::map<std::pair<int, int>, int>{{{0, 2}, 6}, {{1, 2}, 1}, {{2, 0}, -3}}));
    // One for each tie of the mask: 0->1 is removed, 0->2 added and 2->0 changed from 4 to -3. The
    // unmasked 1->2 stays.
    EXPECT_EQ(a.modificationCount(), before + 3);

    // The mask may be the changed network itself.
    Network b(3, 3);
    b.setTieValue(0, 0, 1);
    b.setTieValue(0, 2, 1);
    b.setTieValue(2, 1, 1);
    // values has a tie at just one of the three masked cells, 0->2, so the other two ties go while
    // the mask itself is shrinking.
    replaceNetwork(&b, &values, &b);
    EXPECT_EQ(tiesOf(b), (std::map<std::pair<int, int>, int>{{{0, 2}, 6}}));

    Network narrow(3, 2);
    // The masked tie 0->1 still fits narrow; 0->2 is the one that fails, when its value is read.
    EXPECT_EQ(outOfRangeText([&] { replaceNetwork(&a, &narrow, &mask); }),
              "tieValue: The number 2 is not in the range [0,2) of nodes acting as receivers of "
              "ties");
}

TEST(NetworkUtils, PrimarySettingIsEgoWithItsNeighboursAscending)
{
    OneModeNetwork network(7, true);
    network.setTieValue(3, 1, 1);
    network.setTieValue(5, 3, 1);
    network.setTieValue(3, 5, 2);
    network.setTieValue(0, 3, 1);
    network.setTieValue(3, 6, 1);
    network.setTieValue(2, 2, 1);
    struct Case
    {
        int ego;
        std::vector<int> expected;
    };
    // Ego 3 sends to 1, 5 and 6 and receives from 0 and 5; 5 is listed once and 3 itself is added
    // in order. Ego 4 has no ties and ego 2 just a loop, so each stands alone.
    const std::vector<Case> cases = {
        {3, {0, 1, 3, 5, 6}}, {4, {4}}, {2, {2}}, {6, {3, 6}}, {0, {0, 3}}, {1, {1, 3}},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<std::vector<int>> setting(primarySetting(&network, c.ego));
        EXPECT_EQ(*setting, c.expected) << "ego " << c.ego;
    }

    // Ego has to be valid as a sender and as a receiver: 4 is only a receiver in wide and only a
    // sender in tall.
    Network wide(3, 5), tall(5, 3);
    EXPECT_EQ(outOfRangeText([&] { delete primarySetting(&wide, 4); }),
              "The number 4 is not in the range [0,3) of actors acting as senders of ties");
    EXPECT_EQ(outOfRangeText([&] { delete primarySetting(&tall, 4); }),
              "inTies: The number 4 is not in the range [0,3) of nodes acting as receivers of "
              "ties");
}
