/*
 * Checks the tie iterators on bare row maps and on the rows and columns of a Network. The tests
 * settle where a walk starts, where reset returns to, how a clone relates to its original and
 * which calls throw once a walk has ended. The common and union iterators each combine two
 * single-row iterators and are run over tables of key lists with the expected result. Each map is
 * a named local that stays alive while iterators walk over it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "network/CommonNeighborIterator.h"
#include "network/IncidentTieIterator.h"
#include "network/InvalidIteratorException.h"
#include "network/Network.h"
#include "network/TieIterator.h"
#include "network/SortedTieMap.h"
#include "network/UnionNeighborIterator.h"

using namespace korva;

namespace
{

// A row map holding the actors, each with value 10 * actor.
SortedTieMap keys(const std::vector<int>& actors)
{
    SortedTieMap result;
    for (int actor : actors)
    {
        SortedTieMap::iterator entry = result.lower_bound(actor);
        // lower_bound gives the first entry not below the actor, which serves both as the
        // duplicate test and as the place to insert. A repeated actor overwrites its entry.
        if (entry != result.end() && entry->first == actor)
        {
            entry->second = 10 * actor;
        }
        else
        {
            result.insert(entry, actor, 10 * actor);
        }
    }
    return result;
}

// Takes the iterator by reference and leaves it at its end, so callers can go on to test the
// exhausted state and reset.
template<class Iterator>
std::vector<int> walk(Iterator& iter)
{
    std::vector<int> result;
    for (; iter.valid(); iter.next())
    {
        result.push_back(iter.actor());
    }
    return result;
}

// Asserts the exact exception of a checked misuse.
template<class Body>
void expectInvalid(Body body)
{
    try
    {
        body();
        // Reached only if body returns normally. An exception of another type is not caught here
        // and fails the test by itself.
        ADD_FAILURE() << "no exception";
    }
    catch (const InvalidIteratorException& e)
    {
        EXPECT_EQ(std::string(e.what()), "An attempt to use an invalid iterator");
        // Reads the message through the base class as well, which also requires the exception to
        // derive from std::logic_error.
        const std::logic_error& base = e;
        EXPECT_EQ(std::string(base.what()), "An attempt to use an invalid iterator");
    }
}

TEST(TieIterators, IncidentIteratorOverEmptyAndUnboundSources)
{
    Network network(2, 2);
    IncidentTieIterator row = network.outTies(1);
    EXPECT_FALSE(row.valid());
    expectInvalid([&] { row.actor(); });
    IncidentTieIterator unbound;
    EXPECT_FALSE(unbound.valid());
    // Resetting an iterator that has no source must do no harm and leave it invalid.
    unbound.reset();
    EXPECT_FALSE(unbound.valid());
    expectInvalid([&] { unbound.actor(); });
    EXPECT_EQ(unbound.size(), -1);
}

TEST(TieIterators, IncidentIteratorLowerBoundIsItsStart)
{
    SortedTieMap ties = keys({1, 4, 6, 9});
    // The bound 5 lies between 4 and 6, so 6 becomes the start, and reset goes back to 6 rather
    // than to 1.
    IncidentTieIterator iter(ties, 5);
    EXPECT_EQ(walk(iter), std::vector<int>({6, 9}));
    iter.reset();
    EXPECT_EQ(walk(iter), std::vector<int>({6, 9}));
    IncidentTieIterator past(ties, 10);
    EXPECT_FALSE(past.valid());
    // The bound is inclusive: an actor equal to it is visited.
    IncidentTieIterator exact(ties, 4);
    EXPECT_EQ(exact.actor(), 4);
    EXPECT_EQ(exact.value(), 40);

    Network network(1, 10);
    for (int j : {1, 4, 6, 9})
    {
        // Values differ from the actor numbers, so a mix-up of the two would show: actor 6 has
        // value 7.
        network.setTieValue(0, j, j + 1);
    }
    IncidentTieIterator row = network.outTies(0, 5);
    EXPECT_EQ(row.value(), 7);
    EXPECT_EQ(walk(row), std::vector<int>({6, 9}));
    // Column 9 has sender 0 only, which a bound of 1 excludes.
    IncidentTieIterator column = network.inTies(9, 1);
    EXPECT_FALSE(column.valid());
    EXPECT_EQ(network.inTies(9, 0).value(), 10);
}

TEST(TieIterators, ClonesStartWhereTheOriginalStands)
{
    SortedTieMap ties = keys({1, 4, 6, 9});
    // Starts at 4 and then stands on 6, so the start and the current position can be told apart.
    IncidentTieIterator iter(ties, 2);
    iter.next();
    std::unique_ptr<ITieIterator> pClone(static_cast<const ITieIterator&>(iter).clone());
    EXPECT_EQ(pClone->actor(), 6);
    EXPECT_EQ(pClone->size(), -1);
    pClone->next();
    EXPECT_EQ(iter.actor(), 6);
    // The clone goes back to the start it took over from the original, 4, and not to 6, where it
    // was made.
    pClone->reset();
    EXPECT_EQ(pClone->actor(), 4);

    SortedTieMap other = keys({4, 5, 9});
    // The braces matter: with parentheses this would declare a function instead of an object.
    CommonNeighborIterator common{IncidentTieIterator(ties), IncidentTieIterator(other)};
    // The common actors are 4 and 9, so this moves to 9.
    common.next();
    std::unique_ptr<CommonNeighborIterator> pCommon(common.clone());
    EXPECT_EQ(pCommon->actor(), 9);
    EXPECT_EQ(pCommon->size(), -1);
    pCommon->reset();
    EXPECT_EQ(pCommon->actor(), 4);
    EXPECT_EQ(common.actor(), 9);

    UnionNeighborIterator either{IncidentTieIterator(ties), IncidentTieIterator(other)};
    // The union is 1, 4, 5, 6, 9. After this step the clone walks from 4 on, while the original
    // stays at 4.
    either.next();
    std::unique_ptr<UnionNeighborIterator> pEither(either.clone());
    EXPECT_EQ(walk(*pEither), std::vector<int>({4, 5, 6, 9}));
    EXPECT_EQ(either.actor(), 4);
    EXPECT_EQ(either.size(), -1);
}

TEST(TieIterators, CommonNeighbors)
{
    struct Case
    {
        std::vector<int> first;
        std::vector<int> second;
        std::vector<int> expected;
    };
    // Covers lists that run out on either side, empty lists, equal lists and a match found only
    // after skipping several entries.
    const std::vector<Case> cases = {
        {{1, 3, 5, 7}, {3, 4, 7, 8}, {3, 7}},
        {{1, 2}, {3, 4}, {}},
        {{3, 4}, {1, 2}, {}},
        {{}, {1, 2}, {}},
        {{2}, {}, {}},
        {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}},
        {{5}, {1, 2, 3, 5}, {5}},
        {{1, 9}, {9}, {9}},
    };
    for (const Case& c : cases)
    {
        SortedTieMap first = keys(c.first);
        SortedTieMap second = keys(c.second);
        CommonNeighborIterator iter{IncidentTieIterator(first), IncidentTieIterator(second)};
        EXPECT_EQ(walk(iter), c.expected);
        // Past the end, both reading and advancing throw.
        expectInvalid([&] { iter.actor(); });
        expectInvalid([&] { iter.next(); });
        // Only an empty intersection stays invalid after a reset.
        iter.reset();
        EXPECT_EQ(iter.valid(), !c.expected.empty());
        if (iter.valid())
        {
            EXPECT_EQ(iter.actor(), c.expected.front());
        }
    }
}

TEST(TieIterators, UnionNeighbors)
{
    struct Case
    {
        std::vector<int> first;
        std::vector<int> second;
        std::vector<int> expected;
    };
    // An actor in both lists is reported once, and swapping the lists does not change the result.
    const std::vector<Case> cases = {
        {{1, 3}, {2, 3, 9}, {1, 2, 3, 9}},
        {{2, 3, 9}, {1, 3}, {1, 2, 3, 9}},
        {{}, {}, {}},
        {{4}, {}, {4}},
        {{}, {0, 6}, {0, 6}},
        {{1, 2}, {1, 2}, {1, 2}},
    };
    for (const Case& c : cases)
    {
        SortedTieMap first = keys(c.first);
        SortedTieMap second = keys(c.second);
        UnionNeighborIterator iter{IncidentTieIterator(first), IncidentTieIterator(second)};
        EXPECT_EQ(walk(iter), c.expected);
        EXPECT_FALSE(iter.valid());
        expectInvalid([&] { iter.next(); });
        expectInvalid([&] { iter.actor(); });
        iter.reset();
        EXPECT_EQ(walk(iter), c.expected);
    }
}

TEST(TieIterators, AllTiesOfANetwork)
{
    Network network(3, 5);
    // The higher receiver is set first, yet the walk is in receiver order. Senders 0 and 2 have no
    // ties and are passed over, and a negative value is a tie like any other.
    network.setTieValue(1, 4, -2);
    network.setTieValue(1, 0, 3);
    TieIterator iter = network.ties();
    std::vector<std::pair<int, int>> seen;
    std::vector<int> values;
    for (; iter.valid(); iter.next())
    {
        iter.checkValidity();
        seen.emplace_back(iter.ego(), iter.alter());
        values.push_back(iter.value());
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>({{1, 0}, {1, 4}})));
    EXPECT_EQ(values, std::vector<int>({3, -2}));
    expectInvalid([&] { iter.next(); });
    expectInvalid([&] { iter.ego(); });
    expectInvalid([&] { iter.alter(); });
    expectInvalid([&] { iter.value(); });
    expectInvalid([&] { iter.checkValidity(); });

    // Ties of the last sender, and no ties at all.
    Network last(3, 1);
    // The first two rows are empty, so a new iterator has to skip ahead to sender 2.
    last.setTieValue(2, 0, 1);
    TieIterator lastIter(&last);
    ASSERT_TRUE(lastIter.valid());
    EXPECT_EQ(lastIter.ego(), 2);
    lastIter.next();
    EXPECT_FALSE(lastIter.valid());
    // The temporary network lives until the end of the full expression, long enough for its
    // iterator to be tested.
    EXPECT_FALSE(Network(4, 4).ties().valid());
    EXPECT_FALSE(Network(0, 0).ties().valid());
    EXPECT_FALSE(Network(0, 3).ties().valid());
}

TEST(TieIterators, WalksSurviveChangesElsewhereInTheRow)
{
    Network network(2, 8);
    for (int j : {1, 3, 5})
    {
        network.setTieValue(0, j, 1);
    }
    // Remove each visited tie after moving on; add ties ahead of the walk.
    std::vector<int> visited;
    for (IncidentTieIterator iter = network.outTies(0); iter.valid();)
    {
        int j = iter.actor();
        visited.push_back(j);
        // Moves on before the tie is removed, so that the iterator does not stand on the entry
        // being erased.
        iter.next();
        network.setTieValue(0, j, 0);
        if (j == 1)
        {
            // 4 falls between the remaining 3 and 5, and 7 behind them; the walk has to meet both.
            network.setTieValue(0, 4, 1);
            network.setTieValue(0, 7, 1);
        }
    }
    EXPECT_EQ(visited, std::vector<int>({1, 3, 4, 5, 7}));
    EXPECT_EQ(network.tieCount(), 0);
}

} // namespace
