/*
 * Checks the shape effects of a behaviour variable in two ways. A table of rows restates the
 * effects as plain functions over the centred end values, and the shared check runs that table on
 * random setups. The other tests create effects through a BehaviorSetup and compare them with
 * numbers worked out by hand. Two conventions run through the code: x holds end values less the
 * observed mean, so adding c.mean gives the raw value back, and delta is start minus end, so a
 * positive entry is a decrease.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "effects/behavior/AllSimilarityEffect.h"
#include "effects/behavior/AverageGroupEffect.h"
#include "effects/BehaviorEffect.h"
#include "effects/BehaviorEffectTestSupport.h"
#include "effects/behavior/ConstantEffect.h"
#include "effects/behavior/LinearShapeEffect.h"
#include "effects/behavior/QuadraticShapeCcEffect.h"
#include "effects/behavior/QuadraticShapeEffect.h"
#include "effects/behavior/QuadraticShapeNCEffect.h"
#include "effects/behavior/ThresholdShapeEffect.h"

using namespace korva;
using behaviortest::actorValues;
using behaviortest::BehaviorRow;
using behaviortest::BehaviorSetup;
using behaviortest::Context;
using behaviortest::Flags;
using behaviortest::messageOf;
using behaviortest::Values;

namespace
{

using X = std::vector<double>;
using Delta = std::vector<int>;

double sumOf(const X& x)
{
    double sum = 0;
    for (double value : x)
        sum += value;
    return sum;
}

// Centring uses the mean over the observations, so the entries of one period need not average 0:
// -1.5, 0.5 and 2.5 average 0.5. An empty x gives 0 / 0, which is NaN.
double meanOf(const X& x)
{
    return sumOf(x) / x.size();
}

// The raw end value behind a centred entry.
long raw(const X& x, int i, const Context& c)
{
    // Taking the mean off and adding it back can leave 2.9999999 for 3, which a plain cast would
    // cut to 2; rounding restores the integer before it is compared with a threshold.
    return std::lround(x[i] + c.mean);
}

// The integer threshold t comes in beside the parameter, so the rounding is stated in the table
// and not repeated here: 2.5 goes with 3, and -0.5 with -1.
BehaviorRow thresholdRow(const char* name, double parameter, int t)
{
    return {name, parameter,
        [t](const X& x, int i, const Context& c) { return raw(x, i, c) >= t ? 1.0 : 0.0; },
        [t](const X& x, const Delta& delta, int i, const Context& c) {
            // Counts an actor who went down and still ended at or above t, crossing or not: with t
            // = 3, a move from 5 to 4 gives 1 and a move from 3 to 2 gives 0.
            return raw(x, i, c) >= t && delta[i] > 0 ? 1.0 : 0.0;
        },
        nullptr, nullptr};
}

// The group term with its centre: the observed mean unless above 0.5.
BehaviorRow groupRow(const char* name, double parameter, bool average)
{
    auto value = [parameter, average](const X& x, int i, const Context& c) {
        const double group = average ? meanOf(x) : sumOf(x);
        // The shift is added once to the group figure, for the total as well as the average. With
        // mean 1.5, a parameter of 0.6 gives 0.9, while 0.5 gives 0 because the comparison is
        // strict.
        const double shift = parameter > 0.5 ? c.mean - parameter : 0;
        return x[i] * (group + shift);
    };
    return {name, parameter, value,
        [value](const X& x, const Delta& delta, int i, const Context& c) {
            // The decrease multiplies the end statistic with a plus sign, unlike the linear row,
            // which uses minus delta.
            return delta[i] > 0 ? delta[i] * value(x, i, c) : 0.0;
        },
        nullptr, nullptr};
}

// Near: each other actor closer than p gives p minus the distance; far:
// each one at p or beyond gives p minus the distance.
BehaviorRow similarityRow(const char* name, double parameter, int p, bool near)
{
    return {name, parameter,
        [p, near](const X& x, int i, const Context&) {
            double sum = 0;
            for (int j = 0; j < static_cast<int>(x.size()); j++)
            {
                if (j == i)
                    continue;
                const double term = p - std::fabs(x[j] - x[i]);
                // At distance exactly p the term is 0 in both forms. With p = 2, distances 1 and 4
                // give terms 1 and -2: near keeps the 1, far the -2.
                sum += near ? std::max(0.0, term) : std::min(0.0, term);
            }
            return sum;
        },
        nullptr, nullptr, nullptr};
}

// The sum over decreases of end squared minus start squared, on the raw
// scale less the given centre.
auto squaredDecreases(bool centred)
{
    // Returns one total over the actors, not a figure for one ego, so it fills a different slot of
    // the row. A fall from 3 to 1 gives 1 - 9 = -8 uncentred, and 1 - 1 = 0 with mean 2.
    return [centred](const X& x, const Delta& delta, const Context& c) {
        double sum = 0;
        for (int i = 0; i < static_cast<int>(x.size()); i++)
        {
            if (delta[i] > 0)
            {
                const double end = x[i] + c.mean;
                const double start = end + delta[i];
                const double centre = centred ? c.mean : 0;
                sum += (end - centre) * (end - centre) - (start - centre) * (start - centre);
            }
        }
        return sum;
    };
}

const std::vector<BehaviorRow>& shapeRows()
{
    // Built once, on the first call, and handed out by reference. Several parameters sit next to a
    // rule: 0.5 and 0.6 around the group centre, 2.5 and -0.5 at rounding halves, 2.7 where the
    // similarity distance is cut to 2.
    static const std::vector<BehaviorRow> rows = {
        {"linear", 0, [](const X& x, int i, const Context&) { return x[i]; },
            [](const X&, const Delta& delta, int i, const Context&) {
                return delta[i] > 0 ? -delta[i] : 0.0;
            },
            nullptr, nullptr},
        {"quad", 0, [](const X& x, int i, const Context&) { return x[i] * x[i]; }, nullptr,
            squaredDecreases(true), nullptr},
        // The mean of the current values stays where it was.
        {"quad_cc", 0,
            [](const X& x, int i, const Context&) {
                return (x[i] - meanOf(x)) * (x[i] - meanOf(x));
            },
            nullptr, nullptr,
            [](const std::vector<int>& values, int ego, int d, const Context&) {
                // The ego's step does not feed back into the mean. For values 1 and 3, ego 0 and d
                // = 1, a is 2 and the result is 0 - 1 = -1; a mean moving to 2.5 would give 0.25 -
                // 1 = -0.75.
                double a = 0;
                for (int v : values)
                    a += v;
                a /= values.size();
                return (values[ego] + d - a) * (values[ego] + d - a) -
                    (values[ego] - a) * (values[ego] - a);
            }},
        {"quad_nc", 0,
            [](const X& x, int i, const Context& c) {
                return (x[i] + c.mean) * (x[i] + c.mean);
            },
            nullptr, squaredDecreases(false), nullptr},
        // Every step costs one, towards the start value or away from it.
        {"constant", 0,
            [](const X& x, int i, const Context& c) {
                return -std::fabs(x[i] + c.mean - c.start[i]);
            },
            nullptr, nullptr,
            [](const std::vector<int>&, int, int, const Context&) { return -1.0; }},
        thresholdRow("threshold", 2, 2),
        thresholdRow("threshold2", 2.5, 3),
        thresholdRow("threshold3", 1.4, 1),
        thresholdRow("threshold4", -0.5, -1),
        groupRow("avGroup", 0, true),
        groupRow("avGroup", 0.5, true),
        groupRow("avGroup", 0.6, true),
        groupRow("totGroup", 0, false),
        groupRow("totGroup", 2, false),
        similarityRow("simAllNear", 1, 1, true),
        similarityRow("simAllNear", 2.7, 2, true),
        similarityRow("simAllFar", 0, 0, false),
        similarityRow("simAllFar", 2, 2, false),
    };
    return rows;
}

struct RandomCase
{
    int n;
    int observations;
    int top;
    double missingProbability;
    unsigned seed;
};

const RandomCase RANDOM_CASES[] = {
    {8, 3, 4, 0.2, 1},
    {8, 3, 4, 0.2, 2},
    {6, 2, 2, 0.3, 3},
    {10, 4, 6, 0.15, 4},
};

} // namespace

TEST(BehaviorShapeEffectsTest, EveryNameAgainstBruteForceOnRandomData)
{
    for (const RandomCase& randomCase : RANDOM_CASES)
    {
        SCOPED_TRACE("seed " + std::to_string(randomCase.seed));
        BehaviorSetup setup = behaviortest::randomSetup(randomCase.n, randomCase.observations,
            randomCase.top, randomCase.missingProbability, randomCase.seed);
        for (const BehaviorRow& row : shapeRows())
        {
            behaviortest::checkBehaviorEffect(setup, row);
        }
    }
}

TEST(BehaviorShapeEffectsTest, FactoryMakesTheClassOfEachName)
{
    struct NameClass
    {
        const char* name;
        const std::type_info& type;
    };
    const NameClass rows[] = {
        {"linear", typeid(LinearShapeEffect)},
        {"quad", typeid(QuadraticShapeEffect)},
        {"quad_cc", typeid(QuadraticShapeCcEffect)},
        {"quad_nc", typeid(QuadraticShapeNCEffect)},
        {"constant", typeid(ConstantEffect)},
        {"threshold", typeid(ThresholdShapeEffect)},
        {"threshold2", typeid(ThresholdShapeEffect)},
        {"threshold3", typeid(ThresholdShapeEffect)},
        {"threshold4", typeid(ThresholdShapeEffect)},
        {"avGroup", typeid(AverageGroupEffect)},
        {"totGroup", typeid(AverageGroupEffect)},
        {"simAllNear", typeid(AllSimilarityEffect)},
        {"simAllFar", typeid(AllSimilarityEffect)},
    };
    BehaviorSetup setup({{0, 1}, {1, 2}}, {{false, false}, {false, false}});
    for (const NameClass& row : rows)
    {
        // The parameter is 1 because the near similarity refuses a distance that truncates to 0.
        std::unique_ptr<BehaviorEffect> effect = setup.effect(row.name, 1);
        // Dereferencing makes typeid report the dynamic type, so the match is exact: a class
        // derived from the listed one would fail.
        EXPECT_TRUE(typeid(*effect) == row.type) << row.name;
    }
}

namespace
{

// Four actors: 3 1 2 0 at the start, 1 2 2 0 at the end, so actor 0 went
// down by 2 and actor 1 up by 1.
BehaviorSetup linearFixture()
{
    return BehaviorSetup({{3, 1, 2, 0}, {1, 2, 2, 0}}, Flags(2, std::vector<bool>(4, false)));
}

} // namespace

TEST(BehaviorShapeEffectsTest, LinearEndowmentCountsDecreasesAndCreationIncreases)
{
    BehaviorSetup setup = linearFixture();
    std::unique_ptr<BehaviorEffect> effect = setup.effect("linear");
    std::vector<double> x = setup.endValues(0);
    // The differences are 2, -1, 0, 0. Endowment turns the 2 into -2 and creation the -1 into +1,
    // and neither counts the other's actor.
    std::vector<int> delta = setup.differences(0);
    EXPECT_EQ(actorValues(effect->endowmentStatistic(delta.data(), x.data(), true), 4),
        (std::vector<double>{-2, 0, 0, 0}));
    EXPECT_EQ(actorValues(effect->creationStatistic(delta.data(), x.data(), true), 4),
        (std::vector<double>{0, 1, 0, 0}));
    EXPECT_EQ(effect->endowmentStatistic(delta.data(), x.data()), -2);
    EXPECT_EQ(effect->creationStatistic(delta.data(), x.data()), 1);
}

TEST(BehaviorShapeEffectsTest, ThresholdRoundsHalvesAwayFromZeroAndCountsCrossings)
{
    struct Case
    {
        double parameter;
        int value;
        int d;
        double expected;
    };
    // t = 3 for 2.5 and for 3.4, t = 2 for 2.4, t = -3 for -2.5.
    const Case cases[] = {
        {2.5, 2, 1, 1},
        {2.5, 3, -1, -1},
        {2.5, 3, 1, 0},
        {2.5, 1, 1, 0},
        {2.5, 4, -1, 0},
        {3.4, 2, 1, 1},
        {2.4, 1, 1, 1},
        {2.4, 2, 1, 0},
        {2.4, 2, -1, -1},
        {-2.5, -4, 1, 1},
        {-2.5, -3, 1, 0},
        {-2.5, -3, -1, -1},
    };
    BehaviorSetup setup({{0, 1}, {1, 2}}, {{false, false}, {false, false}});
    for (const Case& row : cases)
    {
        std::unique_ptr<BehaviorEffect> effect = setup.effect("threshold", row.parameter);
        // The state is set before preprocessEgo, and that before the contribution. With t = 3, a
        // step from 2 to 3 enters the region and gives 1, 3 to 2 leaves it and gives -1, and 4 to
        // 3 stays inside and gives 0.
        setup.current()[0] = row.value;
        effect->preprocessEgo(0);
        EXPECT_EQ(effect->calculateChangeContribution(0, row.d), row.expected)
            << row.parameter << " at " << row.value << ", step " << row.d;
    }
}

// A parameter of 1e300 fits no integer type, so it cannot simply be converted. The high threshold
// lies above both actors and scores 0, the low one below both and scores 2.
TEST(BehaviorShapeEffectsTest, ThresholdBeyondTheIntegersIsNeverCrossed)
{
    BehaviorSetup setup({{0, 1}, {1, 2}}, {{false, false}, {false, false}});
    std::unique_ptr<BehaviorEffect> high = setup.effect("threshold", 1e300);
    std::unique_ptr<BehaviorEffect> low = setup.effect("threshold", -1e300);
    for (int d : {-1, 1})
    {
        EXPECT_EQ(high->calculateChangeContribution(0, d), 0);
        EXPECT_EQ(low->calculateChangeContribution(0, d), 0);
    }
    std::vector<double> x = setup.endValues(0);
    EXPECT_EQ(high->evaluationStatistic(x.data()), 0);
    EXPECT_EQ(low->evaluationStatistic(x.data()), 2);
    EXPECT_THROW(setup.effect("threshold", std::nan("")), std::invalid_argument);
}

TEST(BehaviorShapeEffectsTest, ConstantCostsEveryStepAndScoresTheTotalAbsoluteChange)
{
    // Actor 3 is missing at the end and skipped; the others moved by 2, 1, 0.
    BehaviorSetup setup({{3, 1, 2, 0}, {1, 2, 2, 4}},
        {{false, false, false, false}, {false, false, false, true}});
    std::unique_ptr<BehaviorEffect> effect = setup.effect("constant");
    for (int d : {-1, 1})
        EXPECT_EQ(effect->calculateChangeContribution(2, d), -1);
    std::vector<double> x = setup.endValues(0);
    EXPECT_NEAR(effect->evaluationStatistic(x.data()), -3, 1e-12);
}

TEST(BehaviorShapeEffectsTest, GroupCentreMovesOnlyAboveOneHalf)
{
    // Mean 1.5 (1 at the start, 2 at the end); centred end values -1.5,
    // 0.5, 2.5, their average 0.5.
    BehaviorSetup setup({{0, 1, 2}, {0, 2, 4}}, Flags(2, std::vector<bool>(3, false)));
    std::vector<double> x = setup.endValues(0);
    struct Case
    {
        double parameter;
        double shift;
    };
    // With 0.6 the factor is 0.5 + 0.9 = 1.4, so actor 0 scores -1.5 * 1.4 = -2.1. With 3 the
    // shift is -1.5 and the factor -1, which turns the signs round.
    for (const Case& row : {Case{0.5, 0}, Case{0.6, 1.5 - 0.6}, Case{3, 1.5 - 3}})
    {
        std::unique_ptr<BehaviorEffect> effect = setup.effect("avGroup", row.parameter);
        std::vector<double> actual = actorValues(effect->evaluationStatistic(x.data(), true), 3);
        for (int i = 0; i < 3; i++)
            EXPECT_NEAR(actual[i], x[i] * (0.5 + row.shift), 1e-12) << row.parameter;
    }
}

TEST(BehaviorShapeEffectsTest, AllSimilarityAtTheDistanceAndWithoutOne)
{
    // Values 0, 2, 5: the far statistic at distance 0 is minus the sum of
    // all absolute differences to the others.
    BehaviorSetup setup({{0, 2, 5}, {0, 2, 5}}, Flags(2, std::vector<bool>(3, false)));
    // Only differences between entries matter, so centring has no effect: actor 0 gets -(2 + 5),
    // actor 1 -(2 + 3) and actor 2 -(5 + 3).
    std::vector<double> x = setup.endValues(0);
    std::unique_ptr<BehaviorEffect> far = setup.effect("simAllFar", 0);
    EXPECT_EQ(actorValues(far->evaluationStatistic(x.data(), true), 3),
        (std::vector<double>{-7, -5, -8}));

    // Near at distance 2: actor 1 is exactly at distance 2 from actor 0 and
    // adds nothing; a step of actor 0 towards it gains 1.
    std::unique_ptr<BehaviorEffect> near = setup.effect("simAllNear", 2);
    EXPECT_EQ(actorValues(near->evaluationStatistic(x.data(), true), 3)[0], 0);
    setup.current() = {0, 2, 5};
    near->preprocessEgo(0);
    // Actor 0 goes from 0 to 1, so its distance to actor 1 falls from 2 to 1 and the term rises
    // from 0 to 1. Actor 2, now 4 away, still adds nothing.
    EXPECT_EQ(near->calculateChangeContribution(0, 1), 1);
}

TEST(BehaviorShapeEffectsTest, AllSimilarityRejectsParametersWithoutMeaning)
{
    BehaviorSetup setup({{0, 1}, {1, 2}}, {{false, false}, {false, false}});
    for (const char* name : {"simAllNear", "simAllFar"})
    {
        EXPECT_EQ(messageOf([&]() { setup.effect(name, -1); }),
            "Effect parameter for AllSimilarityEffect should be nonnegative.");
        // A test for negative numbers alone would let NaN through, because comparisons such as NaN
        // < 0 are false.
        EXPECT_THROW(setup.effect(name, std::nan("")), std::logic_error);
    }
    // A near distance of 0 (also after truncation) would score nothing.
    EXPECT_THROW(setup.effect("simAllNear", 0), std::logic_error);
    EXPECT_THROW(setup.effect("simAllNear", 0.7), std::logic_error);
    // Distance 0 is valid for the far form, where it sums the full distances to the other actors.
    EXPECT_NO_THROW(setup.effect("simAllFar", 0));
}
