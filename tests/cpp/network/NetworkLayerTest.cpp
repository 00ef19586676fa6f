/*
 * These tests check that PrimaryLayer and DistanceTwoLayer, which listen to a network and update
 * their derived counts event by event, stay equal to what the network's current ties imply.
 * Helpers recompute the expected result in two independent ways: by brute force on a dense matrix,
 * and by initializing a fresh layer from the same network. Random tests apply a long series of
 * changes and compare along the way; the remaining tests trace small networks by hand, along with
 * errors, ranges and lifetimes. Layers are declared before the networks they observe, so that a
 * network's dispose event finds them alive.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "RTestSupport.h"
#include "network/DistanceTwoLayer.h"
#include "network/Network.h"
#include "network/OneModeNetwork.h"
#include "network/PrimaryLayer.h"

using namespace korva;
using testing::AssertionFailure;
using testing::AssertionResult;
using testing::AssertionSuccess;

namespace
{

using TieMap = std::map<std::pair<int, int>, int>;
using Dense = std::vector<std::vector<int>>;

// Goes by the iterator, so a zero left in storage would appear as an entry and make a comparison
// fail. The map also makes the result independent of the order of the walk.
TieMap tiesOf(const Network& network)
{
    TieMap out;
    for (TieIterator it = network.ties(); it.valid(); it.next())
        out[{it.ego(), it.alter()}] = it.value();
    return out;
}

// Reads each cell through tieValue(), absent ties giving 0, so the brute-force counts do not
// depend on the iterators.
Dense denseOf(const Network& network)
{
    Dense a(network.n(), std::vector<int>(network.m(), 0));
    for (int i = 0; i < network.n(); i++)
        for (int j = 0; j < network.m(); j++)
            a[i][j] = network.tieValue(i, j);
    return a;
}

// Shared neighbours of every pair of a one-mode network, counted on the
// dense matrix.
Dense bruteSharedNeighbors(const Network& network)
{
    Dense a = denseOf(network);
    int n = network.n();
    // Direction does not matter and any non-zero value counts, negative ones included. The x != h
    // test keeps a loop from making an actor its own neighbour.
    auto neighbors = [&](int x, int h) { return x != h && (a[x][h] != 0 || a[h][x] != 0); };
    // The result is symmetric with a zero diagonal. With the ties 0 to 1 and 2 to 1, actor 1 is a
    // neighbour of both others, so counts[0][2] and counts[2][0] are 1.
    Dense counts(n, std::vector<int>(n, 0));
    for (int x = 0; x < n; x++)
        for (int y = 0; y < n; y++)
            if (x != y)
                for (int h = 0; h < n; h++)
                    if (h != x && h != y && neighbors(x, h) && neighbors(y, h))
                        counts[x][y]++;
    return counts;
}

// The two-mode counterpart: senders x and y are compared over the receivers both have a tie to.
// The result is n by n whatever m is, since receivers serve only as the link between senders.
Dense bruteSharedReceivers(const Network& network)
{
    Dense a = denseOf(network);
    Dense counts(network.n(), std::vector<int>(network.n(), 0));
    for (int x = 0; x < network.n(); x++)
        for (int y = 0; y < network.n(); y++)
            if (x != y)
                for (int r = 0; r < network.m(); r++)
                    if (a[x][r] != 0 && a[y][r] != 0)
                        counts[x][y]++;
    return counts;
}

// Compares both derived networks cell by cell, diagonal included, and then the partner number of
// each actor. The first difference is returned with its position, which the random tests combine
// with the change that led to it.
AssertionResult primaryMatchesBruteForce(const PrimaryLayer& layer, const Network& network)
{
    // Both pointers are null until the layer has been initialized, so this has to come before they
    // are dereferenced below.
    if (!layer.pCounts() || !layer.pLayer())
        return AssertionFailure() << "layer holds no networks";
    Dense counts = bruteSharedNeighbors(network);
    Dense a = denseOf(network);
    int n = network.n();
    for (int x = 0; x < n; x++)
    {
        int partners = 0;
        for (int y = 0; y < n; y++)
        {
            // Partners are pairs with a direct tie in either direction or at least one shared
            // neighbour. The layer stores a plain 1 for them, however many neighbours they share.
            bool primary = x != y && (counts[x][y] > 0 || a[x][y] != 0 || a[y][x] != 0);
            partners += primary;
            if (layer.pCounts()->tieValue(x, y) != counts[x][y])
                return AssertionFailure() << "counts(" << x << ", " << y
                                          << ") = " << layer.pCounts()->tieValue(x, y)
                                          << ", expected " << counts[x][y];
            if (layer.pLayer()->tieValue(x, y) != (primary ? 1 : 0))
                return AssertionFailure() << "primary(" << x << ", " << y
                                          << ") = " << layer.pLayer()->tieValue(x, y);
        }
        if (layer.size(x) != partners)
            return AssertionFailure() << "size(" << x << ") = " << layer.size(x);
    }
    return AssertionSuccess();
}

std::map<int, int> mapOf(const DistanceTwoLayer& layer, int actor)
{
    std::map<int, int> out;
    for (IncidentTieIterator it = layer.getDistanceTwoNeighbors(actor); it.valid(); it.next())
        out[it.actor()] = it.value();
    return out;
}

// Takes the expected matrix as an argument, so one comparison serves both kinds of network. The
// matrix has one row per actor that owns a map.
AssertionResult distanceTwoMatches(const DistanceTwoLayer& layer, const Dense& counts)
{
    for (std::size_t x = 0; x < counts.size(); x++)
    {
        // Only positive counts are entered. A layer that let a count fall to 0 without removing
        // the entry would have a larger map and fail the comparison.
        std::map<int, int> expected;
        for (std::size_t y = 0; y < counts.size(); y++)
            if (counts[x][y] > 0)
                expected[static_cast<int>(y)] = counts[x][y];
        std::map<int, int> actual = mapOf(layer, static_cast<int>(x));
        if (actual != expected)
        {
            std::ostringstream text;
            text << "map " << x << ":";
            for (auto& e : actual)
                text << " (" << e.first << ", " << e.second << ")";
            return AssertionFailure() << text.str();
        }
        if (layer.size(static_cast<int>(x)) != static_cast<int>(expected.size()))
            return AssertionFailure() << "size(" << x << ")";
    }
    return AssertionSuccess();
}

// The meaning of distance two depends on the network: shared neighbours in any direction for
// one-mode networks, shared receivers of two senders otherwise.
AssertionResult distanceTwoMatchesBruteForce(const DistanceTwoLayer& layer, const Network& network)
{
    return distanceTwoMatches(layer, network.isOneMode() ? bruteSharedNeighbors(network)
                                                         : bruteSharedReceivers(network));
}

// Detects a layer whose step-by-step updates have drifted from what initialize() would build. The
// layer must already hold its networks, as they are dereferenced without a test; callers run the
// brute-force check first.
AssertionResult sameAsFreshRebuild(const PrimaryLayer& layer, const Network& network)
{
    PrimaryLayer fresh;
    // Initialized directly and not registered, so the temporary layer leaves no pointer behind in
    // the network's listener list.
    fresh.initialize(network);
    if (tiesOf(*layer.pCounts()) != tiesOf(*fresh.pCounts()))
        return AssertionFailure() << "counts differ from a rebuild";
    if (tiesOf(*layer.pLayer()) != tiesOf(*fresh.pLayer()))
        return AssertionFailure() << "primary network differs from a rebuild";
    return AssertionSuccess();
}

AssertionResult sameAsFreshRebuild(const DistanceTwoLayer& layer, const Network& network)
{
    DistanceTwoLayer fresh;
    fresh.initialize(network);
    for (int x = 0; x < network.n(); x++)
        if (mapOf(layer, x) != mapOf(fresh, x))
            return AssertionFailure() << "map " << x << " differs from a rebuild";
    return AssertionSuccess();
}

// Visits each cell once and gives it a tie with the given probability. It never clears anything,
// so the density holds only for a network that starts empty.
void fillRandomly(Network& network, std::mt19937& rng, double density)
{
    std::bernoulli_distribution tie(density);
    std::uniform_int_distribution<int> value(-2, 3);
    for (int i = 0; i < network.n(); i++)
        for (int j = 0; j < network.m(); j++)
        {
            // The downcast is valid only because isOneMode() is tested first. Cells refused here
            // are also skipped before a random number is drawn for them.
            bool loopRefused = i == j && network.isOneMode() &&
                               !static_cast<OneModeNetwork&>(network).loopsPermitted();
            if (!loopRefused && tie(rng))
            {
                // Values run from -2 to 3. A drawn 0 would store no tie and lower the density, so
                // it becomes 1, which makes 1 twice as likely as the other values.
                int v = value(rng);
                network.setTieValue(i, j, v == 0 ? 1 : v);
            }
        }
}

// One random change of a network: tie introductions, withdrawals and value
// changes (negative values included), row and column clears, a clear, and
// assignment of another network (of any size when sizes may change).
std::string randomChange(Network& network, std::mt19937& rng, bool sizesMayChange)
{
    // Both bounds are inclusive, so uniform(0, n - 1) needs n > 0; the branches below test the
    // sizes before they draw an index.
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::ostringstream what;
    // With both sizes positive, the shares are 65 percent set, 15 increase, 6 each for row and
    // column clears, 3 clear, 2 self-assignment and 3 assignment. An empty side shifts the low
    // numbers down the chain: with n = 0 and m = 4, kind 10 ends up in clearInTies.
    int kind = uniform(0, 99);
    int n = network.n(), m = network.m();
    // Fetched anew on each call along with the sizes, because an earlier assignment may have
    // changed the loop permission.
    OneModeNetwork* pOneMode = network.isOneMode() ? static_cast<OneModeNetwork*>(&network) : nullptr;
    if (kind < 80 && n > 0 && m > 0)
    {
        int i = uniform(0, n - 1), j = uniform(0, m - 1);
        // Moves a forbidden loop to the next column, wrapping at the end. With a single actor (0 +
        // 1) % 1 is 0 again, so the second test gives up and leaves the network unchanged.
        if (pOneMode && !pOneMode->loopsPermitted() && i == j)
            j = (j + 1) % m;
        if (pOneMode && !pOneMode->loopsPermitted() && i == j)
            return "no possible tie";
        // Three of the eight entries are 0, so setting a tie withdraws often enough to balance the
        // introductions. The repeated 1 also produces calls that change nothing.
        static const int values[] = {0, 0, 0, 1, 1, 1, 2, -1};
        int v = values[uniform(0, 7)];
        if (kind < 65)
        {
            network.setTieValue(i, j, v);
            what << "setTieValue(" << i << ", " << j << ", " << v << ")";
        }
        else
        {
            // The sum may reach 0, as 2 with -2 does, which withdraws the tie, or may change sign
            // without passing through a withdrawal.
            v = uniform(-2, 2);
            network.increaseTieValue(i, j, v);
            what << "increaseTieValue(" << i << ", " << j << ", " << v << ")";
        }
    }
    else if (kind < 86 && n > 0)
    {
        int i = uniform(0, n - 1);
        network.clearOutTies(i);
        what << "clearOutTies(" << i << ")";
    }
    else if (kind < 92 && m > 0)
    {
        int j = uniform(0, m - 1);
        network.clearInTies(j);
        what << "clearInTies(" << j << ")";
    }
    else if (kind < 95)
    {
        network.clear();
        what << "clear()";
    }
    else if (kind < 97)
    {
        // Sends an init event with no dispose before it, so the layers have to rebuild over the
        // state they already hold.
        if (pOneMode)
            *pOneMode = *pOneMode;
        else
            network = network;
        what << "self-assignment";
    }
    else
    {
        // Gives 0.0 to 0.6 in steps of 0.1; at 0.0 the assigned network has no ties at all.
        double density = uniform(0, 6) / 10.0;
        if (pOneMode)
        {
            // The size stays n even if sizes may change, because a PrimaryLayer keeps the size of
            // the first network it was given. The loop permission is drawn at random and passes to
            // the target.
            OneModeNetwork other(n, uniform(0, 1) == 1);
            fillRandomly(other, rng, density);
            *pOneMode = other;
        }
        else
        {
            Network other(sizesMayChange ? uniform(0, 6) : n, sizesMayChange ? uniform(0, 6) : m);
            fillRandomly(other, rng, density);
            network = other;
        }
        what << "assignment";
    }
    return what.str();
}

} // namespace

// Sixty rounds cover 1 to 7 actors, with and without loops, and starting densities of 0 to 0.4.
// Both layers listen to the same network and are checked after each of the 400 changes, so a
// failure points at the very step that caused it.
TEST(NetworkLayers, OneModeLayersFollowRandomChanges)
{
    // A fixed seed repeats the same series of changes on each run with the same standard library,
    // so a reported round and step can be reproduced.
    std::mt19937 rng(1905);
    for (int round = 0; round < 60; round++)
    {
        int n = 1 + round % 7;
        bool loops = round % 2 == 0;
        // Layers before the network: an early return destroys the network
        // first, whose dispose event then still finds them alive.
        PrimaryLayer primary;
        DistanceTwoLayer distanceTwo;
        OneModeNetwork network(n, loops);
        fillRandomly(network, rng, 0.1 * (round % 5));
        network.addNetworkChangeListener(&primary);
        network.addNetworkChangeListener(&distanceTwo);
        ASSERT_TRUE(primaryMatchesBruteForce(primary, network)) << "after registration";
        ASSERT_TRUE(distanceTwoMatchesBruteForce(distanceTwo, network)) << "after registration";
        for (int step = 0; step < 400; step++)
        {
            std::string what = randomChange(network, rng, false);
            // Attaches round, step and change to failures until the end of this step. The change
            // has already been made at this point, so the text describes what led to the state
            // being checked.
            SCOPED_TRACE("round " + std::to_string(round) + ", step " + std::to_string(step) +
                         ": " + what);
            ASSERT_TRUE(primaryMatchesBruteForce(primary, network));
            ASSERT_TRUE(sameAsFreshRebuild(primary, network));
            ASSERT_TRUE(distanceTwoMatchesBruteForce(distanceTwo, network));
            ASSERT_TRUE(sameAsFreshRebuild(distanceTwo, network));
        }
        // After removal the network's destruction at the end of the round sends nothing to the
        // layers.
        network.removeNetworkChangeListener(&primary);
        network.removeNetworkChangeListener(&distanceTwo);
    }
}

// Thirty actors with few ties give longer neighbour lists than the small networks above. The
// brute-force count runs over about 30 * 30 * 30 triples, so it is made at 30 of the 600 steps
// only.
TEST(NetworkLayers, LayersFollowChangesOfALargerSparseNetwork)
{
    std::mt19937 rng(77);
    PrimaryLayer primary;
    DistanceTwoLayer distanceTwo;
    OneModeNetwork network(30, false);
    fillRandomly(network, rng, 0.08);
    network.addNetworkChangeListener(&primary);
    network.addNetworkChangeListener(&distanceTwo);
    for (int step = 0; step < 600; step++)
    {
        std::string what = randomChange(network, rng, false);
        if (step % 20 == 0)
        {
            SCOPED_TRACE("step " + std::to_string(step) + ": " + what);
            ASSERT_TRUE(primaryMatchesBruteForce(primary, network));
            ASSERT_TRUE(distanceTwoMatchesBruteForce(distanceTwo, network));
        }
    }
    network.removeNetworkChangeListener(&primary);
    network.removeNetworkChangeListener(&distanceTwo);
}

// The 60 rounds go twice through the 30 combinations of 1 to 6 senders and 1 to 5 receivers.
// Assignments may change either size, down to 0, so the layer must also follow a change in the
// number of maps.
TEST(NetworkLayers, TwoModeDistanceTwoLayerFollowsRandomChanges)
{
    std::mt19937 rng(2718);
    for (int round = 0; round < 60; round++)
    {
        DistanceTwoLayer layer;
        Network network(1 + round % 6, 1 + (round / 6) % 5);
        fillRandomly(network, rng, 0.1 * (round % 5));
        network.addNetworkChangeListener(&layer);
        ASSERT_TRUE(distanceTwoMatchesBruteForce(layer, network));
        for (int step = 0; step < 400; step++)
        {
            std::string what = randomChange(network, rng, true);
            SCOPED_TRACE("round " + std::to_string(round) + ", step " + std::to_string(step) +
                         ": " + what);
            ASSERT_TRUE(distanceTwoMatchesBruteForce(layer, network));
            ASSERT_TRUE(sameAsFreshRebuild(layer, network));
        }
        network.removeNetworkChangeListener(&layer);
    }
}

// In the path 0, 1, 2 the ends have no tie but share actor 1. The counts therefore hold just the
// pair 0 and 2, while all three pairs are partners.
TEST(PrimaryLayer, PathOfThreeActors)
{
    PrimaryLayer layer;
    OneModeNetwork network(3, false);
    network.setTieValue(0, 1, 1);
    network.setTieValue(1, 2, 1);
    network.addNetworkChangeListener(&layer);
    EXPECT_EQ(tiesOf(*layer.pCounts()), (TieMap{{{0, 2}, 1}, {{2, 0}, 1}}));
    EXPECT_EQ(tiesOf(*layer.pLayer()), (TieMap{{{0, 1}, 1},
                                               {{1, 0}, 1},
                                               {{1, 2}, 1},
                                               {{2, 1}, 1},
                                               {{0, 2}, 1},
                                               {{2, 0}, 1}}));
    EXPECT_EQ(layer.size(0), 2);

    // 0 and 1 were neighbours already.
    TieMap counts = tiesOf(*layer.pCounts()), primary = tiesOf(*layer.pLayer());
    network.setTieValue(1, 0, 1);
    EXPECT_EQ(tiesOf(*layer.pCounts()), counts);
    EXPECT_EQ(tiesOf(*layer.pLayer()), primary);

    // Cuts actor 2 off. The shared neighbour of 0 and 2 is gone, and the tie count of 0 shows that
    // its entry was removed rather than kept as a zero.
    network.setTieValue(1, 2, 0);
    EXPECT_EQ(layer.pCounts()->tieValue(0, 2), 0);
    EXPECT_EQ(layer.pCounts()->tieCount(), 0);
    EXPECT_EQ(tiesOf(*layer.pLayer()), (TieMap{{{0, 1}, 1}, {{1, 0}, 1}}));
    network.removeNetworkChangeListener(&layer);
}

// Actor 1 is tied to the three others, which makes it the worst place for a loop: counted as its
// own neighbour, it would become a shared neighbour of itself and each of them.
TEST(NetworkLayers, LoopsChangeNothing)
{
    PrimaryLayer primary;
    DistanceTwoLayer distanceTwo;
    OneModeNetwork network(4, true);
    network.setTieValue(0, 1, 1);
    network.setTieValue(1, 2, 1);
    network.setTieValue(3, 1, 1);
    network.addNetworkChangeListener(&primary);
    network.addNetworkChangeListener(&distanceTwo);
    TieMap counts = tiesOf(*primary.pCounts()), partners = tiesOf(*primary.pLayer());
    std::vector<std::map<int, int>> maps;
    for (int x = 0; x < 4; x++)
        maps.push_back(mapOf(distanceTwo, x));
    // The value 1 introduces the loop and 0 withdraws it, so both event handlers are covered.
    for (int v : {1, 0})
    {
        network.setTieValue(1, 1, v);
        EXPECT_EQ(tiesOf(*primary.pCounts()), counts);
        EXPECT_EQ(tiesOf(*primary.pLayer()), partners);
        for (int x = 0; x < 4; x++)
            EXPECT_EQ(mapOf(distanceTwo, x), maps[x]);
    }
    network.removeNetworkChangeListener(&primary);
    network.removeNetworkChangeListener(&distanceTwo);
}

// A tie is any non-zero value, so -1 makes partners in both directions although only one direction
// is tied.
TEST(PrimaryLayer, NegativeTieValuesStillMakePartners)
{
    PrimaryLayer layer;
    OneModeNetwork network(3, false);
    network.addNetworkChangeListener(&layer);
    network.setTieValue(1, 0, -1);
    EXPECT_EQ(layer.pLayer()->tieValue(0, 1), 1);
    EXPECT_EQ(layer.pLayer()->tieValue(1, 0), 1);
    network.setTieValue(0, 1, 1);
    // Withdraws one direction while the other is still tied. The pair must stay partners until
    // neither direction is left.
    network.setTieValue(1, 0, 0);
    EXPECT_EQ(layer.pLayer()->tieValue(0, 1), 1);
    EXPECT_TRUE(sameAsFreshRebuild(layer, network));
    network.removeNetworkChangeListener(&layer);
}

// The R error raised during registration leaves the listener registered, since it is already in
// the list when the init event is sent. The layer itself remains without networks.
TEST(PrimaryLayer, RaisesRErrorsForTwoModeNetworks)
{
    PrimaryLayer layer;
    Network twoMode(3, 4);
    auto result = testsupport::catchRError([&] { twoMode.addNetworkChangeListener(&layer); });
    EXPECT_TRUE(result.raised);
    EXPECT_EQ(result.message, "not implemented");
    EXPECT_EQ(layer.pCounts(), nullptr);

    // Still registered: a tie event raises the same error.
    result = testsupport::catchRError([&] { twoMode.setTieValue(0, 1, 1); });
    EXPECT_TRUE(result.raised);
    EXPECT_EQ(result.message, "not implemented");
    // Calls the handler directly, so the withdrawal path is tested without the network having to
    // send such an event.
    result = testsupport::catchRError([&] { layer.onTieWithdrawalEvent(twoMode, 0, 1); });
    EXPECT_TRUE(result.raised);
    EXPECT_EQ(result.message, "not implemented");
    twoMode.removeNetworkChangeListener(&layer);

    // A later initialisation clears the layer before it refuses.
    OneModeNetwork oneMode(3, false);
    oneMode.setTieValue(0, 1, 1);
    // Gives the layer something to lose before the refusal. Called directly, initialize() also has
    // its own error text, different from that of the event handlers.
    layer.initialize(oneMode);
    ASSERT_NE(layer.pLayer(), nullptr);
    result = testsupport::catchRError([&] { layer.initialize(twoMode); });
    EXPECT_TRUE(result.raised);
    EXPECT_EQ(result.message, "primary layer not implemented for two-mode");
    EXPECT_EQ(layer.pLayer()->tieCount(), 0);
    EXPECT_EQ(layer.pCounts()->tieCount(), 0);
}

// Takes one layer from before its first initialization, through a clear, to after the destruction
// of its network. Before the first initialization even actor 0 is out of range.
TEST(PrimaryLayer, LifecycleAndRanges)
{
    PrimaryLayer layer;
    EXPECT_EQ(layer.pCounts(), nullptr);
    EXPECT_EQ(layer.pLayer(), nullptr);
    EXPECT_THROW(layer.size(0), std::out_of_range);

    {
        OneModeNetwork network(3, false);
        network.setTieValue(0, 1, 1);
        network.setTieValue(2, 1, 1);
        network.addNetworkChangeListener(&layer);
        EXPECT_THROW(layer.size(3), std::out_of_range);
        EXPECT_THROW(layer.size(-1), std::out_of_range);
        // A clear empties both networks; the next tie rebuilds from there.
        network.clear();
        EXPECT_EQ(layer.pLayer()->tieCount(), 0);
        EXPECT_EQ(layer.pCounts()->tieCount(), 0);
        network.setTieValue(1, 2, 1);
        network.setTieValue(0, 1, 1);
        EXPECT_TRUE(primaryMatchesBruteForce(layer, network));
        // Destruction sends a dispose event, which the layer ignores.
    }
    ASSERT_NE(layer.pLayer(), nullptr);
    // The contents outlive the network: actor 0 is still a partner of 1 by their tie and of 2
    // through the shared neighbour 1.
    EXPECT_EQ(layer.size(0), 2);

    // The layer keeps the size of the first network it was given.
    OneModeNetwork larger(5, false);
    larger.setTieValue(4, 3, 1);
    // The tie from 4 to 3 lies outside the three actors the layer was sized for, so a larger
    // network is refused instead of the layer growing.
    EXPECT_THROW(layer.initialize(larger), std::out_of_range);
    EXPECT_EQ(layer.pLayer()->n(), 3);
}

// Receiver 5 is larger than any sender index, so a layer that confused the two kinds of index
// would go out of range here. Maps belong to senders and name other senders.
TEST(DistanceTwoLayer, TwoModeSharedReceivers)
{
    DistanceTwoLayer layer;
    Network network(3, 6);
    network.setTieValue(0, 5, 1);
    network.setTieValue(1, 5, 1);
    network.addNetworkChangeListener(&layer);
    EXPECT_EQ(mapOf(layer, 0), (std::map<int, int>{{1, 1}}));
    EXPECT_EQ(mapOf(layer, 1), (std::map<int, int>{{0, 1}}));
    EXPECT_EQ(layer.size(2), 0);
    network.setTieValue(2, 5, 1);
    EXPECT_EQ(mapOf(layer, 0), (std::map<int, int>{{1, 1}, {2, 1}}));
    EXPECT_EQ(mapOf(layer, 1), (std::map<int, int>{{0, 1}, {2, 1}}));
    EXPECT_EQ(mapOf(layer, 2), (std::map<int, int>{{0, 1}, {1, 1}}));
    // Receiver 3 has only sender 0 at this point, so no count changes. The next tie makes it
    // shared and raises the count of 0 and 1 from 1 to 2.
    network.setTieValue(0, 3, 1);
    network.setTieValue(1, 3, 1);
    EXPECT_EQ(mapOf(layer, 0), (std::map<int, int>{{1, 2}, {2, 1}}));
    // Takes sender 2 away from receiver 5. Its own map becomes empty and its entry leaves the
    // others' maps, while 0 and 1 keep their count of 2.
    network.setTieValue(2, 5, 0);
    EXPECT_EQ(mapOf(layer, 2), (std::map<int, int>{}));
    EXPECT_EQ(mapOf(layer, 0), (std::map<int, int>{{1, 2}}));
    network.removeNetworkChangeListener(&layer);
}

// An empty map and a missing map differ: after a clear an actor has size 0, but before
// initialization and after a dispose the same call throws. Clear events themselves are accepted in
// all these states.
TEST(DistanceTwoLayer, ClearKeepsMapsAndDisposeFreesThem)
{
    DistanceTwoLayer layer;
    // Before any initialisation the layer holds no actor.
    EXPECT_THROW(layer.size(0), std::out_of_range);
    EXPECT_THROW(layer.getDistanceTwoNeighbors(0), std::out_of_range);
    {
        OneModeNetwork probe(3, false);
        EXPECT_THROW(layer.onTieIntroductionEvent(probe, 0, 1), std::out_of_range);
        EXPECT_NO_THROW(layer.onNetworkClearEvent(probe));
    }

    {
        OneModeNetwork network(4, false);
        network.setTieValue(0, 1, 1);
        network.setTieValue(2, 1, 1);
        network.setTieValue(3, 1, 1);
        network.addNetworkChangeListener(&layer);
        // Actors 0, 2 and 3 share actor 1, but none of them is linked to a further actor, so actor
        // 1 itself has nobody at distance two.
        EXPECT_EQ(layer.size(1), 0);
        EXPECT_EQ(mapOf(layer, 0), (std::map<int, int>{{2, 1}, {3, 1}}));
        EXPECT_THROW(layer.size(4), std::out_of_range);
        EXPECT_THROW(layer.getDistanceTwoNeighbors(-1), std::out_of_range);

        network.clear();
        for (int x = 0; x < 4; x++)
        {
            EXPECT_EQ(layer.size(x), 0);
            EXPECT_FALSE(layer.getDistanceTwoNeighbors(x).valid());
        }
        network.setTieValue(0, 1, 1);
        network.setTieValue(2, 1, 1);
        EXPECT_EQ(mapOf(layer, 2), (std::map<int, int>{{0, 1}}));

        // Sent by hand while the network still lives and the layer is still registered, so the
        // state after a dispose can be examined along with further events.
        layer.onNetworkDisposeEvent(network);
        EXPECT_THROW(layer.size(0), std::out_of_range);
        EXPECT_THROW(layer.getDistanceTwoNeighbors(0), std::out_of_range);
        EXPECT_THROW(layer.onTieWithdrawalEvent(network, 0, 1), std::out_of_range);
        EXPECT_NO_THROW(layer.onNetworkClearEvent(network));

        // Builds the maps again from the two ties still stored. The registration was never
        // removed, so the end of the scope sends the real dispose event and the size check after
        // it throws again.
        layer.initialize(network);
        EXPECT_EQ(mapOf(layer, 0), (std::map<int, int>{{2, 1}}));
        // Destruction of the network disposes of the maps.
    }
    EXPECT_THROW(layer.size(0), std::out_of_range);
}
