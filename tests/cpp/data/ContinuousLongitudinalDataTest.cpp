/*
 * Tests the real-valued counterpart of the behavior data along the same path: fill from rows of
 * cells, derive with calculateProperties, then compare. The cases dwell on what differs for real
 * numbers, such as ranges wholly below 0 and distribution lookups that answer -1. They also pin
 * down the weighting of the mean, the two blanked copies, the similarity formula, the error texts
 * and the index checks.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ActorSet.h"
#include "data/ContinuousLongitudinalData.h"
#include "data/LongitudinalData.h"

using namespace korva;

namespace
{

// One entry of the test tables: the number to store and whether to flag it as missing.
struct Cell
{
    double value;
    bool missing;
};
const Cell NA = {1e9, true}; // the stored value must not leak into anything

// Writes rows[observation][actor] into data, storing the numbers of missing cells along with their
// flags.
void fill(ContinuousLongitudinalData& data, const std::vector<std::vector<Cell>>& rows)
{
    for (int o = 0; o < static_cast<int>(rows.size()); o++)
    {
        for (int i = 0; i < static_cast<int>(rows[o].size()); i++)
        {
            data.value(o, i, rows[o][i].value);
            data.missing(o, i, rows[o][i].missing);
        }
    }
}

// Returns the text of the logic_error raised while deriving, or an empty text when there is none.
std::string errorOf(ContinuousLongitudinalData& data)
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

} // namespace

TEST(ContinuousLongitudinalDataTest, NewDataHoldsZeros)
{
    ActorSet actors("actors", 2);
    ContinuousLongitudinalData data(1, "cont", &actors, 2);
    EXPECT_EQ(data.id(), 1);
    EXPECT_EQ(data.name(), "cont");
    EXPECT_EQ(data.n(), 2);
    EXPECT_EQ(data.observationCount(), 2);
    for (int o = 0; o < 2; o++)
    {
        for (int i = 0; i < 2; i++)
        {
            EXPECT_EQ(data.value(o, i), 0.0);
            EXPECT_FALSE(data.missing(o, i));
            EXPECT_FALSE(data.structural(o, i));
            EXPECT_EQ(data.valuesLessMissings(o)[i], 0.0);
            EXPECT_EQ(data.valuesLessMissingStarts(o)[i], 0.0);
        }
    }
    // Nothing has been derived yet, so these are the initial values.
    EXPECT_EQ(data.min(), 0.0);
    EXPECT_EQ(data.max(), 0.0);
    EXPECT_EQ(data.range(), 0.0);
    EXPECT_EQ(data.overallMean(), 0.0);
    EXPECT_EQ(data.similarityMean(), 0.0);
}

TEST(ContinuousLongitudinalDataTest, DerivesRangeAndMeanOfNegativeValues)
{
    // All values below 0: a maximum started at 0 (or at the smallest positive
    // double) would be wrong.
    ActorSet actors("actors", 3);
    ContinuousLongitudinalData data(0, "cont", &actors, 2);
    fill(data, {{{-3.5, false}, {-1.0, false}, NA}, {{-2.0, false}, {-1.5, false}, NA}});
    // The flagged entry holds the smallest value: leaving it out would raise the minimum from -3.5
    // to -2.0.
    data.structural(0, 0, true); // plays no part
    ASSERT_EQ(errorOf(data), "");

    // Halves are exact in binary, so the bounds and the range can be compared without a tolerance.
    EXPECT_EQ(data.min(), -3.5);
    EXPECT_EQ(data.max(), -1.0);
    EXPECT_EQ(data.range(), 2.5);
    // The observation means are -2.25 and -1.75.
    EXPECT_DOUBLE_EQ(data.overallMean(), -2.0);
    EXPECT_EQ(data.values(1)[1], -1.5);
    // The plain row still shows the stored number of a missing entry.
    EXPECT_EQ(data.values(1)[2], 1e9);

    const LongitudinalData& base = data;
    EXPECT_EQ(base.observedDistribution(1, 0), -1.0);
    // The value -2 was observed at observation 1, yet the answer is -1, which cannot be mistaken
    // for a relative frequency.
    EXPECT_EQ(base.observedDistribution(-2, 1), -1.0);
}

TEST(ContinuousLongitudinalDataTest, MeanIsUnweightedOverObservations)
{
    // 1 observed value at observation 0, 3 at observation 1.
    ActorSet actors("actors", 3);
    ContinuousLongitudinalData data(0, "cont", &actors, 2);
    fill(data, {{NA, {0.5, false}, NA}, {{1.0, false}, {2.0, false}, {6.0, false}}});
    ASSERT_EQ(errorOf(data), "");
    // Gives 1.75. Pooling the four observed values would give 9.5 / 4 = 2.375.
    EXPECT_DOUBLE_EQ(data.overallMean(), (0.5 + 3.0) / 2);
    EXPECT_EQ(data.min(), 0.5);
    EXPECT_EQ(data.max(), 6.0);
}

TEST(ContinuousLongitudinalDataTest, LessMissingCopiesBlankMissingValues)
{
    // Actor 0 missing at 1, actor 1 at 0, actor 2 at 2 (the last observation).
    ActorSet actors("actors", 3);
    ContinuousLongitudinalData data(0, "cont", &actors, 3);
    fill(data, {{{1.5, false}, NA, {2.5, false}},
                   {NA, {3.5, false}, {4.5, false}},
                   {{5.5, false}, {6.5, false}, NA}});
    ASSERT_EQ(errorOf(data), "");

    const std::vector<std::vector<double>> starts = {{1.5, 0, 2.5}, {0, 3.5, 4.5}, {5.5, 6.5, 0}};
    // A value is blanked when its actor is missing here or at the next observation. The 1.5 of
    // actor 0 goes because of observation 1, and the 4.5 of actor 2 because of observation 2. In
    // the last row 5.5 and 6.5 stay, as nothing follows.
    const std::vector<std::vector<double>> lessMissings = {{0, 0, 2.5}, {0, 3.5, 0}, {5.5, 6.5, 0}};
    for (int o = 0; o < 3; o++)
    {
        for (int i = 0; i < 3; i++)
        {
            EXPECT_EQ(data.valuesLessMissingStarts(o)[i], starts[o][i]) << o << "," << i;
            EXPECT_EQ(data.valuesLessMissings(o)[i], lessMissings[o][i]) << o << "," << i;
        }
    }
}

TEST(ContinuousLongitudinalDataTest, SimilarityScalesDistanceByRange)
{
    ActorSet actors("actors", 2);
    ContinuousLongitudinalData data(0, "cont", &actors, 1);
    // One observation is enough to derive a range, here 2.5.
    fill(data, {{{0.0, false}, {2.5, false}}});
    ASSERT_EQ(errorOf(data), "");
    data.similarityMean(0.2);
    EXPECT_DOUBLE_EQ(data.similarity(1.0, 1.0), 0.8);
    EXPECT_DOUBLE_EQ(data.similarity(0.0, 2.5), -0.2);
    // The distance of 1 is 0.4 of the range, which leaves 1 - 0.4 - 0.2 = 0.4.
    EXPECT_DOUBLE_EQ(data.similarity(2.0, 1.0), 1 - 0.4 - 0.2);

    data.similarityMeans(0.1, "friends");
    data.similarityMeans(0.3, "friends");
    // The second mean stored for the network replaces the first, so 0.3 is subtracted from 0.6.
    EXPECT_DOUBLE_EQ(data.similarityNetwork(2.0, 1.0, "friends"), 0.6 - 0.3);
    // No mean is stored under this name, so nothing is subtracted, not even the overall 0.2.
    EXPECT_DOUBLE_EQ(data.similarityNetwork(2.0, 1.0, "advice"), 0.6);
    EXPECT_DOUBLE_EQ(data.similarityMean(), 0.2);
}

TEST(ContinuousLongitudinalDataTest, ErrorsNameVariableAndObservation)
{
    ActorSet actors("actors", 2);
    {
        ContinuousLongitudinalData data(0, "height", &actors, 3);
        // Observation 1 is still valid with one observed actor, so the error must name the last
        // observation.
        fill(data, {{{0.5, false}, {1.0, false}}, {{2.0, false}, NA}, {NA, NA}});
        EXPECT_EQ(errorOf(data), "No valid data for dependent actor variable 'height', observation 2");
        EXPECT_EQ(data.min(), 0.5); // what was computed before the error stays
        // This maximum comes from observation 1, so both valid observations were taken in before
        // the error.
        EXPECT_EQ(data.max(), 2.0);
    }
    {
        ContinuousLongitudinalData data(0, "height", &actors, 2);
        // Counting the 1e9 of the missing cell would make the range positive and hide the error.
        fill(data, {{{0.5, false}, {0.5, false}}, {{0.5, false}, NA}});
        EXPECT_EQ(errorOf(data), "All observed values are equal for continuous behavior variable height");
    }
}

TEST(ContinuousLongitudinalDataTest, AccessorsRejectIndicesOutOfRange)
{
    ActorSet actors("actors", 2);
    ContinuousLongitudinalData data(0, "cont", &actors, 3);
    // Valid entries have observation 0 .. 2 and actor 0 .. 1, so 3 and 2 are the first indices
    // past the end.
    const std::vector<std::pair<int, int>> badEntries = {
        {-1, 0}, {3, 0}, {0, -1}, {0, 2}, {INT_MAX, INT_MAX}};
    for (const auto& [o, i] : badEntries)
    {
        SCOPED_TRACE(testing::Message() << "observation " << o << ", actor " << i);
        EXPECT_THROW(data.value(o, i), std::out_of_range);
        EXPECT_THROW(data.value(o, i, 1.0), std::out_of_range);
        EXPECT_THROW(data.missing(o, i), std::out_of_range);
        EXPECT_THROW(data.missing(o, i, true), std::out_of_range);
        EXPECT_THROW(data.structural(o, i), std::out_of_range);
        EXPECT_THROW(data.structural(o, i, true), std::out_of_range);
    }
    for (int o : {-1, 3})
    {
        EXPECT_THROW(data.values(o), std::out_of_range);
        EXPECT_THROW(data.valuesLessMissings(o), std::out_of_range);
        EXPECT_THROW(data.valuesLessMissingStarts(o), std::out_of_range);
        EXPECT_THROW(data.observedDistribution(0, o), std::out_of_range);
    }
    try
    {
        // Only the observation is wrong here, so the text must speak of it and give the half-open
        // range of three observations.
        data.value(3, 0);
        FAIL() << "no exception";
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_EQ(std::string(error.what()), "The observation 3 is not in the range [0,3)");
    }
}
