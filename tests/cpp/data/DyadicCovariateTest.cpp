/*
 * Stores values and missing flags in constant and changing dyadic covariates, then reads them back
 * by pair, by row and by column. Small cases compare the results with pairs written out by hand.
 * Random cases send the same stores to a covariate and to a dense matrix, whose rows and columns
 * then give the expected answers. Iterators and row maps are both turned into lists of index and
 * value, so one equality check covers content and order. The last test checks which exception
 * message an index outside its range gives.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/ActorSet.h"
#include "data/ChangingDyadicCovariate.h"
#include "data/ConstantDyadicCovariate.h"
#include "data/DyadicCovariateValueIterator.h"
#include "network/InvalidIteratorException.h"

using namespace korva;

namespace
{

using Pairs = std::vector<std::pair<int, double>>;

// The iterator is taken by value, so the loop advances this function's own copy. The pairs stay in
// the order the iterator gives them, so comparing the result with an ascending list also checks
// the order.
Pairs walk(DyadicCovariateValueIterator iter)
{
    Pairs pairs;
    for (; iter.valid(); iter.next())
    {
        pairs.emplace_back(iter.actor(), iter.value());
    }
    return pairs;
}

// A std::map runs in ascending key order, so the result can be compared directly with a walk over
// the same row. It differs from that walk where a stored partner is missing: the map still holds
// it.
Pairs pairsOf(const std::map<int, double>& map)
{
    return Pairs(map.begin(), map.end());
}

// Rows from a first set of 3 actors, columns from a second set of 6, so that
// a row and a column index mixed up show.
class DyadicCovariateTest : public ::testing::Test
{
protected:
    // With 3 rows and 6 columns, the indices 3 to 5 are valid only as columns. Code that checked a
    // column against the row set would reject them, and the reverse mistake would accept a row 3.
    ActorSet lrows {"rows", 3};
    ActorSet lcolumns {"columns", 6};
};

// A dense matrix kept beside a covariate: the expected answer of every query.
struct Dense
{
    // The 3 by 6 shape is written out here, in the loops below and in the ranges of fillRandomly.
    // It has to match the fixture's actor sets, so a change of size must be made in all of these
    // places.
    std::vector<std::vector<double>> values = std::vector<std::vector<double>>(3,
        std::vector<double>(6, 0.0));
    std::vector<std::vector<bool>> missing = std::vector<std::vector<bool>>(3,
        std::vector<bool>(6, false));

    // Zeros are left out because the covariate keeps no entry for them. With skipMissing true the
    // result is what an iterator that skips missing partners should give; with false it matches
    // the row map.
    Pairs row(int i, bool skipMissing) const
    {
        Pairs pairs;
        for (int j = 0; j < 6; j++)
        {
            if (values[i][j] != 0 && !(skipMissing && missing[i][j]))
            {
                pairs.emplace_back(j, values[i][j]);
            }
        }
        return pairs;
    }

    // The same rule as for a row, with i running upwards, so the expected list is in ascending
    // order of row index.
    Pairs column(int j, bool skipMissing) const
    {
        Pairs pairs;
        for (int i = 0; i < 3; i++)
        {
            if (values[i][j] != 0 && !(skipMissing && missing[i][j]))
            {
                pairs.emplace_back(i, values[i][j]);
            }
        }
        return pairs;
    }
};

// Random stores of values (zeros, overwrites) and flags, applied to the
// covariate through set and to the dense matrix.
void fillRandomly(std::mt19937& generator, Dense& dense,
    const std::function<void(int, int, double)>& setValue,
    const std::function<void(int, int, bool)>& setMissing)
{
    // Both bounds of uniform_int_distribution are included, so i is 0 to 2, j is 0 to 5 and kind
    // is 0 to 3.
    std::uniform_int_distribution<int> row(0, 2);
    std::uniform_int_distribution<int> column(0, 5);
    std::uniform_int_distribution<int> choice(0, 3);
    // Sixty steps over 18 cells come to more than three per cell on average, so overwriting,
    // erasing and flagging of cells already in use do occur.
    for (int step = 0; step < 60; step++)
    {
        int i = row(generator);
        int j = column(generator);
        int kind = choice(generator);
        if (kind < 3)
        {
            // Kind 0 stores a plain zero. Otherwise i = 2, j = 5, kind = 1 gives -2.5, and i = 0,
            // j = 1, kind = 2 gives 0.0, a further erasure. The results are multiples of 0.5,
            // which a double holds exactly, so the tests can compare with EXPECT_EQ.
            double x = kind == 0 ? 0.0 : i - j + 0.5 * kind;
            setValue(i, j, x);
            dense.values[i][j] = x;
        }
        else
        {
            // About one flag in three is false, so flags are cleared as well as set. The stored
            // value is left alone, which lets a pair have a value and be missing at once.
            bool flag = generator() % 3 != 0;
            setMissing(i, j, flag);
            dense.missing[i][j] = flag;
        }
    }
}

} // namespace

TEST_F(DyadicCovariateTest, ConstructionGivesAnEmptyCovariate)
{
    ConstantDyadicCovariate covariate("d", &lrows, &lcolumns);
    EXPECT_EQ(covariate.name(), "d");
    EXPECT_EQ(covariate.pFirstActorSet(), &lrows);
    EXPECT_EQ(covariate.pSecondActorSet(), &lcolumns);
    EXPECT_EQ(covariate.mean(), 0.0);
    // The mean is a number set from outside: it becomes 0.75 although the covariate holds no
    // values.
    covariate.mean(0.75);
    EXPECT_EQ(covariate.mean(), 0.75);
    for (int i = 0; i < 3; i++)
    {
        EXPECT_TRUE(covariate.rRowValues(i).empty());
        EXPECT_FALSE(covariate.rowValues(i).valid());
    }
    for (int j = 0; j < 6; j++)
    {
        EXPECT_FALSE(covariate.columnValues(j).valid());
    }

    ChangingDyadicCovariate changing("c", &lrows, &lcolumns, 4);
    EXPECT_EQ(changing.slotCount(), 4);
    EXPECT_EQ(changing.pSecondActorSet(), &lcolumns);
    // Row 2, column 5 and slot 3 are the last valid indices of 3 rows, 6 columns and 4 slots.
    EXPECT_EQ(changing.value(2, 5, 3), 0.0);
    EXPECT_FALSE(changing.missing(2, 5, 3));
}

TEST_F(DyadicCovariateTest, StoringZeroErasesAndOtherValuesReplace)
{
    ConstantDyadicCovariate covariate("d", &lrows, &lcolumns);
    // Storing zero where nothing was stored must not leave an entry with value 0 in the row or the
    // column.
    covariate.value(2, 5, 0.0);
    EXPECT_TRUE(covariate.rRowValues(2).empty());
    EXPECT_FALSE(covariate.columnValues(5).valid());

    // The second store replaces 1.5 by -1.0. Row 1 is stored after row 2, yet column 5 must give
    // row 1 first.
    covariate.value(2, 5, 1.5);
    covariate.value(2, 5, -1.0);
    covariate.value(1, 5, 2.0);
    EXPECT_EQ(covariate.value(2, 5), -1.0);
    EXPECT_EQ(pairsOf(covariate.rRowValues(2)), Pairs({{5, -1.0}}));
    EXPECT_EQ(walk(covariate.columnValues(5)), Pairs({{1, 2.0}, {2, -1.0}}));

    // An erasure has to reach both directions. If only the row lost its entry, column 5 would
    // still list row 2.
    covariate.value(2, 5, 0.0);
    EXPECT_EQ(covariate.value(2, 5), 0.0);
    EXPECT_TRUE(covariate.rRowValues(2).empty());
    EXPECT_EQ(walk(covariate.columnValues(5)), Pairs({{1, 2.0}}));

    // A NaN is not 0: it is stored.
    covariate.value(0, 3, std::numeric_limits<double>::quiet_NaN());
    // NaN is unequal to itself, so an equality check would fail even on a correct result.
    EXPECT_TRUE(std::isnan(covariate.value(0, 3)));
    EXPECT_EQ(covariate.rRowValues(0).count(3), 1u);
}

TEST_F(DyadicCovariateTest, IteratorsSkipMissingPartners)
{
    ConstantDyadicCovariate covariate("d", &lrows, &lcolumns);
    covariate.value(0, 1, 1.0);
    covariate.value(0, 3, 3.0);
    covariate.value(0, 4, 4.0);
    // The flag hides partner 3 from the row and column iterators, while the row map below still
    // holds its 3.0.
    covariate.missing(0, 3, true);
    EXPECT_EQ(walk(covariate.rowValues(0)), Pairs({{1, 1.0}, {4, 4.0}}));
    EXPECT_EQ(pairsOf(covariate.rRowValues(0)), Pairs({{1, 1.0}, {3, 3.0}, {4, 4.0}}));
    EXPECT_FALSE(covariate.columnValues(3).valid());
    EXPECT_EQ(walk(covariate.columnValues(4)), Pairs({{0, 4.0}}));

    // Missing partners without values, before, between and after the stored
    // ones, change nothing; such a pair reads as 0 and missing.
    covariate.missing(0, 0, true);
    covariate.missing(0, 2, true);
    covariate.missing(0, 5, true);
    EXPECT_EQ(covariate.value(0, 2), 0.0);
    EXPECT_TRUE(covariate.missing(0, 2));
    EXPECT_EQ(walk(covariate.rowValues(0)), Pairs({{1, 1.0}, {4, 4.0}}));

    // Clearing a flag brings the partner back in both directions.
    covariate.missing(0, 3, false);
    EXPECT_FALSE(covariate.missing(0, 3));
    EXPECT_EQ(walk(covariate.rowValues(0)), Pairs({{1, 1.0}, {3, 3.0}, {4, 4.0}}));
    EXPECT_EQ(walk(covariate.columnValues(3)), Pairs({{0, 3.0}}));

    // Every stored partner missing: not valid from the start.
    covariate.missing(0, 1, true);
    covariate.missing(0, 3, true);
    covariate.missing(0, 4, true);
    DyadicCovariateValueIterator iter = covariate.rowValues(0);
    EXPECT_FALSE(iter.valid());
    // With partners 1, 3 and 4 all flagged there is no position to read, and advancing is refused
    // just like reading.
    EXPECT_THROW(iter.actor(), InvalidIteratorException);
    EXPECT_THROW(iter.value(), InvalidIteratorException);
    EXPECT_THROW(iter.next(), InvalidIteratorException);
}

TEST_F(DyadicCovariateTest, ConstantAgreesWithDenseMatrix)
{
    ConstantDyadicCovariate covariate("d", &lrows, &lcolumns);
    Dense dense;
    // A fixed seed repeats the same stores on each run with a given standard library, so a failure
    // can be reproduced.
    std::mt19937 generator(17);
    fillRandomly(generator, dense,
        [&](int i, int j, double x) { covariate.value(i, j, x); },
        [&](int i, int j, bool flag) { covariate.missing(i, j, flag); });
    for (int i = 0; i < 3; i++)
    {
        for (int j = 0; j < 6; j++)
        {
            EXPECT_EQ(covariate.value(i, j), dense.values[i][j]) << i << "," << j;
            EXPECT_EQ(covariate.missing(i, j), dense.missing[i][j]) << i << "," << j;
        }
        // The walk is compared with the missing partners removed, the map with them kept.
        EXPECT_EQ(walk(covariate.rowValues(i)), dense.row(i, true)) << i;
        EXPECT_EQ(pairsOf(covariate.rRowValues(i)), dense.row(i, false)) << i;
    }
    for (int j = 0; j < 6; j++)
    {
        EXPECT_EQ(walk(covariate.columnValues(j)), dense.column(j, true)) << j;
    }
}

TEST_F(DyadicCovariateTest, ChangingSlotsAgreeWithDenseMatrices)
{
    const int slots = 3;
    ChangingDyadicCovariate covariate("c", &lrows, &lcolumns, slots);
    std::vector<Dense> dense(slots);
    // One generator serves both slots, so they receive different data, and a value that ended up
    // in the wrong slot would show.
    std::mt19937 generator(5);
    // Slot 2 stays empty, as the last observation's slot does.
    for (int slot = 0; slot < 2; slot++)
    {
        fillRandomly(generator, dense[slot],
            [&](int i, int j, double x) { covariate.value(i, j, slot, x); },
            [&](int i, int j, bool flag) { covariate.missing(i, j, slot, flag); });
    }
    for (int slot = 0; slot < slots; slot++)
    {
        const Dense& expected = dense[slot];
        for (int i = 0; i < 3; i++)
        {
            for (int j = 0; j < 6; j++)
            {
                EXPECT_EQ(covariate.value(i, j, slot), expected.values[i][j]);
                EXPECT_EQ(covariate.missing(i, j, slot), expected.missing[i][j]);
            }
            // The last argument decides whether missing partners are skipped. With false, the
            // iterator must give the same pairs as the row map.
            for (bool exclude : {true, false})
            {
                EXPECT_EQ(walk(covariate.rowValues(i, slot, exclude)), expected.row(i, exclude))
                    << "slot " << slot << " row " << i << " exclude " << exclude;
            }
            EXPECT_EQ(pairsOf(covariate.rRowValues(i, slot)), expected.row(i, false));
        }
        for (int j = 0; j < 6; j++)
        {
            for (bool exclude : {true, false})
            {
                EXPECT_EQ(walk(covariate.columnValues(j, slot, exclude)),
                    expected.column(j, exclude))
                    << "slot " << slot << " column " << j << " exclude " << exclude;
            }
        }
    }
}

TEST_F(DyadicCovariateTest, IndicesOutOfRangeThrow)
{
    ConstantDyadicCovariate constant("d", &lrows, &lcolumns);
    ChangingDyadicCovariate changing("c", &lrows, &lcolumns, 2);
    // A negative slot count is taken as zero, so even slot 0 is out of range for this covariate.
    ChangingDyadicCovariate noSlots("n", &lrows, &lcolumns, -1);
    EXPECT_EQ(noSlots.slotCount(), 0);
    // A column index beyond the rows, a row index within the columns: fine.
    constant.value(0, 5, 1.0);
    changing.missing(2, 4, 1, true);

    // Builds the full expected text. Index 3 with size 3 and set "first" gives "The actor 3 is not
    // in the range [0,3) of the first actor set", so the message also shows which set was checked.
    const auto actor = [](int index, int size, const std::string& set) {
        return "The actor " + std::to_string(index) + " is not in the range [0," +
            std::to_string(size) + ") of the " + set + " actor set";
    };
    const auto slot = [](int index, int size) {
        return "The slot " + std::to_string(index) + " is not in the range [0," +
            std::to_string(size) + ")";
    };
    struct Case
    {
        const char* call;
        std::function<void()> body;
        std::string message;
    };
    // Reading and storing calls are both listed, since they are separate overloads. The case that
    // stores 0.0 at column -1 shows that an erasure is range checked too.
    const std::vector<Case> cases = {
        {"value row 3", [&] { constant.value(3, 0); }, actor(3, 3, "first")},
        {"value row -1", [&] { constant.value(-1, 0, 1.0); }, actor(-1, 3, "first")},
        {"value column 6", [&] { constant.value(0, 6); }, actor(6, 6, "second")},
        {"value column -1", [&] { constant.value(0, -1, 0.0); }, actor(-1, 6, "second")},
        {"missing row", [&] { constant.missing(5, 0); }, actor(5, 3, "first")},
        {"missing column", [&] { constant.missing(0, 6, true); }, actor(6, 6, "second")},
        {"rowValues", [&] { constant.rowValues(3); }, actor(3, 3, "first")},
        {"columnValues", [&] { constant.columnValues(6); }, actor(6, 6, "second")},
        {"rRowValues", [&] { constant.rRowValues(-1); }, actor(-1, 3, "first")},
        {"changing row", [&] { changing.value(3, 0, 0); }, actor(3, 3, "first")},
        {"changing column", [&] { changing.missing(0, 6, 1); }, actor(6, 6, "second")},
        {"changing rowValues", [&] { changing.rowValues(4, 0, false); },
            actor(4, 3, "first")},
        {"changing columnValues", [&] { changing.columnValues(-1, 1, true); },
            actor(-1, 6, "second")},
        {"slot 2", [&] { changing.value(0, 0, 2); }, slot(2, 2)},
        {"slot -1", [&] { changing.value(0, 0, -1, 1.0); }, slot(-1, 2)},
        {"slot of missing", [&] { changing.missing(0, 0, 2, true); }, slot(2, 2)},
        {"slot of rowValues", [&] { changing.rowValues(0, 2, true); }, slot(2, 2)},
        {"slot of columnValues", [&] { changing.columnValues(0, -1, false); }, slot(-1, 2)},
        {"slot of rRowValues", [&] { changing.rRowValues(0, 2); }, slot(2, 2)},
        {"no slots", [&] { noSlots.missing(0, 0, 0); }, slot(0, 0)},
    };
    for (const Case& c : cases)
    {
        try
        {
            c.body();
            // ADD_FAILURE records the failure without leaving the function, so the remaining cases
            // still run.
            ADD_FAILURE() << c.call << ": no exception";
        }
        catch (const std::out_of_range& e)
        {
            // The message is compared as a std::string, so this is a comparison of text and not of
            // pointers.
            EXPECT_EQ(e.what(), c.message) << c.call;
        }
    }
    // The stores made before the refused calls are still there, and the flag set in slot 1 has not
    // reached slot 0.
    EXPECT_EQ(walk(constant.columnValues(5)), Pairs({{0, 1.0}}));
    EXPECT_TRUE(changing.missing(2, 4, 1));
    EXPECT_FALSE(changing.missing(2, 4, 0));
}
