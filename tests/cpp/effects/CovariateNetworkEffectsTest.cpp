/*
 * Checks the network effects that read an actor attribute against values worked out independently
 * on a dense tie matrix. One table gives, for each effect name, the value a tie should have under
 * a given view of the attribute; the random tests sum these values over an ego's ties for
 * statistics and take them singly for contributions. The same names, joined by the _gmm forms,
 * drive the comparison of contributions with statistic changes and the test of refused bindings.
 * Small hand-filled setups pin down attribute lookup, centring, tolerances and neutral values. An
 * effect has to be bound before use, and its ego prepared before contributions are read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/CovariateDependentNetworkEffect.h"
#include "effects/CovariateEffectTestSupport.h"
#include "effects/NetworkEffect.h"
#include "effects/StructuralEffectTestSupport.h"
#include "model/tables/TableTestSupport.h"

using namespace korva;
using covariatetest::CovariateSetup;
using covariatetest::KINDS;
using covariatetest::randomAttributes;
using covariatetest::RandomAttributes;
using covariatetest::Seen;
using structuraltest::actorValues;
using structuraltest::expectContributionsEqualStatisticChanges;
using tabletest::Matrix;

namespace
{

// Must be at least 2, because randomAttributes writes the observed extremes of the behaviour and
// continuous variables to actors 0 and 1.
const int N = 9;

// Equality of covariate values up to a strict tolerance: 0 and 5e-7 count as equal, 0 and 1e-6 as
// different. PAIR_CASES probes both sides of this limit.
bool same(double a, double b)
{
    return std::fabs(a - b) < 1e-6;
}

// The value of the tie i -> j in the statistic of a dyadic covariate effect
// on the network X; with the missing flags ignored, the contribution of
// the tie (which does not depend on whether it exists).
using TieValue = std::function<double(const Matrix& X, int i, int j, const Seen& a,
    double p, bool ignoreMissing)>;

// One effect with its reference formula. The formula serves two purposes: with ignoreMissing false
// it gives a term of the statistic, with true the contribution of the tie.
struct DyadRow
{
    const char* name;
    // Goes both to the effect's constructor data and to the formula as p, so the two sides use the
    // same threshold. Formulas without a threshold ignore it.
    double parameter;
    TieValue value;
};

// Missing tests of ego only, alter only, or both.
bool lacks(const Seen& a, bool ignore, std::initializer_list<int> actors)
{
    // Contributions take this way out: they use the stored value even where it is flagged missing.
    if (ignore)
        return false;
    // Only the listed actors matter, so an ego effect keeps its value when just the alter is
    // missing, and the reverse.
    for (int k : actors)
        if (a.missing[k])
            return true;
    return false;
}

// Scores whether ego is above alter: 1 if so, 0 if below, 0.5 for a tie. The comparison is exact
// and does not use the tolerance of same().
double higher(const Seen& a, int i, int j, bool ignore)
{
    // A missing value is treated like a draw, so the neutral value here is 0.5 and not the 0 used
    // by the other formulas.
    if (lacks(a, ignore, {i, j}))
        return 0.5;
    return a.x[i] > a.x[j] ? 1 : (a.x[i] < a.x[j] ? 0 : 0.5);
}

// The reference table. Formulas take the network, ego i, alter j, the attribute, the parameter and
// the ignore flag; only the reciprocal ones look at the network.
const std::vector<DyadRow>& dyadRows()
{
    using M = const Matrix&;
    using S = const Seen&;
    // Static, so the rows are built once and pointers into them, such as pRow in the gmm test,
    // stay valid after the call.
    static const std::vector<DyadRow> rows = {
        {"egoX", 0, [](M, int i, int, S a, double, bool g) {
             return lacks(a, g, {i}) ? 0 : a.x[i];
         }},
        {"egoLThresholdX", 2, [](M, int i, int, S a, double p, bool g) {
             // The threshold is inclusive here and in the right-hand form, so a value of exactly 2
             // with p = 2 scores 1 in both.
             return lacks(a, g, {i}) ? 0 : (a.x[i] <= p ? 1.0 : 0.0);
         }},
        {"egoRThresholdX", 2, [](M, int i, int, S a, double p, bool g) {
             return lacks(a, g, {i}) ? 0 : (a.x[i] >= p ? 1.0 : 0.0);
         }},
        {"egoSqX", 0, [](M, int i, int, S a, double, bool g) {
             return lacks(a, g, {i}) ? 0 : a.x[i] * a.x[i];
         }},
        {"altX", 0, [](M, int, int j, S a, double, bool g) {
             return lacks(a, g, {j}) ? 0 : a.x[j];
         }},
        {"altSqX", 0, [](M, int, int j, S a, double, bool g) {
             return lacks(a, g, {j}) ? 0 : a.x[j] * a.x[j];
         }},
        {"altLThresholdX", 2, [](M, int, int j, S a, double p, bool g) {
             return lacks(a, g, {j}) ? 0 : (a.x[j] <= p ? 1.0 : 0.0);
         }},
        {"altRThresholdX", 2, [](M, int, int j, S a, double p, bool g) {
             return lacks(a, g, {j}) ? 0 : (a.x[j] >= p ? 1.0 : 0.0);
         }},
        {"egoXaltX", 0, [](M, int i, int j, S a, double, bool g) {
             return lacks(a, g, {i, j}) ? 0 : a.x[i] * a.x[j];
         }},
        {"egoXaltXRecip", 0, [](M X, int i, int j, S a, double, bool g) {
             // The condition groups as (missing or no tie back) ? 0 : product. The tie back from j
             // to i is required even when missing flags are ignored, so contributions depend on it
             // too.
             return lacks(a, g, {i, j}) || !X[j][i] ? 0 : a.x[i] * a.x[j];
         }},
        {"simX", 0, [](M, int i, int j, S a, double, bool g) {
             // Similarity is already centred on its mean, which makes 0 the neutral value. For
             // "cst", with range 4.25 and mean 0.3, the values -1 and 3.25 give 1 - 1 - 0.3 =
             // -0.3.
             return lacks(a, g, {i, j}) ? 0 : a.similarity(i, j);
         }},
        {"simRecipX", 0, [](M X, int i, int j, S a, double, bool g) {
             return lacks(a, g, {i, j}) || !X[j][i] ? 0 : a.similarity(i, j);
         }},
        {"egoPlusAltX", 0, [](M, int i, int j, S a, double, bool g) {
             return lacks(a, g, {i, j}) ? 0 : a.x[i] + a.x[j];
         }},
        {"egoPlusAltSqX", 0, [](M, int i, int j, S a, double, bool g) {
             return lacks(a, g, {i, j}) ? 0 : a.x[i] * a.x[i] + a.x[j] * a.x[j];
         }},
        {"diffX", 0, [](M, int i, int j, S a, double, bool g) {
             // The direction is alter minus ego, so ego 2 and alter 5 give 3, not -3.
             return lacks(a, g, {i, j}) ? 0 : a.x[j] - a.x[i];
         }},
        {"absDiffX", 0, [](M, int i, int j, S a, double, bool g) {
             return lacks(a, g, {i, j}) ? 0 : std::fabs(a.x[j] - a.x[i]);
         }},
        {"diffSqX", 0, [](M, int i, int j, S a, double, bool g) {
             return lacks(a, g, {i, j}) ? 0 : std::pow(a.x[j] - a.x[i], 2);
         }},
        {"egoDiffX", 0, [](M, int i, int j, S a, double, bool g) {
             // The difference is weighted by ego's own value: ego 2 and alter 5 give (5 - 2) * 2 =
             // 6.
             return lacks(a, g, {i, j}) ? 0 : (a.x[j] - a.x[i]) * a.x[i];
         }},
        {"sameX", 0, [](M, int i, int j, S a, double, bool g) {
             return lacks(a, g, {i, j}) ? 0 : (same(a.x[i], a.x[j]) ? 1.0 : 0.0);
         }},
        {"sameXRecip", 0, [](M X, int i, int j, S a, double, bool g) {
             return lacks(a, g, {i, j}) || !X[j][i] ? 0 : (same(a.x[i], a.x[j]) ? 1.0 : 0.0);
         }},
        {"unequalX", 0, [](M, int i, int j, S a, double, bool g) {
             // A missing value yields 0 here and in sameX alike, so the two add up to 1 only when
             // both values count.
             return lacks(a, g, {i, j}) ? 0 : (same(a.x[i], a.x[j]) ? 0.0 : 1.0);
         }},
        {"higher", 0, [](M, int i, int j, S a, double, bool g) { return higher(a, i, j, g); }},
        {"altHigherEgoX", 0, [](M, int i, int j, S a, double, bool g) {
             // Maps the 1, 0.5, 0 of higher() to -1, 0, 1. A missing value therefore ends up at 0
             // through the 0.5, without a test of its own.
             return 1 - 2 * higher(a, i, j, g);
         }},
    };
    return rows;
}

// The tie matrix reduced to 0 and 1, so that a tie counts once whatever its stored value.
Matrix ties(const Network& network)
{
    Matrix X = tabletest::denseMatrix(network);
    for (std::vector<int>& row : X)
        for (int& v : row)
            v = v != 0;
    return X;
}

} // namespace

// Per-ego statistics are the sums of the tie values over the ego's ties,
// missing values given their neutral values; contributions use the values
// regardless of missingness, for every kind of attribute.
TEST(CovariateNetworkEffectsTest, DyadStatisticsAndContributionsEqualDenseValues)
{
    for (unsigned seed : {3u, 17u})
    {
        RandomAttributes random = randomAttributes(N, seed, true);
        CovariateSetup& setup = *random.pSetup;
        Matrix X = ties(setup.current());
        for (const DyadRow& row : dyadRows())
        {
            for (const char* kind : KINDS)
            {
                SCOPED_TRACE(std::string(row.name) + " of " + kind + ", seed " +
                    std::to_string(seed));
                // The view at period 0 through the first state, which is what setup.effect binds
                // by default.
                const Seen& a = random.seen.at(kind);
                std::unique_ptr<NetworkEffect> effect =
                    setup.effect(row.name, kind, row.parameter);
                // Per-ego statistics, taken before any ego is prepared.
                std::vector<double> actual = actorValues(effect->evaluationStatistic(true), N);
                double total = 0;
                for (int i = 0; i < N; i++)
                {
                    double expected = 0;
                    for (int j = 0; j < N; j++)
                        if (X[i][j])
                            expected += row.value(X, i, j, a, row.parameter, false);
                    EXPECT_NEAR(actual[i], expected, 1e-12) << "ego " << i;
                    total += expected;
                    // Moves the cache and the effect to ego i; without it the contributions below
                    // would belong to another ego.
                    setup.prepare(*effect, i);
                    for (int j = 0; j < N; j++)
                    {
                        // Self-ties are left out, as an actor is not its own alter.
                        if (j == i)
                            continue;
                        // Alters are checked whether or not the tie exists, with the missing flags
                        // ignored, so a flagged value still counts at its stored size.
                        EXPECT_NEAR(effect->calculateContribution(j),
                            row.value(X, i, j, a, row.parameter, true), 1e-12)
                            << "ego " << i << ", alter " << j;
                    }
                }
                // Without the flag the statistic is a single number, which has to equal the sum
                // over all egos.
                EXPECT_NEAR(effect->evaluationStatistic(), total, 1e-12);
            }
        }
    }
}

namespace
{

// Every short name of the covariate network effects with the internal
// parameters worth checking.
struct NamedCase
{
    const char* name;
    double parameter;
};

// The _gmm forms have no row in the reference table, as their formulas are those of the plain
// effects read from other data, so they are appended by name.
std::vector<NamedCase> allCases()
{
    std::vector<NamedCase> cases;
    for (const DyadRow& row : dyadRows())
        cases.push_back({row.name, row.parameter});
    for (NamedCase extra : std::vector<NamedCase>{{"egoX_gmm", 0}, {"simX_gmm", 0},
             {"simRecipX_gmm", 0}})
        cases.push_back(extra);
    return cases;
}

} // namespace

// Wherever contributions and statistics see the same values (no missing
// values), a contribution is what creating the tie adds to the ego's
// statistic, for absent and present ties alike; the bulk contributions are
// the alter-by-alter ones.
TEST(CovariateNetworkEffectsTest, ContributionsEqualStatisticChanges)
{
    for (unsigned seed : {5u, 29u})
    {
        // Missing values are switched off because a statistic would replace them by neutral values
        // while a contribution would not, and the two could then differ.
        RandomAttributes random = randomAttributes(N, seed, false, 0.4);
        CovariateSetup& setup = *random.pSetup;
        for (const NamedCase& c : allCases())
        {
            for (const char* kind : KINDS)
            {
                SCOPED_TRACE(std::string(c.name) + " of " + kind + ", seed " +
                    std::to_string(seed));
                std::unique_ptr<NetworkEffect> effect = setup.effect(c.name, kind, c.parameter);
                expectContributionsEqualStatisticChanges(*effect, setup.current(),
                    setup.cache());
            }
        }
    }
}

// The gmm forms look one observation ahead: a changing covariate and the
// missing flags one period later, behaviour values from the second state
// of the two-state binding; the one-state binding reads the first state.
TEST(CovariateNetworkEffectsTest, GmmFormsReadTheNextObservation)
{
    // Missing values are on, so that the flags of observation 0 and of observation 1 differ and
    // reading the wrong one can show up. For "cnt" they are the sole difference, as both states
    // share its values.
    RandomAttributes random = randomAttributes(N, 41, true);
    CovariateSetup& setup = *random.pSetup;
    Matrix X = ties(setup.current());
    const std::vector<std::pair<const char*, const char*>> pairs = {
        {"egoX_gmm", "egoX"}, {"simX_gmm", "simX"}, {"simRecipX_gmm", "simRecipX"}};
    for (const auto& pair : pairs)
    {
        // Each plain name in the pairs needs a row in the table, since pRow is dereferenced below
        // without a check.
        const DyadRow* pRow = nullptr;
        for (const DyadRow& row : dyadRows())
            if (pair.second == std::string(row.name))
                pRow = &row;
        for (const char* kind : KINDS)
        {
            SCOPED_TRACE(std::string(pair.first) + " of " + kind);
            std::unique_ptr<NetworkEffect> effect = setup.create(pair.first, kind);
            effect->initialize(&setup.data(), &setup.state(), &setup.state2(), 0,
                &setup.cache());
            // The plain effect gets the same two-state binding, to show that it still reads the
            // first state and the current observation.
            std::unique_ptr<NetworkEffect> plain = setup.create(pair.second, kind);
            plain->initialize(&setup.data(), &setup.state(), &setup.state2(), 0,
                &setup.cache());
            std::vector<double> actual = actorValues(effect->evaluationStatistic(true), N);
            std::vector<double> actualPlain = actorValues(plain->evaluationStatistic(true), N);
            for (int i = 0; i < N; i++)
            {
                double expected = 0;
                double expectedPlain = 0;
                for (int j = 0; j < N; j++)
                {
                    if (!X[i][j])
                        continue;
                    expected += pRow->value(X, i, j, random.seenNext.at(kind), 0, false);
                    expectedPlain += pRow->value(X, i, j, random.seen.at(kind), 0, false);
                }
                EXPECT_NEAR(actual[i], expected, 1e-12) << "ego " << i;
                EXPECT_NEAR(actualPlain[i], expectedPlain, 1e-12) << "ego " << i;
            }
        }
    }
}

namespace
{

// The cast is to a reference, so an effect of another type raises std::bad_cast instead of giving
// a null pointer.
CovariateDependentNetworkEffect& attributeOf(NetworkEffect& effect)
{
    return dynamic_cast<CovariateDependentNetworkEffect&>(effect);
}

// Four actors; observed behaviour 1, 2, 3, 4 / 2, 2, 4, 4 / 1, 3, 3, 1 with
// actor 3 missing at observation 1: overall mean (2.5 + 8 / 3 + 2) / 3,
// range 3.
void addBehavior(CovariateSetup& setup, const std::string& name, bool withValues)
{
    setup.behavior(name, {{1, 2, 3, 4}, {2, 2, 4, 4}, {1, 3, 3, 1}},
        {{false, false, false, false}, {false, false, false, true},
            {false, false, false, false}},
        0.25, {4, 1, 2, 3}, {1, 1, 1, 1});
    // Clears the first state only. The second keeps its values of 1, yet a two-state binding is
    // still expected to be refused.
    if (!withValues)
        setup.state().behaviorValues(name, nullptr);
}

} // namespace

// A name bound to several kinds reads as the first of them: constant,
// changing, behaviour, continuous.
TEST(CovariateNetworkEffectsTest, BindingOrderDecidesWhatIsRead)
{
    // Behaviour is added before the covariate of the same name in both pairs, so creation order
    // cannot be what makes the covariate win.
    CovariateSetup setup(4);
    addBehavior(setup, "both", true);
    setup.constant("both", {5, 6, 7, 9}, {false, true, false, false}, 4, 0.1);
    addBehavior(setup, "beh", true);
    setup.changing("beh", {{0, 1, 2, 3}, {3, 2, 1, 0}}, std::vector<std::vector<bool>>(2,
        std::vector<bool>(4, true)), 3, 0);

    std::unique_ptr<NetworkEffect> both = setup.effect("egoX", "both");
    CovariateDependentNetworkEffect& a = attributeOf(*both);
    EXPECT_EQ(a.value(3), 9);
    EXPECT_TRUE(a.missing(1));
    EXPECT_FALSE(a.missing(3));
    // Actors 0 and 3 hold 5 and 9: 1 - 4 / 4 - 0.1 = -0.1, using the range and mean set on the
    // constant covariate.
    EXPECT_DOUBLE_EQ(a.actor_similarity(0, 3), 1 - 4.0 / 4 - 0.1);
    EXPECT_EQ(a.covarN(), 4);
    EXPECT_EQ(a.covariateMinimum(), 5);
    EXPECT_EQ(a.covariateMaximum(), 9);
    EXPECT_NE(a.pConstantCovariate(), nullptr);

    // A changing covariate wins over a behaviour variable of its name.
    std::unique_ptr<NetworkEffect> changing = setup.effect("egoX", "beh", 0, 1);
    // Period 1 of the changing covariate stores 3 for actor 0. The behaviour variable would give a
    // centred 4 instead, and its flag for this actor is not set.
    EXPECT_EQ(attributeOf(*changing).value(0), 3);
    EXPECT_TRUE(attributeOf(*changing).missing(0));
}

TEST(CovariateNetworkEffectsTest, BehaviourValuesAreCentredOnTheirOverallMean)
{
    CovariateSetup setup(4);
    addBehavior(setup, "smoke", true);
    // Bound at period 1, where actor 3 is flagged missing; at period 0 no flag is set.
    std::unique_ptr<NetworkEffect> effect = setup.effect("egoX", "smoke", 0, 1);
    CovariateDependentNetworkEffect& a = attributeOf(*effect);
    const double mean = (2.5 + 8.0 / 3 + 2) / 3;
    // The mean is about 2.389, so the current value 4 reads as about 1.611.
    EXPECT_DOUBLE_EQ(a.value(0), 4 - mean);
    EXPECT_DOUBLE_EQ(a.value(1), 1 - mean);
    EXPECT_TRUE(a.missing(3));
    EXPECT_FALSE(a.missing(2));
    // Similarity of the raw values on the range 4 - 1.
    EXPECT_DOUBLE_EQ(a.actor_similarity(0, 1), 1 - 3.0 / 3 - 0.25);
    EXPECT_DOUBLE_EQ(a.actor_similarity(2, 2), 1 - 0.25);
    EXPECT_EQ(a.covarN(), 4);
    // The extremes stay on the raw scale, unlike value(), which is centred.
    EXPECT_EQ(a.covariateMinimum(), 1);
    EXPECT_EQ(a.covariateMaximum(), 4);
    EXPECT_NE(a.pBehaviorData(), nullptr);
    EXPECT_EQ(a.pConstantCovariate(), nullptr);
    // The values are a bare array: an actor beyond it is refused.
    EXPECT_THROW(a.value(4), std::out_of_range);
    EXPECT_THROW(a.actor_similarity(0, -1), std::out_of_range);
}

// Observed data without current values (or nothing of the name) is no
// attribute; every covariate effect refuses it at either binding.
TEST(CovariateNetworkEffectsTest, InitializeRefusesAMissingAttribute)
{
    CovariateSetup setup(4);
    addBehavior(setup, "smoke", false);
    setup.continuous("height", {{0, 1, 2, 3}, {1, 1, 2, 2}, {0, 0, 1, 3}},
        std::vector<std::vector<bool>>(3, std::vector<bool>(4, false)), 0, {1, 2, 3, 4});
    // The observed data stay registered; only the current values are taken away, and from both
    // states.
    setup.state().continuousValues("height", nullptr);
    setup.state2().continuousValues("height", nullptr);
    for (const NamedCase& c : allCases())
    {
        for (const char* name : {"smoke", "height", "nothing"})
        {
            SCOPED_TRACE(std::string(c.name) + " of " + name);
            std::unique_ptr<NetworkEffect> effect = setup.create(c.name, name, c.parameter);
            std::string expected =
                "Covariate or dependent behavior variable '" + std::string(name) + "' expected.";
            try
            {
                effect->initialize(&setup.data(), &setup.state(), 0, &setup.cache());
                // Records a failure without leaving the test, so the two-state binding below is
                // tried as well, on the same effect object.
                ADD_FAILURE() << "no error";
            }
            catch (const std::logic_error& e)
            {
                // Comparing with a std::string checks the text of the message, not the address of
                // what().
                EXPECT_EQ(e.what(), expected);
            }
            try
            {
                effect->initialize(&setup.data(), &setup.state(), &setup.state2(), 0,
                    &setup.cache());
                ADD_FAILURE() << "no error";
            }
            catch (const std::logic_error& e)
            {
                EXPECT_EQ(e.what(), expected);
            }
        }
    }
}

namespace
{

// Ego 0 and alter 1 with the given values of a constant covariate.
struct PairCase
{
    const char* name;
    double parameter;
    double xe;
    double xa;
    bool missingEgo;
    bool missingAlter;
    bool tieBack;
    // Uses the stored values even if flagged missing.
    double contribution;
    // Replaces missing values by the neutral one, so it differs from the contribution in rows with
    // a flag set.
    double tieStatistic;
};

// Range 10 and mean 0 apply throughout, so simRecipX on 2 and 3 gives 1 - 1 / 10 = 0.9. For
// altHigherEgoX on 3 and 1 with ego missing, the contribution is 1 - 2 * 1 = -1 and the statistic
// 1 - 2 * 0.5 = 0.
const PairCase PAIR_CASES[] = {
    {"egoLThresholdX", 2, 2, 0, false, false, false, 1, 1},
    {"egoLThresholdX", 2, 2.000001, 0, false, false, false, 0, 0},
    {"egoRThresholdX", 2, 2, 0, false, false, false, 1, 1},
    {"egoRThresholdX", 2, 1.999999, 0, false, false, false, 0, 0},
    {"altLThresholdX", -1, 0, -1, false, false, false, 1, 1},
    {"altRThresholdX", -1, 0, -1.000001, false, false, false, 0, 0},
    {"egoX", 0, 1.5, 0, true, false, false, 1.5, 0},
    {"altSqX", 0, 0, -3, false, true, false, 9, 0},
    {"sameX", 0, 0, 5e-7, false, false, false, 1, 1},
    {"sameX", 0, 0, 1e-6, false, false, false, 0, 0},
    {"unequalX", 0, 0, 5e-7, false, false, false, 0, 0},
    {"unequalX", 0, 0, 1e-6, false, false, false, 1, 1},
    {"unequalX", 0, 0, 1e-6, true, false, false, 1, 0},
    {"sameXRecip", 0, 2, 2, false, false, false, 0, 0},
    {"sameXRecip", 0, 2, 2, false, false, true, 1, 1},
    {"simRecipX", 0, 2, 2, false, false, false, 0, 0},
    {"simRecipX", 0, 2, 3, false, false, true, 0.9, 0.9},
    {"egoXaltXRecip", 0, 2, 3, false, false, true, 6, 6},
    {"higher", 0, 1, 1, false, false, false, 0.5, 0.5},
    {"higher", 0, 3, 1, false, true, false, 1, 0.5},
    {"altHigherEgoX", 0, 3, 1, true, false, false, -1, 0},
    {"altHigherEgoX", 0, 1, 3, false, false, false, 1, 1},
    {"egoPlusAltSqX", 0, 1, 2, false, false, false, 5, 5},
    {"egoDiffX", 0, 2, 5, false, false, false, 6, 6},
};

} // namespace

// The tolerances, thresholds and neutral values of single pairs.
TEST(CovariateNetworkEffectsTest, PairValuesAtTheirBoundaries)
{
    for (const PairCase& c : PAIR_CASES)
    {
        SCOPED_TRACE(std::string(c.name) + " of " + std::to_string(c.xe) + " and " +
            std::to_string(c.xa));
        // A fresh setup per case, as each creates its own covariate "x" and its own ties. Actor 2
        // is a bystander with value 0.
        CovariateSetup setup(3);
        setup.constant("x", {c.xe, c.xa, 0}, {c.missingEgo, c.missingAlter, false}, 10, 0);
        setup.current().setTieValue(0, 1, 1);
        if (c.tieBack)
            setup.current().setTieValue(1, 0, 1);
        std::unique_ptr<NetworkEffect> effect = setup.effect(c.name, "x", c.parameter);
        // Opens the statistic calculation that tieStatistic needs; the cleanup below closes it.
        // The checks between are non-fatal, so a failed one does not skip the cleanup.
        effect->initializeStatisticCalculation();
        setup.prepare(*effect, 0);
        EXPECT_DOUBLE_EQ(effect->calculateContribution(1), c.contribution);
        EXPECT_DOUBLE_EQ(effect->tieStatistic(1), c.tieStatistic);
        effect->cleanupStatisticCalculation();
    }
}
