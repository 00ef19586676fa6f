/*
 * Tests the integer-valued behavior data: storage, missing and structural flags, and what
 * calculateProperties derives from them. The usual path is to fill an object from rows of cells,
 * derive, and then compare ranges, means, distributions and blanked copies with values worked out
 * by hand or by a plain recomputation. Missing cells carry conspicuous stored values, so that
 * counting one by mistake changes a result. Further tests cover the error texts and the refusal of
 * indices out of range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ActorSet.h"
#include "data/BehaviorLongitudinalData.h"
#include "data/LongitudinalData.h"

using namespace korva;

namespace
{

// A value that is absent marks a missing entry.
struct Cell
{
    int value;
    bool missing;
};
const Cell NA = {99, true}; // the stored value must not leak into anything

// Fills data with rows[observation][actor].
void fill(BehaviorLongitudinalData& data, const std::vector<std::vector<Cell>>& rows)
{
    for (int o = 0; o < static_cast<int>(rows.size()); o++)
    {
        for (int i = 0; i < static_cast<int>(rows[o].size()); i++)
        {
            // The value of a missing cell is stored as well, so the flag alone must keep it out of
            // the derived figures.
            data.value(o, i, rows[o][i].value);
            data.missing(o, i, rows[o][i].missing);
        }
    }
}

// Derives the properties and returns the text of the logic_error this raises, or an empty text on
// success. An exception of another type escapes and fails the calling test.
std::string errorOf(BehaviorLongitudinalData& data)
{
    try
    {
        data.calculateProperties();
    }
    catch (const std::logic_error& error)
    {
        return error.what();
    }
    return "";
}

// The example of three actors and two observations: 1 2 2, then 3 3 and a
// missing value.
class BehaviorLongitudinalDataExampleTest : public ::testing::Test
{
protected:
    BehaviorLongitudinalDataExampleTest() : lactors("actors", 3), ldata(0, "beh", &lactors, 2)
    {
        fill(ldata, {{{1, false}, {2, false}, {2, false}}, {{3, false}, {3, false}, NA}});
        // Works on what fill has stored, so it has to come second.
        ldata.calculateProperties();
    }

    // Declared before ldata, which is given its address: members are built in this order and
    // destroyed in reverse, so the actor set outlives the data.
    ActorSet lactors;
    BehaviorLongitudinalData ldata;
};

} // namespace

// Reads the object before calculateProperties has run: derived figures must already have defined
// values by then.
TEST(BehaviorLongitudinalDataTest, NewDataHoldsZerosAndDefaults)
{
    ActorSet actors("actors", 2);
    BehaviorLongitudinalData data(4, "beh", &actors, 3);
    EXPECT_EQ(data.id(), 4);
    EXPECT_EQ(data.name(), "beh");
    EXPECT_EQ(data.pActorSet(), &actors);
    EXPECT_EQ(data.n(), 2);
    EXPECT_EQ(data.observationCount(), 3);
    for (int o = 0; o < 3; o++)
    {
        for (int i = 0; i < 2; i++)
        {
            EXPECT_EQ(data.value(o, i), 0);
            EXPECT_EQ(data.values(o)[i], 0);
            EXPECT_FALSE(data.missing(o, i));
            EXPECT_FALSE(data.structural(o, i));
            EXPECT_EQ(data.valuesLessMissings(o)[i], 0);
            EXPECT_EQ(data.valuesLessMissingStarts(o)[i], 0);
        }
    }
    EXPECT_EQ(data.behModelType(), 1);
    EXPECT_EQ(data.min(), 0);
    EXPECT_EQ(data.max(), 0);
    EXPECT_EQ(data.range(), 0);
    EXPECT_EQ(data.overallMean(), 0.0);
    EXPECT_EQ(data.similarityMean(), 0.0);
    EXPECT_EQ(data.variance(), 0.0);
    // Asking for a distribution that has not been derived yet must give 0 rather than fail.
    EXPECT_EQ(data.observedDistribution(0, 0), 0.0);
}

TEST(BehaviorLongitudinalDataTest, SettersStoreWhatTheyAreGiven)
{
    ActorSet actors("actors", 3);
    BehaviorLongitudinalData data(0, "beh", &actors, 2);
    // The overloads with a trailing value write, and those without it read. Entry (1, 2) is the
    // last of the table, and its negative value shows that the sign is kept.
    data.value(1, 2, -7);
    data.missing(0, 1, true);
    data.structural(1, 0, true);
    data.behModelType(2);
    data.similarityMean(0.25);
    data.variance(1.5);

    EXPECT_EQ(data.value(1, 2), -7);
    EXPECT_EQ(data.values(1)[2], -7);
    EXPECT_EQ(data.values(0)[2], 0); // rows do not overlap
    // Each flag is read back at the entry that was set and for the same actor at the other
    // observation, so a flag kept per actor alone would be noticed.
    EXPECT_TRUE(data.missing(0, 1));
    EXPECT_FALSE(data.missing(1, 1));
    EXPECT_TRUE(data.structural(1, 0));
    EXPECT_FALSE(data.structural(0, 0));
    EXPECT_EQ(data.behModelType(), 2);
    EXPECT_EQ(data.similarityMean(), 0.25);
    EXPECT_EQ(data.variance(), 1.5);
}

TEST_F(BehaviorLongitudinalDataExampleTest, DerivesRangeAndMeanFromObservedValuesOnly)
{
    EXPECT_EQ(ldata.min(), 1);
    EXPECT_EQ(ldata.max(), 3); // the missing 99 takes no part
    EXPECT_EQ(ldata.range(), 2);
    // The mean is taken per observation first: 5/3 and 3 average to 7/3. Pooling the five observed
    // values would give 11/5 instead.
    EXPECT_DOUBLE_EQ(ldata.overallMean(), (5.0 / 3.0 + 3.0) / 2.0);
}

TEST_F(BehaviorLongitudinalDataExampleTest, DistributionsHoldRelativeFrequenciesPerObservation)
{
    struct Case
    {
        int value;
        int observation;
        double expected;
    };
    // With a minimum of 1, INT_MIN minus the minimum does not fit an int, so a lookup that
    // subtracted before checking the range would overflow.
    const std::vector<Case> cases = {
        {1, 0, 1.0 / 3.0}, {2, 0, 2.0 / 3.0}, {3, 0, 0.0},
        {1, 1, 0.0}, {2, 1, 0.0}, {3, 1, 1.0}, // the missing actor is not counted
        {0, 0, 0.0}, {4, 0, 0.0}, {0, 1, 0.0}, {4, 1, 0.0}, // outside [min, max]
        {99, 1, 0.0}, {INT_MIN, 0, 0.0}, {INT_MAX, 1, 0.0}};
    const LongitudinalData& base = ldata; // reached through the base class
    for (const Case& c : cases)
    {
        EXPECT_DOUBLE_EQ(base.observedDistribution(c.value, c.observation), c.expected)
            << "value " << c.value << ", observation " << c.observation;
    }
}

TEST_F(BehaviorLongitudinalDataExampleTest, LessMissingCopiesBlankMissingValues)
{
    // Actor 2 is missing at observation 1 only.
    EXPECT_EQ(ldata.valuesLessMissingStarts(0)[2], 2);
    // This copy also blanks a value whose actor is missing at the next observation, so the
    // observed 2 becomes 0 here while the copy checked above keeps it.
    EXPECT_EQ(ldata.valuesLessMissings(0)[2], 0);
    EXPECT_EQ(ldata.valuesLessMissingStarts(1)[2], 0);
    EXPECT_EQ(ldata.valuesLessMissings(1)[2], 0);
    // Actors 0 and 1 have no missing entry, so both copies must agree with the stored values.
    for (int o = 0; o < 2; o++)
    {
        for (int i = 0; i < 2; i++)
        {
            EXPECT_EQ(ldata.valuesLessMissings(o)[i], ldata.value(o, i));
            EXPECT_EQ(ldata.valuesLessMissingStarts(o)[i], ldata.value(o, i));
        }
    }
    EXPECT_EQ(ldata.value(1, 2), 99); // the stored values stay as they are
}

TEST_F(BehaviorLongitudinalDataExampleTest, SimilarityScalesDistanceByRange)
{
    // The expected values follow 1 - |a - b| / range - mean with a range of 2. For 1 and 3 that is
    // 1 - 2/2 - 0.3 = -0.3, and for 1.5 and 2.0 it is 1 - 0.25 - 0.3 = 0.45.
    ldata.similarityMean(0.3);
    EXPECT_DOUBLE_EQ(ldata.similarity(2, 2), 1 - 0.3);
    EXPECT_DOUBLE_EQ(ldata.similarity(1, 3), -0.3);
    EXPECT_DOUBLE_EQ(ldata.similarity(3, 2), 0.5 - 0.3);
    EXPECT_DOUBLE_EQ(ldata.similarity(1.5, 2.0), 0.75 - 0.3); // fractional (centred) values

    ldata.similarityMeans(0.1, "friends");
    ldata.similarityMeans(0.2, "advice");
    ldata.similarityMeans(0.4, "friends"); // replaces the earlier value
    // The network's own mean is subtracted in place of the overall 0.3: 1 - 1/2 - 0.4 = 0.1.
    EXPECT_DOUBLE_EQ(ldata.similarityNetwork(1, 2, "friends"), 0.5 - 0.4);
    EXPECT_DOUBLE_EQ(ldata.similarityNetwork(1, 2, "advice"), 0.5 - 0.2);
    // Without a stored mean nothing is subtracted, and the plain 1 - 1/2 remains.
    EXPECT_DOUBLE_EQ(ldata.similarityNetwork(1, 2, "other"), 0.5); // none stored
    EXPECT_DOUBLE_EQ(ldata.similarityMean(), 0.3); // the overall one is untouched
}

TEST(BehaviorLongitudinalDataTest, ErrorsNameVariableAndObservation)
{
    ActorSet actors("actors", 2);
    {
        BehaviorLongitudinalData data(0, "smoke", &actors, 3);
        fill(data, {{{1, false}, {2, false}}, {NA, NA}, {{1, false}, {2, false}}});
        // The observation number in the text counts from 0, so the middle one of three is 1.
        EXPECT_EQ(errorOf(data), "No valid data for dependent actor variable 'smoke', observation 1");
        // What was computed before the error stays.
        EXPECT_EQ(data.min(), 1);
        // Observations 0 and 2 hold the same values, so these bounds do not tell whether
        // observation 2 was read before the error.
        EXPECT_EQ(data.max(), 2);
    }
    {
        BehaviorLongitudinalData data(0, "smoke", &actors, 2);
        fill(data, {{NA, NA}, {{1, false}, {2, false}}});
        EXPECT_EQ(errorOf(data), "No valid data for dependent actor variable 'smoke', observation 0");
    }
    {
        // Equal observed values; the missing ones would differ.
        BehaviorLongitudinalData data(0, "drink", &actors, 2);
        fill(data, {{{4, false}, NA}, {{4, false}, {4, false}}});
        // This text names the variable without quotes and gives no observation, because equality
        // is judged over the whole variable.
        EXPECT_EQ(errorOf(data), "All observed values are equal for the behavior variable drink");
    }
    {
        // Structural flags do not hide values: one differing value suffices.
        BehaviorLongitudinalData data(0, "drink", &actors, 2);
        fill(data, {{{4, false}, {5, false}}, {{4, false}, {4, false}}});
        data.structural(0, 1, true);
        EXPECT_EQ(errorOf(data), "");
        // The structural 5 counts towards the range: 5 - 4 = 1. Leaving it out would end in the
        // error for equal values.
        EXPECT_EQ(data.range(), 1);
    }
    {
        // A single observed actor is enough for an observation.
        BehaviorLongitudinalData data(0, "drink", &actors, 2);
        fill(data, {{NA, {-2, false}}, {{3, false}, NA}});
        EXPECT_EQ(errorOf(data), "");
        EXPECT_EQ(data.min(), -2);
        EXPECT_EQ(data.max(), 3);
        // The observation means are -2 and 3, each from one actor, and average to 0.5.
        EXPECT_DOUBLE_EQ(data.overallMean(), 0.5);
        EXPECT_DOUBLE_EQ(data.observedDistribution(-2, 0), 1.0);
        EXPECT_DOUBLE_EQ(data.observedDistribution(3, 1), 1.0);
    }
}

// Random values with missing entries against a plain recomputation, twice on
// the same object so that nothing of the first derivation survives into the
// second.
TEST(BehaviorLongitudinalDataTest, PropertiesMatchBruteForceOnRandomData)
{
    // The seed is fixed, and the sequence of mt19937 is laid down by the C++ standard. Taking
    // remainders instead of using library distributions gives the same data on every platform.
    std::mt19937 generator(20240611);
    for (int round = 0; round < 30; round++)
    {
        // Gives 2 to 6 actors and 1 to 4 observations. At least two actors are needed for the two
        // distinct cells set further down.
        const int n = 2 + static_cast<int>(generator() % 5);
        const int observations = 1 + static_cast<int>(generator() % 4);
        ActorSet actors("actors", n);
        BehaviorLongitudinalData data(0, "beh", &actors, observations);

        for (int pass = 0; pass < 2; pass++)
        {
            // The remainder is cast to int before the addition, as the generator yields unsigned
            // numbers and a negative sum would wrap around. The result lies in -3 .. 0.
            const int low = -3 + static_cast<int>(generator() % 4);
            std::vector<std::vector<Cell>> rows(observations, std::vector<Cell>(n));
            for (auto& row : rows)
            {
                for (Cell& cell : row)
                {
                    // Missing entries hold far-off values that must not count.
                    cell = generator() % 4 == 0 ? Cell{1000, true}
                                                : Cell{low + static_cast<int>(generator() % 5), false};
                }
                row[generator() % n] = {low, false}; // keeps every observation valid
            }
            // Two distinct cells make the range positive.
            rows[0][0] = {low - 1, false};
            // The random observed values lie in low .. low + 4, so the two cells fix the minimum
            // at low - 1, the maximum at low + 5 and the range at 6. With a single observation
            // both are in the same row, and n >= 2 keeps them apart. Both are observed, so
            // overwriting the cell chosen above leaves its row valid.
            rows[observations - 1][n - 1] = {low + 5, false};
            fill(data, rows);
            ASSERT_EQ(errorOf(data), "");

            int min = INT_MAX;
            int max = INT_MIN;
            double meanSum = 0;
            std::vector<std::map<int, int>> counts(observations);
            std::vector<int> observed(observations, 0);
            for (int o = 0; o < observations; o++)
            {
                double sum = 0;
                for (const Cell& cell : rows[o])
                {
                    if (!cell.missing)
                    {
                        min = std::min(min, cell.value);
                        max = std::max(max, cell.value);
                        counts[o][cell.value]++;
                        observed[o]++;
                        sum += cell.value;
                    }
                }
                // Adds the mean of one observation. The divisor cannot be 0, because every row
                // holds at least one observed cell.
                meanSum += sum / observed[o];
            }
            EXPECT_EQ(data.min(), min);
            EXPECT_EQ(data.max(), max);
            EXPECT_EQ(data.range(), max - min);
            // A tolerance is used because summing in another order may round differently.
            EXPECT_NEAR(data.overallMean(), meanSum / observations, 1e-12);

            for (int o = 0; o < observations; o++)
            {
                // Goes two steps beyond both bounds, so that values outside the observed range are
                // asked for as well.
                for (int v = min - 2; v <= max + 2; v++)
                {
                    // Uses find rather than the index operator, which would insert a zero count
                    // for an absent value.
                    const auto found = counts[o].find(v);
                    const double expected =
                        found == counts[o].end() ? 0.0 : double(found->second) / observed[o];
                    EXPECT_NEAR(data.observedDistribution(v, o), expected, 1e-12)
                        << "round " << round << " pass " << pass << " value " << v;
                }
                for (int i = 0; i < n; i++)
                {
                    const bool missingHere = rows[o][i].missing;
                    // The last observation has no successor. The bound is tested first, so that
                    // rows[o + 1] is not read past the end.
                    const bool missingNext = o + 1 < observations && rows[o + 1][i].missing;
                    EXPECT_EQ(data.valuesLessMissingStarts(o)[i], missingHere ? 0 : rows[o][i].value);
                    EXPECT_EQ(data.valuesLessMissings(o)[i],
                        missingHere || missingNext ? 0 : rows[o][i].value);
                }
            }
        }
    }
}

TEST(BehaviorLongitudinalDataTest, AccessorsRejectIndicesOutOfRange)
{
    ActorSet actors("actors", 3);
    BehaviorLongitudinalData data(0, "beh", &actors, 2);
    // Valid entries have observation 0 .. 1 and actor 0 .. 2. The list steps just outside each
    // bound, goes to the extremes of int and also has both indices wrong at once.
    const std::vector<std::pair<int, int>> badEntries = {
        {-1, 0}, {2, 0}, {0, -1}, {0, 3}, {INT_MIN, 0}, {0, INT_MAX}, {5, 7}};
    for (const auto& [o, i] : badEntries)
    {
        SCOPED_TRACE(testing::Message() << "observation " << o << ", actor " << i);
        EXPECT_THROW(data.value(o, i), std::out_of_range);
        EXPECT_THROW(data.value(o, i, 1), std::out_of_range);
        EXPECT_THROW(data.missing(o, i), std::out_of_range);
        EXPECT_THROW(data.missing(o, i, true), std::out_of_range);
        EXPECT_THROW(data.structural(o, i), std::out_of_range);
        EXPECT_THROW(data.structural(o, i, true), std::out_of_range);
    }
    for (int o : {-1, 2, INT_MAX})
    {
        SCOPED_TRACE(testing::Message() << "observation " << o);
        EXPECT_THROW(data.values(o), std::out_of_range);
        EXPECT_THROW(data.valuesLessMissings(o), std::out_of_range);
        EXPECT_THROW(data.valuesLessMissingStarts(o), std::out_of_range);
        EXPECT_THROW(data.observedDistribution(0, o), std::out_of_range);
    }
    // Two observations enclose a single period, number 0, so -1 and 1 are the nearest invalid
    // ones.
    for (int period : {-1, 1})
    {
        EXPECT_THROW(data.upOnly(period), std::out_of_range);
        EXPECT_THROW(data.downOnly(period, true), std::out_of_range);
    }

    // EXPECT_THROW checks only the type, so the text is caught by hand. Observation 0 is valid
    // here, which leaves the actor as the index to be reported.
    try
    {
        data.value(0, 3);
        // FAIL leaves the test at once, so the checks further down are skipped when nothing is
        // thrown.
        FAIL() << "no exception";
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_EQ(std::string(error.what()), "The actor 3 is not in the range [0,3)");
    }
    // Nothing was written by the refused calls.
    for (int o = 0; o < 2; o++)
    {
        for (int i = 0; i < 3; i++)
        {
            // The refused writes carried 1 and true, so one that got through would show. In a
            // table stored row by row, for instance, entry (0, 3) would land on (1, 0).
            EXPECT_EQ(data.value(o, i), 0);
            EXPECT_FALSE(data.missing(o, i));
            EXPECT_FALSE(data.structural(o, i));
        }
    }
}
