/*
 * Checks the configuration tables against slow reference counts made from dense matrices. A
 * typical test fills a random network, binds a series of egos through a table or its NetworkCache,
 * reads the table with entries and compares the result with a brute-force count. Counting happens
 * on reading, not on binding. The later tests fix when a count is repeated: egocentric tables
 * recount after initialize, whole-network tables after a modification of the network. Resets,
 * networks assigned another size, invalid egos and unsuitable two-mode networks are covered as
 * well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "TableTestSupport.h"
#include "model/tables/BetweennessTable.h"
#include "model/tables/CriticalInStarTable.h"
#include "model/tables/NetworkCache.h"
#include "model/tables/TwoPathTable.h"
#include "network/OneModeNetwork.h"

using namespace korva;
using tabletest::Matrix;

namespace
{

// The raw value 4 joins the named directions so that the fallback of oneNetworkStep is tried with
// more than EITHER_TIES.
const Direction kDirections[] = {OUT_TIES, IN_TIES, RECIPROCATED_TIES, EITHER_TIES,
    static_cast<Direction>(4)};

// A one-network table follows out- and in-ties as such and reciprocated
// ties for every other direction value.
Direction oneNetworkStep(Direction direction)
{
    return direction == OUT_TIES || direction == IN_TIES ? direction : RECIPROCATED_TIES;
}

// Reads the first entries through get. The first call counts a stale table and the others reuse
// that count. The size must not exceed that of the table, as get aborts on a bad index in debug
// builds.
std::vector<int> entries(ConfigurationTable& table, int size)
{
    std::vector<int> result;
    for (int j = 0; j < size; j++)
    {
        result.push_back(table.get(j));
    }
    return result;
}

// A random one-mode network whose last actor is an isolate, so that the
// egos visited include one that must leave every count at 0.
OneModeNetwork randomOneMode(int n, unsigned seed, bool loops)
{
    std::mt19937 rng(seed);
    OneModeNetwork network(n, loops);
    tabletest::fillRandomly(network, 0.25, 0.4, rng, loops);
    network.clearOutTies(n - 1);
    network.clearInTies(n - 1);
    return network;
}

// The egos of the brute-force checks: every actor, then a few again in a
// shuffled order, so that each table is recounted after egos of other sizes.
std::vector<int> egoSequence(int n)
{
    std::vector<int> egos;
    for (int ego = 0; ego < n; ego++)
    {
        egos.push_back(ego);
    }
    // The loop has just ended with n - 1, so this binds the same ego twice in a row. For n = 14
    // the sequence ends 13, 13, 0, 7, 13.
    egos.push_back(n - 1);
    egos.push_back(0);
    egos.push_back(n / 2);
    egos.push_back(n - 1);
    return egos;
}

// Reference count for the critical in-star table. For each out-neighbour h of the ego it collects
// the actors k with ego->k->h, and their number decides who gains: none, one or several. It scans
// the whole matrix for each h, trading speed for being easy to check.
struct CriticalCounts
{
    std::vector<int> operator()(const Matrix& a, int ego) const
    {
        int n = static_cast<int>(a.size());
        std::vector<int> counts(n, 0);
        for (int h = 0; h < n; h++)
        {
            if (!a[ego][h])
            {
                continue;
            }
            std::vector<int> middles;
            for (int k = 0; k < n; k++)
            {
                // No case excludes k equal to the ego or to h, so with loops either of them can be
                // a middle.
                if (a[ego][k] && a[k][h])
                {
                    middles.push_back(k);
                }
            }
            // Without a middle each sender to h gains one, the ego included because it has a tie
            // to h. With exactly one middle only that actor gains, and with two or more nobody
            // does.
            if (middles.empty())
            {
                for (int i = 0; i < n; i++)
                {
                    counts[i] += a[i][h] != 0;
                }
            }
            else if (middles.size() == 1)
            {
                counts[middles[0]]++;
            }
        }
        return counts;
    }
};

// Reference count for the betweenness table: h gains one for each ordered pair i, j that it links
// by i->h->j while i has no direct tie to j. In 0->1->2 actor 1 gets 1, which drops to 0 once 0->2
// exists.
std::vector<int> betweennessCounts(const Matrix& a)
{
    int n = static_cast<int>(a.size());
    std::vector<int> counts(n, 0);
    for (int i = 0; i < n; i++)
    {
        for (int h = 0; h < n; h++)
        {
            for (int j = 0; j < n; j++)
            {
                // No test for h equal to i or j is needed: a loop would then require i->j to be
                // both present and absent.
                if (i != j && a[i][h] && a[h][j] && !a[i][j])
                {
                    counts[h]++;
                }
            }
        }
    }
    return counts;
}

// Replaces the count by a call counter, so a test can see when get asks for a recount. The entries
// are never filled, so the values returned by get mean nothing here.
class CountingEgocentricTable : public EgocentricConfigurationTable
{
public:
    using EgocentricConfigurationTable::EgocentricConfigurationTable;
    void calculate() override
    {
        lcalculations++;
    }
    int lcalculations = 0;
};

// The same call counter for a table derived directly from ConfigurationTable, which has no ego of
// its own to bind.
class CountingNetworkTable : public ConfigurationTable
{
public:
    using ConfigurationTable::ConfigurationTable;
    void calculate() override
    {
        lcalculations++;
    }
    int lcalculations = 0;
};

} // namespace

TEST(TwoPathTableTest, EveryDirectionPairMatchesBruteForce)
{
    const int n = 14;
    for (unsigned seed : {1u, 2u, 3u})
    {
        // Only the third seed allows loops, so paths through an actor's tie to itself are covered
        // as well.
        OneModeNetwork network = randomOneMode(n, seed, seed == 3);
        Matrix a = tabletest::denseMatrix(network);
        NetworkCache cache(&network);
        for (Direction first : kDirections)
        {
            for (Direction second : kDirections)
            {
                SCOPED_TRACE("seed " + std::to_string(seed) + " directions " +
                    std::to_string(first) + "," + std::to_string(second));
                // The table is built directly because the cache offers only some direction pairs.
                // It is bound by its own initialize, while the cache stays at ego -1.
                TwoPathTable table(&cache, first, second);
                for (int ego : egoSequence(n))
                {
                    table.initialize(ego);
                    EXPECT_EQ(entries(table, n),
                        tabletest::twoPathCounts(a, oneNetworkStep(first), a,
                            oneNetworkStep(second), ego, n, n))
                        << "ego " << ego;
                }
            }
        }
    }
}

TEST(TwoPathTableTest, CacheTablesCountTheirDirectionPairs)
{
    // Pairs an accessor of the cache with the directions its table should follow. The function
    // type returns the base pointer, so accessors with different table types fit in one list.
    struct Case
    {
        const char* name;
        std::function<ConfigurationTable*(const NetworkCache&)> table;
        Direction first;
        Direction second;
    };
    const std::vector<Case> cases = {
        {"two-path", [](const NetworkCache& c) { return c.pTwoPathTable(); }, OUT_TIES, OUT_TIES},
        {"reverse two-path", [](const NetworkCache& c) { return c.pReverseTwoPathTable(); },
            IN_TIES, IN_TIES},
        {"in-star", [](const NetworkCache& c) { return c.pInStarTable(); }, OUT_TIES, IN_TIES},
        {"out-star", [](const NetworkCache& c) { return c.pOutStarTable(); }, IN_TIES, OUT_TIES},
        {"RR", [](const NetworkCache& c) { return c.pRRTable(); }, RECIPROCATED_TIES,
            RECIPROCATED_TIES},
        {"RF", [](const NetworkCache& c) { return c.pRFTable(); }, RECIPROCATED_TIES, OUT_TIES},
        {"RB", [](const NetworkCache& c) { return c.pRBTable(); }, RECIPROCATED_TIES, IN_TIES},
        {"FR", [](const NetworkCache& c) { return c.pFRTable(); }, OUT_TIES, RECIPROCATED_TIES},
        {"BR", [](const NetworkCache& c) { return c.pBRTable(); }, IN_TIES, RECIPROCATED_TIES},
    };
    const int n = 12;
    OneModeNetwork network = randomOneMode(n, 11, false);
    Matrix a = tabletest::denseMatrix(network);
    NetworkCache cache(&network);
    for (int ego : egoSequence(n))
    {
        // One call binds all the tables of the cache, unlike the previous test, where each table
        // is bound by itself.
        cache.initialize(ego);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + " ego " + std::to_string(ego));
            ConfigurationTable* pTable = c.table(cache);
            // Stops the test before a null table would be dereferenced below.
            ASSERT_NE(pTable, nullptr);
            EXPECT_EQ(pTable->pOwner(), &cache);
            EXPECT_EQ(pTable->pNetwork(), &network);
            EXPECT_EQ(entries(*pTable, n),
                tabletest::twoPathCounts(a, c.first, a, c.second, ego, n, n));
        }
    }
}

TEST(TwoPathTableTest, TwoModeInStarsCountSharedReceivers)
{
    std::mt19937 rng(5);
    Network network(7, 11);
    tabletest::fillRandomly(network, 0.3, 0.0, rng);
    Matrix a = tabletest::denseMatrix(network);
    NetworkCache cache(&network);
    for (int ego : {0, 3, 6, 2})
    {
        cache.initialize(ego);
        std::vector<int> expected(7, 0);
        for (int j = 0; j < 7; j++)
        {
            for (int h = 0; h < 11; h++)
            {
                // Actor j gains one for each receiver h chosen by both the ego and j, whatever the
                // tie values are.
                expected[j] += a[ego][h] && a[j][h];
            }
        }
        EXPECT_EQ(entries(*cache.pInStarTable(), 7), expected) << "ego " << ego;
        // The ego shares all its receivers with itself, so its own entry equals its out-degree.
        EXPECT_EQ(cache.pInStarTable()->get(ego), network.outDegree(ego));
    }

    // Only a second step along in-ties stays among the senders.
    for (Direction second : {OUT_TIES, RECIPROCATED_TIES, EITHER_TIES})
    {
        EXPECT_THROW(TwoPathTable(&cache, OUT_TIES, second), std::invalid_argument);
    }
    // The braces are needed: with parentheses the statement would declare a reference named cache
    // instead of constructing a table.
    EXPECT_THROW(CriticalInStarTable{&cache}, std::invalid_argument);
    EXPECT_THROW(BetweennessTable{&cache}, std::invalid_argument);
}

TEST(TwoPathTableTest, WalksOutsideTheNetworkRaiseTaggedRangeErrors)
{
    OneModeNetwork network(4, false);
    network.setTieValue(0, 1, 1);
    NetworkCache cache(&network);

    // The cache starts at ego -1: a table read before any ego is bound.
    EXPECT_THROW(cache.pTwoPathTable()->get(0), std::out_of_range);
    // The exception is caught by hand because its text is checked, which EXPECT_THROW cannot do.
    try
    {
        cache.pReverseTwoPathTable()->get(0);
        FAIL() << "no range error";
    }
    catch (const std::out_of_range& error)
    {
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the message begins with this tag.
        EXPECT_EQ(std::string(error.what()).rfind("tpt1 inTies: ", 0), 0u) << error.what();
    }
    // Failed counts are retried, and succeed once the ego is valid.
    cache.initialize(0);
    // Both tables start along in-ties, and actor 0 has only an out-tie, so the counts are 0.
    EXPECT_EQ(cache.pReverseTwoPathTable()->get(0), 0);
    EXPECT_EQ(cache.pOutStarTable()->get(0), 0);
}

TEST(CriticalInStarTableTest, SmallExampleAndRandomNetworksMatchBruteForce)
{
    OneModeNetwork small(3, false);
    small.setTieValue(0, 1, 1);
    small.setTieValue(1, 2, 1);
    small.setTieValue(0, 2, 1);
    NetworkCache smallCache(&small);
    smallCache.initialize(0);
    // The only two-path from 0 is 0->1->2. No two-path reaches 1, so its one sender, 0, gains one;
    // 2 is reached through 1 alone, so 1 gains one. That gives 1, 1, 0.
    EXPECT_EQ(entries(*smallCache.pTwoPathTable(), 3), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(entries(*smallCache.pCriticalInStarTable(), 3), (std::vector<int>{1, 1, 0}));

    const int n = 13;
    for (unsigned seed : {21u, 22u})
    {
        // Denser than elsewhere, so that egos with one and with several
        // two-paths to an out-neighbour both occur.
        std::mt19937 rng(seed);
        OneModeNetwork network(n, seed == 22);
        tabletest::fillRandomly(network, 0.3, 0.5, rng, seed == 22);
        Matrix a = tabletest::denseMatrix(network);
        NetworkCache cache(&network);
        for (int ego : egoSequence(n))
        {
            cache.initialize(ego);
            EXPECT_EQ(entries(*cache.pCriticalInStarTable(), n), CriticalCounts()(a, ego))
                << "seed " << seed << " ego " << ego;
        }
    }
}

TEST(BetweennessTableTest, CountsBrokeredPairsAndFollowsTheNetwork)
{
    OneModeNetwork small(3, false);
    small.setTieValue(0, 1, 1);
    small.setTieValue(1, 2, 1);
    NetworkCache smallCache(&small);
    BetweennessTable& table = *smallCache.pBetweennessTable();
    // No ego has been set in this cache, and the whole-network count must work without one.
    EXPECT_EQ(table.get(1), 1);
    small.setTieValue(0, 2, 1);
    // The new tie 0->2 closes the pair that actor 1 was linking. The table has to notice this by
    // itself, as no initialize comes between the two reads.
    EXPECT_EQ(table.get(1), 0);

    std::mt19937 rng(31);
    OneModeNetwork network(15, false);
    tabletest::fillRandomly(network, 0.25, 0.4, rng);
    NetworkCache cache(&network);
    cache.initialize(4);
    EXPECT_EQ(entries(*cache.pBetweennessTable(), 15),
        betweennessCounts(tabletest::denseMatrix(network)));
    // Ties changed without any new ego.
    for (int k = 0; k < 10; k++)
    {
        // The remainder is taken before the cast, while the number is still unsigned, so the
        // indices stay within 0 to 14.
        int i = static_cast<int>(rng() % 15), j = static_cast<int>(rng() % 15);
        // The network was created without loops, so a draw of the same actor twice is skipped.
        if (i != j)
        {
            network.setTieValue(i, j, network.tieValue(i, j) ? 0 : 1);
        }
    }
    EXPECT_EQ(entries(*cache.pBetweennessTable(), 15),
        betweennessCounts(tabletest::denseMatrix(network)));
}

TEST(ConfigurationTableTest, EgocentricTablesChangeOnlyWhenTheEgoIsBound)
{
    OneModeNetwork network(5, false);
    network.setTieValue(0, 1, 1);
    network.setTieValue(1, 2, 1);
    NetworkCache cache(&network);
    cache.initialize(0);
    EgocentricConfigurationTable& twoPaths = *cache.pTwoPathTable();
    EXPECT_EQ(twoPaths.ego(), 0);
    EXPECT_EQ(twoPaths.get(2), 1);
    // These two changes move the end of the ego's two-path from 2 to 3, so an early recount would
    // alter both entries read below.
    network.setTieValue(1, 3, 1);
    network.setTieValue(1, 2, 0);
    EXPECT_EQ(twoPaths.get(2), 1);
    EXPECT_EQ(twoPaths.get(3), 0);
    cache.initialize(0);
    EXPECT_EQ(twoPaths.get(2), 0);
    EXPECT_EQ(twoPaths.get(3), 1);

    // These tables are not among those the cache binds, so the egocentric one needs its own
    // initialize calls.
    CountingEgocentricTable egocentric(&cache);
    CountingNetworkTable whole(&cache);
    egocentric.initialize(2);
    // Binding an ego must only mark the table as stale. The count comes with the first get, and
    // two more reads with a network change between them do not repeat it.
    EXPECT_EQ(egocentric.lcalculations, 0);
    egocentric.get(0);
    egocentric.get(4);
    network.setTieValue(3, 4, 1);
    egocentric.get(1);
    EXPECT_EQ(egocentric.lcalculations, 1);
    // Binding the same ego again still forces a recount, which is how callers pick up changed
    // ties.
    egocentric.initialize(2);
    egocentric.get(1);
    EXPECT_EQ(egocentric.lcalculations, 2);

    // The whole-network kind ignores egos and follows modifications only,
    // including ones that leave the ties as they were.
    whole.get(0);
    whole.get(3);
    EXPECT_EQ(whole.lcalculations, 1);
    // This tie already has value 1 from the earlier call, so the ties do not change, yet the table
    // must recount.
    network.setTieValue(3, 4, 1);
    whole.get(0);
    whole.get(1);
    EXPECT_EQ(whole.lcalculations, 2);
}

TEST(ConfigurationTableTest, ResetClearsEveryEntry)
{
    OneModeNetwork network = randomOneMode(10, 41, false);
    NetworkCache cache(&network);
    cache.initialize(2);
    TwoPathTable table(&cache, EITHER_TIES, OUT_TIES);
    table.initialize(2);
    // Forces a count for ego 2, so that the reset has a finished table to clear.
    table.get(0);
    // The reset must not mark the table as stale, or the reads that follow would count ego 2 again
    // instead of finding zeros.
    table.reset();
    EXPECT_EQ(entries(table, 10), std::vector<int>(10, 0));
    // A count after a full reset still starts from zero everywhere.
    table.initialize(3);
    Matrix a = tabletest::denseMatrix(network);
    EXPECT_EQ(entries(table, 10),
        tabletest::twoPathCounts(a, RECIPROCATED_TIES, a, OUT_TIES, 3, 10, 10));
}

TEST(ConfigurationTableTest, TablesFollowANetworkAssignedAnotherSize)
{
    OneModeNetwork network = randomOneMode(6, 51, false);
    NetworkCache cache(&network);
    cache.initialize(5);
    // Reading both kinds of table now makes them hold counts for six actors before the size
    // changes.
    cache.pTwoPathTable()->get(0);
    cache.pBetweennessTable()->get(0);

    // The network first grows from 6 to 11 actors and then shrinks to 4, so both directions of
    // resizing are covered.
    for (int n : {11, 4})
    {
        // Assignment keeps the address of the network, so the pointer held by the cache stays
        // valid while size and ties change.
        network = randomOneMode(n, 52 + n, false);
        Matrix a = tabletest::denseMatrix(network);
        for (int ego = 0; ego < n; ego++)
        {
            // After the shrink the cache is still bound to ego 10, which the new network does not
            // have, so moving to ego 0 must cope with an old ego out of range.
            cache.initialize(ego);
            for (int j = 0; j < n; j++)
            {
                EXPECT_EQ(cache.outTieValue(j), a[ego][j]);
                EXPECT_EQ(cache.inTieValue(j), a[j][ego]);
            }
            EXPECT_EQ(entries(*cache.pTwoPathTable(), n),
                tabletest::twoPathCounts(a, OUT_TIES, a, OUT_TIES, ego, n, n));
            EXPECT_EQ(entries(*cache.pCriticalInStarTable(), n), CriticalCounts()(a, ego));
        }
        // One read per size is enough, since this table does not depend on the ego.
        EXPECT_EQ(entries(*cache.pBetweennessTable(), n), betweennessCounts(a));
    }
}

#ifndef NDEBUG
// The checks abort only where assertions are compiled in, hence the NDEBUG guard. EXPECT_DEATH
// runs its statement in a separate process, so the test itself survives the abort.
TEST(ConfigurationTableDeathTest, ReadsOutsideTheTableAreCaughtInDebugBuilds)
{
    OneModeNetwork network(4, false);
    network.setTieValue(0, 1, 1);
    NetworkCache cache(&network);
    // A valid ego is bound first, so that only the index is wrong in the reads below: 4 is one
    // past the last actor and -1 is before the first.
    cache.initialize(0);
    EXPECT_DEATH(cache.pTwoPathTable()->get(4), "");
    EXPECT_DEATH(cache.pInStarTable()->get(-1), "");
    EXPECT_DEATH(cache.outTieValue(4), "");

    Network twoMode(3, 5);
    NetworkCache twoModeCache(&twoMode);
    // Even index 0 is refused here, because in-tie values exist only for one-mode networks.
    EXPECT_DEATH(twoModeCache.inTieValue(0), "");
}
#endif
