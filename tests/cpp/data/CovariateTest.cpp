/*
 * Pins down how covariates keep values, missing flags, extremes and similarity means, and how they
 * refuse bad indices. A trivial subclass exercises the shared base, while the constant kind is
 * addressed by actor and the changing kind by actor and period. Reads and writes are overloads of
 * one name, so the longer argument list stores. Each test declares its actor set before the
 * covariates that hold its address, so the set outlives them. The extremes are a running record of
 * what was stored, not a scan of the present values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ActorSet.h"
#include "data/ChangingCovariate.h"
#include "data/ConstantCovariate.h"
#include "data/Covariate.h"

using namespace korva;

namespace
{

// A covariate of neither kind.
class PlainCovariate : public Covariate
{
public:
    using Covariate::Covariate;
};

// Builds the exact text the exceptions must carry. The upper bound is exclusive, so size 3 gives
// "[0,3)" and a covariate without periods gives "[0,0)", a range that no index fits.
std::string outOfRange(const std::string& what, int index, int size)
{
    return "The " + what + " " + std::to_string(index) + " is not in the range [0," +
        std::to_string(size) + ")";
}

} // namespace

TEST(CovariateTest, BaseHoldsMeansAndAnswersZeroExtremes)
{
    ActorSet actors("actors", 4);
    PlainCovariate covariate("c", &actors);
    EXPECT_EQ(covariate.name(), "c");
    EXPECT_EQ(covariate.pActorSet(), &actors);
    EXPECT_EQ(covariate.covariateN(), 4);
    EXPECT_EQ(covariate.mean(), 0.0);
    EXPECT_EQ(covariate.range(), 0.0);
    EXPECT_EQ(covariate.similarityMean(), 0.0);
    // The base keeps no values to take extremes from, so it answers 0 here, unlike an unfilled
    // constant covariate, which answers the reversed limits of double.
    EXPECT_EQ(covariate.min(), 0.0);
    EXPECT_EQ(covariate.max(), 0.0);
    covariate.mean(1.25);
    EXPECT_EQ(covariate.mean(), 1.25);
}

TEST(CovariateTest, SimilarityUsesRangeAndTheRightMean)
{
    ActorSet actors("actors", 2);
    PlainCovariate covariate("c", &actors);
    covariate.range(4);
    covariate.similarityMean(0.25);
    // One minus the distance over the range, less the mean: 1 - |1 - 3| / 4 - 0.25 = 0.25. Equal
    // values have distance 0 and give 1 - 0.25 = 0.75.
    EXPECT_DOUBLE_EQ(covariate.similarity(1, 3), 0.25);
    EXPECT_DOUBLE_EQ(covariate.similarity(3, 1), 0.25);
    EXPECT_DOUBLE_EQ(covariate.similarity(2, 2), 0.75);

    // The network means are separate from the overall one; the last one
    // stored for a name counts.
    EXPECT_DOUBLE_EQ(covariate.similarityNetwork(1, 3, "friends"), 0.5);
    covariate.similarityMeans(0.3, "friends");
    covariate.similarityMeans(0.1, "friends");
    covariate.similarityMeans(0.2, "advice");
    // Before centring, the similarity of 1 and 3 is 0.5. The later mean 0.1 replaces 0.3 and gives
    // 0.4, "advice" gives 0.5 - 0.2 = 0.3, and a name without a stored mean subtracts nothing.
    EXPECT_DOUBLE_EQ(covariate.similarityNetwork(1, 3, "friends"), 0.4);
    EXPECT_DOUBLE_EQ(covariate.similarityNetwork(1, 3, "advice"), 0.3);
    EXPECT_DOUBLE_EQ(covariate.similarityNetwork(1, 3, "other"), 0.5);
    EXPECT_DOUBLE_EQ(covariate.similarity(1, 3), 0.25);
}

TEST(CovariateTest, ConstantValuesMissingFlagsAndExtremes)
{
    ActorSet actors("actors", 3);
    ConstantCovariate covariate("c", &actors);
    // The extremes start reversed, so the first stored value replaces both. The zeros read below
    // are defaults and do not count as stored.
    EXPECT_EQ(covariate.min(), std::numeric_limits<double>::max());
    EXPECT_EQ(covariate.max(), std::numeric_limits<double>::lowest());
    for (int actor = 0; actor < 3; actor++)
    {
        EXPECT_EQ(covariate.value(actor), 0.0);
        EXPECT_FALSE(covariate.missing(actor));
    }

    // Only negative values are stored, so a maximum that wrongly started at 0 would show up as 0
    // instead of -1.
    covariate.value(0, -3);
    covariate.value(1, -1);
    covariate.value(2, -2);
    covariate.missing(1, true);
    EXPECT_EQ(covariate.min(), -3);
    EXPECT_EQ(covariate.max(), -1);
    EXPECT_EQ(covariate.value(2), -2);
    EXPECT_EQ(std::vector<bool>({covariate.missing(0), covariate.missing(1),
        covariate.missing(2)}), std::vector<bool>({false, true, false}));

    // An imputed value in a missing entry widens the extremes too; the
    // extremes never shrink when a value is overwritten.
    covariate.value(1, 7);
    // Overwrites the -3 that set the minimum; the minimum must stay -3 although no entry holds it
    // any more.
    covariate.value(0, 0);
    EXPECT_EQ(covariate.min(), -3);
    EXPECT_EQ(covariate.max(), 7);
    covariate.missing(1, false);
    EXPECT_FALSE(covariate.missing(1));
}

TEST(CovariateTest, ChangingSlotsAreIndependentPerActorAndPeriod)
{
    ActorSet actors("actors", 2);
    ChangingCovariate covariate("c", &actors, 3);
    EXPECT_EQ(covariate.periodCount(), 3);
    for (int actor = 0; actor < 2; actor++)
    {
        for (int period = 0; period < 3; period++)
        {
            // Each slot is read before it is written, so a store that spilled into a later slot
            // would be seen here.
            EXPECT_EQ(covariate.value(actor, period), 0.0);
            EXPECT_FALSE(covariate.missing(actor, period));
            covariate.value(actor, period, 0.5);
        }
    }
    EXPECT_EQ(covariate.min(), 0.5);
    EXPECT_EQ(covariate.max(), 0.5);

    // Distinct values and an irregular flag pattern read back entry by entry.
    for (int actor = 0; actor < 2; actor++)
    {
        for (int period = 0; period < 3; period++)
        {
            // The values are 0, 1, 2 for actor 0 and 10, 11, 12 for actor 1. The flag is true only
            // for actor 0 in period 0 and actor 1 in period 1, so swapped indices would not read
            // back correctly.
            covariate.value(actor, period, 10 * actor + period);
            covariate.missing(actor, period, (actor + 2 * period) % 3 == 0);
        }
    }
    for (int actor = 0; actor < 2; actor++)
    {
        for (int period = 0; period < 3; period++)
        {
            EXPECT_EQ(covariate.value(actor, period), 10 * actor + period)
                << actor << "," << period;
            EXPECT_EQ(covariate.missing(actor, period), (actor + 2 * period) % 3 == 0)
                << actor << "," << period;
        }
    }
    EXPECT_EQ(covariate.min(), 0);
    EXPECT_EQ(covariate.max(), 12);
}

TEST(CovariateTest, IndicesOutOfRangeThrow)
{
    ActorSet actors("actors", 3);
    ConstantCovariate constant("c", &actors);
    ChangingCovariate changing("v", &actors, 2);
    ChangingCovariate noPeriods("w", &actors, 0);
    // A negative period count is taken as 0, so indexing this covariate reports the range [0,0),
    // just as for the one created with no periods.
    ChangingCovariate negative("x", &actors, -1);
    EXPECT_EQ(negative.periodCount(), 0);

    struct Case
    {
        const char* call;
        std::function<void()> body;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"constant value -1", [&] { constant.value(-1); }, outOfRange("actor", -1, 3)},
        {"constant value 3", [&] { constant.value(3); }, outOfRange("actor", 3, 3)},
        {"constant set value", [&] { constant.value(3, 1.0); }, outOfRange("actor", 3, 3)},
        {"constant missing", [&] { constant.missing(3); }, outOfRange("actor", 3, 3)},
        {"constant set missing", [&] { constant.missing(-1, true); },
            outOfRange("actor", -1, 3)},
        {"changing actor 3", [&] { changing.value(3, 0); }, outOfRange("actor", 3, 3)},
        {"changing actor -1", [&] { changing.missing(-1, 1); }, outOfRange("actor", -1, 3)},
        {"changing period 2", [&] { changing.value(0, 2); }, outOfRange("period", 2, 2)},
        {"changing period -1", [&] { changing.value(2, -1, 1.0); },
            outOfRange("period", -1, 2)},
        {"changing set missing", [&] { changing.missing(1, 2, true); },
            outOfRange("period", 2, 2)},
        {"changing missing", [&] { changing.missing(0, 5); }, outOfRange("period", 5, 2)},
        {"no periods", [&] { noPeriods.value(0, 0); }, outOfRange("period", 0, 0)},
        {"negative periods", [&] { negative.missing(0, 0, true); },
            outOfRange("period", 0, 0)},
    };
    for (const Case& c : cases)
    {
        try
        {
            c.body();
            ADD_FAILURE() << c.call << ": no exception";
        }
        catch (const std::out_of_range& e)
        {
            // One side is a std::string, so this compares the characters and not the pointers. An
            // exception of another type is not caught in this loop and ends the test.
            EXPECT_EQ(e.what(), c.message) << c.call;
        }
    }
    // A failed store changes neither the values nor the extremes.
    EXPECT_EQ(constant.max(), std::numeric_limits<double>::lowest());
    EXPECT_EQ(changing.min(), std::numeric_limits<double>::max());
}
