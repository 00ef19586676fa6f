/*
 * Checks per-ego tables of two-step paths, where the first step lies in one network and the second
 * in another, against a brute-force count over dense matrices. Tables are either built directly on
 * a cache and given an ego, or taken from the cache, which passes the ego on when it is
 * initialized. The expected vectors come from tabletest::twoPathCounts after firstStep has
 * adjusted the first direction. Further tests use small hand-made networks to pin down when counts
 * are refreshed, how out-of-range walks are reported, and what happens after a resize or reset.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "TableTestSupport.h"
#include "model/tables/MixedTwoPathTable.h"
#include "model/tables/TwoNetworkCache.h"
#include "network/OneModeNetwork.h"

using namespace korva;
using tabletest::Matrix;

namespace
{

// The cast value 4 stands beside the four named directions. Where no case in tabletest::step
// matches it, the brute force takes no step and expects zeros.
const Direction kDirections[] = {OUT_TIES, IN_TIES, RECIPROCATED_TIES, EITHER_TIES,
    static_cast<Direction>(4)};

// A mixed table's first step follows reciprocated ties for both the
// reciprocated and the either-direction value.
Direction firstStep(Direction direction)
{
    return direction == EITHER_TIES ? RECIPROCATED_TIES : direction;
}

// The size is read again on each pass, so if get(0) recounts and the table grows from 5 to 9
// entries, the loop still reaches the new ones.
std::vector<int> entries(MixedConfigurationTable& table)
{
    std::vector<int> result;
    for (int j = 0; j < table.size(); j++)
    {
        result.push_back(table.get(j));
    }
    return result;
}

// Network pairs of several shapes on which every direction pair walks
// within both networks.
struct Shape
{
    const char* name;
    // Both factories return a new network that the caller must own, so one shape can be used again
    // without sharing ties.
    std::function<Network*()> first;
    std::function<Network*()> second;
};

// In the 6x9 shape an out-step reaches h = 0 to 8 and an in-step h = 0 to 5, all of them actors of
// the second network with its 9. A smaller second network would turn these comparisons into range
// errors.
std::vector<Shape> shapes()
{
    return {
        {"one-mode, one-mode", [] { return new OneModeNetwork(12, false); },
            [] { return new OneModeNetwork(12, false); }},
        {"two-mode 6x9, one-mode 9", [] { return new Network(6, 9); },
            [] { return new OneModeNetwork(9, false); }},
        {"one-mode 6, two-mode 6x10", [] { return new OneModeNetwork(6, false); },
            [] { return new Network(6, 10); }},
    };
}

// Replaces the counting with a tally, so a test can see how often get() decides that the stored
// entries are out of date. The entries themselves are not filled in.
class CountingMixedTable : public MixedConfigurationTable
{
public:
    using MixedConfigurationTable::MixedConfigurationTable;
    void calculate() override
    {
        lcalculations++;
    }
    int lcalculations = 0;
};

} // namespace

TEST(MixedTwoPathTableTest, EveryDirectionPairMatchesBruteForce)
{
    unsigned seed = 100;
    for (const Shape& shape : shapes())
    {
        std::unique_ptr<Network> first(shape.first());
        std::unique_ptr<Network> second(shape.second());
        // Each shape gets its own fixed seed, 100, 101 and 102 in turn, so a failure can be
        // repeated.
        std::mt19937 rng(seed++);
        tabletest::fillRandomly(*first, 0.3, 0.4, rng);
        tabletest::fillRandomly(*second, 0.3, 0.4, rng);
        Matrix a = tabletest::denseMatrix(*first);
        Matrix b = tabletest::denseMatrix(*second);
        TwoNetworkCache cache(first.get(), second.get());
        // The table must cover the largest dimension of either network: 6x9 with 9 gives 9, and 6
        // with 6x10 gives 10.
        int size = std::max(std::max(first->n(), first->m()), std::max(second->n(), second->m()));

        for (Direction d1 : kDirections)
        {
            for (Direction d2 : kDirections)
            {
                SCOPED_TRACE(std::string(shape.name) + " directions " + std::to_string(d1) +
                    "," + std::to_string(d2));
                // The cache is not initialized in this test; the ego reaches the table through its
                // own initialize() below.
                MixedTwoPathTable table(&cache, d1, d2);
                ASSERT_EQ(table.size(), size);
                std::vector<int> egos;
                // Egos run downwards and then one from the middle comes again, for 6 actors 5, 4,
                // 3, 2, 1, 0, 3. Counts left over from an earlier ego would show up as wrong
                // entries.
                for (int ego = first->n() - 1; ego >= 0; ego--)
                {
                    egos.push_back(ego);
                }
                egos.push_back(first->n() / 2);
                for (int ego : egos)
                {
                    table.initialize(ego);
                    // Passing size as the number of middle actors is harmless even where a matrix
                    // is smaller, because tabletest::tied treats positions outside it as no tie.
                    EXPECT_EQ(entries(table),
                        tabletest::twoPathCounts(a, firstStep(d1), b, d2, ego, size, size))
                        << "ego " << ego;
                }
            }
        }
    }
}

TEST(MixedTwoPathTableTest, CacheTablesCountTheirDirectionPairs)
{
    struct Case
    {
        const char* name;
        std::function<MixedTwoPathTable*(const TwoNetworkCache&)> table;
        Direction first;
        Direction second;
    };
    // The directions listed here are the nominal ones. firstStep is applied at the comparison, so
    // EE is checked as a reciprocated step followed by an either-direction step.
    const std::vector<Case> cases = {
        {"FF", [](const TwoNetworkCache& c) { return c.pFFTable(); }, OUT_TIES, OUT_TIES},
        {"FB", [](const TwoNetworkCache& c) { return c.pFBTable(); }, OUT_TIES, IN_TIES},
        {"BF", [](const TwoNetworkCache& c) { return c.pBFTable(); }, IN_TIES, OUT_TIES},
        {"FR", [](const TwoNetworkCache& c) { return c.pFRTable(); }, OUT_TIES,
            RECIPROCATED_TIES},
        {"EE", [](const TwoNetworkCache& c) { return c.pEETable(); }, EITHER_TIES, EITHER_TIES},
        {"FE", [](const TwoNetworkCache& c) { return c.pFETable(); }, OUT_TIES, EITHER_TIES},
        {"ER", [](const TwoNetworkCache& c) { return c.pERTable(); }, EITHER_TIES,
            RECIPROCATED_TIES},
        {"RF", [](const TwoNetworkCache& c) { return c.pRFTable(); }, RECIPROCATED_TIES,
            OUT_TIES},
    };
    std::mt19937 rng(7);
    OneModeNetwork first(10, false);
    OneModeNetwork second(10, false);
    tabletest::fillRandomly(first, 0.3, 0.5, rng);
    tabletest::fillRandomly(second, 0.3, 0.5, rng);
    Matrix a = tabletest::denseMatrix(first);
    Matrix b = tabletest::denseMatrix(second);
    TwoNetworkCache cache(&first, &second);
    // Ego 0 comes back at the end, after the same tables have served other egos, so its counts
    // must be rebuilt correctly.
    for (int ego : {0, 9, 4, 5, 0})
    {
        // One call moves the whole cache to the new ego; the eight tables fetched below are not
        // initialized one by one.
        cache.initialize(ego);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + " ego " + std::to_string(ego));
            MixedTwoPathTable* pTable = c.table(cache);
            ASSERT_NE(pTable, nullptr);
            EXPECT_EQ(pTable->pOwner(), &cache);
            EXPECT_EQ(pTable->pFirstNetwork(), &first);
            EXPECT_EQ(pTable->pSecondNetwork(), &second);
            EXPECT_EQ(pTable->ego(), ego);
            EXPECT_EQ(entries(*pTable),
                tabletest::twoPathCounts(a, firstStep(c.first), b, c.second, ego, 10, 10));
        }
    }
}

TEST(MixedTwoPathTableTest, EitherFirstStepNeedsReciprocatedTies)
{
    OneModeNetwork first(4, false);
    OneModeNetwork second(4, false);
    first.setTieValue(0, 1, 1);
    first.setTieValue(2, 0, 1);
    second.setTieValue(1, 3, 1);
    second.setTieValue(2, 3, 1);
    TwoNetworkCache cache(&first, &second);
    cache.initialize(0);
    // Actor 0 is linked to h = 1 and h = 2 by one-way ties, and both have a tie to 3. A literal
    // either-direction first step would count 2 at j = 3; needing reciprocated ties gives 0.
    EXPECT_EQ(entries(*cache.pEETable()), std::vector<int>(4, 0));
    EXPECT_EQ(entries(*cache.pERTable()), std::vector<int>(4, 0));
    // With a plain out-step first, the walk 0 to 1 to 3 counts, while 2 is not reached because its
    // tie points towards 0.
    EXPECT_EQ(cache.pFETable()->get(3), 1);

    // Reciprocating one tie makes h = 1 count, for j on either side of it.
    first.setTieValue(1, 0, 1);
    second.setTieValue(3, 1, 1);
    // The ego is unchanged, but the tables need this call to pick up the new ties. Now h = 1 is
    // reciprocated and h = 2 is not, so j = 3 gets 1 rather than 2.
    cache.initialize(0);
    EXPECT_EQ(entries(*cache.pEETable()), (std::vector<int>{0, 0, 0, 1}));
    EXPECT_EQ(entries(*cache.pERTable()), (std::vector<int>{0, 0, 0, 1}));
}

TEST(MixedTwoPathTableTest, FreshnessFollowsTheEgoAndBothNetworks)
{
    OneModeNetwork first(4, false);
    OneModeNetwork second(4, false);
    first.setTieValue(0, 1, 1);
    second.setTieValue(1, 2, 1);
    TwoNetworkCache cache(&first, &second);
    cache.initialize(0);
    MixedTwoPathTable& table = *cache.pFFTable();
    EXPECT_EQ(table.get(2), 1);
    second.setTieValue(1, 3, 1);
    first.setTieValue(0, 2, 1);
    // The walk 0 to 1 to 3 exists by now, yet the per-ego table keeps its old counts until the
    // cache is initialized again, even for the same ego.
    EXPECT_EQ(table.get(3), 0);
    cache.initialize(0);
    EXPECT_EQ(table.get(3), 1);

    // The whole-network kind recounts when either network has moved.
    CountingMixedTable whole(&cache);
    // The first read triggers the count and the second reuses it.
    whole.get(0);
    whole.get(1);
    EXPECT_EQ(whole.lcalculations, 1);
    first.setTieValue(3, 2, 1);
    whole.get(0);
    EXPECT_EQ(whole.lcalculations, 2);
    second.setTieValue(3, 2, 1);
    whole.get(0);
    whole.get(2);
    EXPECT_EQ(whole.lcalculations, 3);
    // A new ego alone changes neither network, so the tally stays at 3.
    cache.initialize(2);
    whole.get(0);
    EXPECT_EQ(whole.lcalculations, 3);
}

TEST(MixedTwoPathTableTest, WalksOutsideANetworkRaiseTaggedRangeErrors)
{
    // Receivers 6 to 8 of the first network are no actors of the second.
    Network first(3, 9);
    OneModeNetwork second(6, false);
    first.setTieValue(0, 7, 1);
    first.setTieValue(1, 2, 1);
    TwoNetworkCache cache(&first, &second);
    // Returns the error text, or a marker that cannot match the expected prefixes, so a missing
    // exception fails the comparison.
    auto message = [](MixedTwoPathTable& table) {
        try
        {
            table.get(0);
        }
        catch (const std::out_of_range& error)
        {
            return std::string(error.what());
        }
        return std::string("no range error");
    };

    cache.initialize(0);
    MixedTwoPathTable inTies(&cache, OUT_TIES, IN_TIES);
    inTies.initialize(0);
    // rfind with position 0 tests for a prefix. The out-step from 0 reaches h = 7, which is no
    // receiver in the 6-actor second network, so the second step fails.
    EXPECT_EQ(message(inTies).rfind("mtpt2 inTies: ", 0), 0u) << message(inTies);
    EXPECT_THROW(cache.pFBTable()->get(0), std::out_of_range);
    cache.initialize(1);
    // Ego 1 reaches h = 2, which both networks have. The error thus depends on the walk of the
    // current ego, not on the mismatched sizes alone.
    EXPECT_EQ(cache.pFBTable()->get(0), 0);

    Network wide(5, 2);
    TwoNetworkCache wideCache(&wide, &second);
    wideCache.initialize(3);
    // Here the first step fails: ego 3 is a valid sender among 5, but the network has just
    // receivers 0 and 1, so its in-ties cannot be read.
    EXPECT_EQ(message(*wideCache.pBFTable()).rfind("mtpt1 inTies: ", 0), 0u)
        << message(*wideCache.pBFTable());
}

TEST(MixedTwoPathTableTest, TablesFollowNetworksAssignedAnotherSize)
{
    OneModeNetwork first(5, false);
    OneModeNetwork second(5, false);
    TwoNetworkCache cache(&first, &second);
    cache.initialize(1);
    // Makes the table count at size 5 first, so the later reads must really change an existing
    // size.
    EXPECT_EQ(cache.pFETable()->get(4), 0);

    std::mt19937 rng(61);
    OneModeNetwork larger(9, false);
    tabletest::fillRandomly(larger, 0.35, 0.5, rng);
    // Assignment keeps the same object, so the pointer held by the cache stays valid while the
    // network behind it grows to 9 actors.
    second = larger;
    tabletest::fillRandomly(first, 0.4, 0.5, rng);
    Matrix a = tabletest::denseMatrix(first);
    Matrix b = tabletest::denseMatrix(second);
    // Egos stop at 4 because the first network still has 5 actors.
    for (int ego = 0; ego < 5; ego++)
    {
        cache.initialize(ego);
        // The size follows the networks when the table next counts.
        cache.pFETable()->get(0);
        EXPECT_EQ(cache.pFETable()->size(), 9);
        EXPECT_EQ(entries(*cache.pFETable()),
            tabletest::twoPathCounts(a, OUT_TIES, b, EITHER_TIES, ego, 9, 9));
        for (int j = 0; j < 9; j++)
        {
            // Compares tie values from 1 to 3, not mere presence, so the cached row of the second
            // network must also follow the assignment.
            EXPECT_EQ(cache.secondOutTieValue(j), b[ego][j]);
        }
    }
}

TEST(MixedTwoPathTableTest, ResetClearsEveryEntry)
{
    std::mt19937 rng(71);
    OneModeNetwork first(8, false);
    tabletest::fillRandomly(first, 0.4, 0.5, rng);
    TwoNetworkCache cache(&first, &first);
    cache.initialize(3);
    MixedTwoPathTable& table = *cache.pFFTable();
    // Forces a count, so that reset() has entries to clear.
    table.get(0);
    table.reset();
    // The zeros also show that reading after reset() does not trigger a recount for the same ego;
    // moving to ego 4 below does.
    EXPECT_EQ(entries(table), std::vector<int>(8, 0));
    cache.initialize(4);
    Matrix a = tabletest::denseMatrix(first);
    EXPECT_EQ(entries(table), tabletest::twoPathCounts(a, OUT_TIES, a, OUT_TIES, 4, 8, 8));
}
