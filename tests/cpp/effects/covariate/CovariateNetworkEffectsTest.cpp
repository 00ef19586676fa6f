/*
 * Checks covariate network effects by comparing their statistics and contributions with plain
 * definitions computed from a dense tie matrix, and with small cases worked out by hand. The
 * random tests build a setup with several kinds of attribute, bind an effect to one of them, read
 * its per-ego statistics and compare them with the value functions in the row tables.
 * Contributions can be read only after the effect has been prepared for an ego, and again after
 * the network changes. Statistics replace missing values by neutral ones while contributions use
 * the stored values, so the two need separate expectations. The remaining tests cover how an
 * attribute name is resolved and the messages with which unusable input is refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ActorSet.h"
#include "data/ConstantCovariate.h"
#include "data/Data.h"
#include "effects/CovariateDependentNetworkEffect.h"
#include "effects/CovariateEffectTestSupport.h"
#include "effects/NetworkEffect.h"
#include "effects/StructuralEffectTestSupport.h"
#include "model/EffectInfo.h"
#include "model/State.h"
#include "model/tables/Cache.h"
#include "model/tables/TableTestSupport.h"
#include "network/Network.h"
#include "network/OneModeNetwork.h"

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

// Number of actors in the random networks. Several lambdas in egoRows() loop to N directly instead
// of asking the matrix for its size, so they suit only networks of this size; the hand-built tests
// use their own sizes and do not call them.
const int N = 9;

// The bound is strict: values 5e-7 apart are the same, values exactly 1e-6 apart are not.
// PAIR_CASES tests both sides of it.
bool same(double a, double b)
{
    return std::fabs(a - b) < 1e-6;
}

// Looks at the values alone and ignores the missing flags, so callers that need both values
// present must test that themselves.
bool sameValue(const Seen& a, int i, int j)
{
    return same(a.x[i], a.x[j]);
}

// The value of the tie i -> j in the statistic of a dyadic covariate effect
// on the network X; with the missing flags ignored, the contribution of
// the tie (which does not depend on whether it exists).
using TieValue = std::function<double(const Matrix& X, int i, int j, const Seen& a,
    double p, bool ignoreMissing)>;

// One dyadic effect with the internal parameter it is created with and the dense definition of its
// tie value. The parameter is handed both to the effect and to the function, so the two cannot
// drift apart.
struct DyadRow
{
    const char* name;
    double parameter;
    // Returns what the tie i -> j is worth whether or not it exists; the caller decides which ties
    // to add up.
    TieValue value;
};

// Missing tests of ego only, alter only, or both.
bool lacks(const Seen& a, bool ignore, std::initializer_list<int> actors)
{
    // Contributions are compared with ignoreMissing set, and then no actor counts as missing
    // whatever its flag says.
    if (ignore)
        return false;
    for (int k : actors)
        if (a.missing[k])
            return true;
    return false;
}

// Gives 1 if ego is higher, 0 if lower and 0.5 for equal values. The neutral value of a missing
// actor is also 0.5 and not 0, because that is the middle of the scale. Equality is exact here,
// without the 1e-6 tolerance of same().
double higher(const Seen& a, int i, int j, bool ignore)
{
    if (lacks(a, ignore, {i, j}))
        return 0.5;
    return a.x[i] > a.x[j] ? 1 : (a.x[i] < a.x[j] ? 0 : 0.5);
}

// Table of the dyadic effects, built once and shared by several tests. A row added here is also
// run through the contribution test and the refusal test by way of allCases().
const std::vector<DyadRow>& dyadRows()
{
    using M = const Matrix&;
    using S = const Seen&;
    static const std::vector<DyadRow> rows = {
        {"egoX", 0, [](M, int i, int, S a, double, bool g) {
             // Zero is the neutral value of nearly all rows: a tie with a missing actor it depends
             // on adds nothing to the statistic. Only the actors the effect reads are tested, here
             // the ego alone.
             return lacks(a, g, {i}) ? 0 : a.x[i];
         }},
        {"egoLThresholdX", 2, [](M, int i, int, S a, double p, bool g) {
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
             // The reciprocal forms need the tie back from j to i. Whether i -> j itself exists is
             // not asked, since the value must also serve as the contribution of an absent tie.
             return lacks(a, g, {i, j}) || !X[j][i] ? 0 : a.x[i] * a.x[j];
         }},
        {"simX", 0, [](M, int i, int j, S a, double, bool g) {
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
             return lacks(a, g, {i, j}) ? 0 : a.x[j] - a.x[i];
         }},
        {"absDiffX", 0, [](M, int i, int j, S a, double, bool g) {
             return lacks(a, g, {i, j}) ? 0 : std::fabs(a.x[j] - a.x[i]);
         }},
        {"diffSqX", 0, [](M, int i, int j, S a, double, bool g) {
             // Squaring drops the sign, so this row is symmetric in ego and alter, unlike diffX
             // and egoDiffX.
             return lacks(a, g, {i, j}) ? 0 : std::pow(a.x[j] - a.x[i], 2);
         }},
        {"egoDiffX", 0, [](M, int i, int j, S a, double, bool g) {
             return lacks(a, g, {i, j}) ? 0 : (a.x[j] - a.x[i]) * a.x[i];
         }},
        {"sameX", 0, [](M, int i, int j, S a, double, bool g) {
             return lacks(a, g, {i, j}) ? 0 : (same(a.x[i], a.x[j]) ? 1.0 : 0.0);
         }},
        {"sameXRecip", 0, [](M X, int i, int j, S a, double, bool g) {
             return lacks(a, g, {i, j}) || !X[j][i] ? 0 : (same(a.x[i], a.x[j]) ? 1.0 : 0.0);
         }},
        {"unequalX", 0, [](M, int i, int j, S a, double, bool g) {
             return lacks(a, g, {i, j}) ? 0 : (same(a.x[i], a.x[j]) ? 0.0 : 1.0);
         }},
        {"higher", 0, [](M, int i, int j, S a, double, bool g) { return higher(a, i, j, g); }},
        {"altHigherEgoX", 0, [](M, int i, int j, S a, double, bool g) {
             // Maps 1, 0.5 and 0 to -1, 0 and 1. With ego 3 and alter 1 the value is -1; with a
             // missing actor higher() gives 0.5, so the neutral value becomes 0.
             return 1 - 2 * higher(a, i, j, g);
         }},
    };
    return rows;
}

// Reduces each tie value to 0 or 1, so the expected values depend only on whether a tie exists and
// not on its stored value.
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
        // The setup is reached through the RandomAttributes object, which therefore has to stay in
        // scope as long as the reference and the effects built from it are used.
        CovariateSetup& setup = *random.pSetup;
        Matrix X = ties(setup.current());
        for (const DyadRow& row : dyadRows())
        {
            for (const char* kind : KINDS)
            {
                SCOPED_TRACE(std::string(row.name) + " of " + kind + ", seed " +
                    std::to_string(seed));
                // The values, missing flags and similarity that an effect on this kind of
                // attribute should read, held apart from the effect so that the expectation does
                // not depend on the code under test.
                const Seen& a = random.seen.at(kind);
                std::unique_ptr<NetworkEffect> effect =
                    setup.effect(row.name, kind, row.parameter);
                // Asking for the per-actor values checks each ego separately; errors in two egos
                // that cancel in the total would otherwise go unnoticed.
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
                    // Sets the effect to ego i before its contributions are read. Without this
                    // step calculateContribution() would still refer to the ego of the previous
                    // round.
                    setup.prepare(*effect, i);
                    for (int j = 0; j < N; j++)
                    {
                        // An actor has no tie to itself, so the diagonal has no contribution to
                        // compare.
                        if (j == i)
                            continue;
                        // Tests absent and present ties alike against the same value, with missing
                        // flags ignored. An ego of value 1.5 flagged as missing thus adds 0 to the
                        // egoX statistic but has a contribution of 1.5.
                        EXPECT_NEAR(effect->calculateContribution(j),
                            row.value(X, i, j, a, row.parameter, true), 1e-12)
                            << "ego " << i << ", alter " << j;
                    }
                }
                // The call without per-actor values must give the sum of the same per-ego
                // statistics.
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
    // The contribution is the change of the whole network's statistic.
    bool networkLevel = false;
    // Read a categorical covariate instead of every kind.
    bool categories = false;
};

// Joins the dyadic rows with the effects that have no dense tie value of their own. The list
// drives both the contribution test and the refusal test, so a new effect has to be added only
// once to be covered by both.
std::vector<NamedCase> allCases()
{
    std::vector<NamedCase> cases;
    for (const DyadRow& row : dyadRows())
        cases.push_back({row.name, row.parameter});
    // The two four-cycle effects are marked as network level: a new tie of the ego also completes
    // cycles that are counted in the statistics of the other senders, so the change in the ego's
    // own statistic is only part of the contribution.
    for (NamedCase extra : std::vector<NamedCase>{{"egoX_gmm", 0}, {"simX_gmm", 0},
             {"simRecipX_gmm", 0}, {"sameXOutAct", 1}, {"sameXOutAct", 2}, {"diffXOutAct", 1},
             {"sameXReciAct", 1}, {"diffXReciAct", 2}, {"crossXOutAct", 1},
             {"crossXOutAct", 2}, {"crossXOutAct", 3}, {"homXOutAct", 0}, {"altXOutAct", 0},
             {"degAbsDiffX", 0}, {"degPosDiffX", 0}, {"degNegDiffX", 0}, {"outXMore", 2},
             {"transTripX", 0}, {"simXTransTrip", 0}, {"sameXTransTrip", 0},
             {"diffXTransTrip", 0}, {"sameXTransRecTrip", 0}, {"diffXTransRecTrip", 0},
             {"homXTransTrip", 0}, {"homXTransRecTrip", 0}, {"jumpXTransTrip", 0},
             {"sameXCycle4", 1, true}, {"sameInXCycle4", 1, true}, {"IndTies", 0}})
        cases.push_back(extra);
    // All four forms of the categorical effect are run: 2 and 4 use roots, 3 and 4 divide by the
    // category's size. They need category codes, hence the last flag.
    for (double p : {1.0, 2.0, 3.0, 4.0})
        cases.push_back({"homXOutAct2", p, false, true});
    return cases;
}

// Copies the matching array of kind names into a vector, so that callers can loop over either
// selection in the same way.
std::vector<const char*> kindsOf(const NamedCase& c)
{
    if (c.categories)
        return std::vector<const char*>(std::begin(covariatetest::CATEGORY_KINDS),
            std::end(covariatetest::CATEGORY_KINDS));
    return std::vector<const char*>(std::begin(KINDS), std::end(KINDS));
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
        // Missing values are switched off on purpose: contributions use a flagged value where
        // statistics put a neutral one, so with missing actors the two would differ without either
        // being wrong.
        RandomAttributes random = randomAttributes(N, seed, false, 0.4);
        CovariateSetup& setup = *random.pSetup;
        for (const NamedCase& c : allCases())
        {
            for (const char* kind : kindsOf(c))
            {
                SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.parameter) + " of " +
                    kind + ", seed " + std::to_string(seed));
                std::unique_ptr<NetworkEffect> effect = setup.effect(c.name, kind, c.parameter);
                // The flag chooses what the contribution is compared with, the change in the ego's
                // own statistic or that in the whole network's.
                expectContributionsEqualStatisticChanges(*effect, setup.current(),
                    setup.cache(), c.networkLevel);
            }
        }
    }
}

// The gmm forms look one observation ahead: a changing covariate and the
// missing flags one period later, behaviour values from the second state
// of the two-state binding; the one-state binding reads the first state.
TEST(CovariateNetworkEffectsTest, GmmFormsReadTheNextObservation)
{
    RandomAttributes random = randomAttributes(N, 41, true);
    CovariateSetup& setup = *random.pSetup;
    Matrix X = ties(setup.current());
    // Each gmm form is paired with the plain form whose tie value it shares. The second name must
    // occur in dyadRows(), which supplies the definition used for both.
    const std::vector<std::pair<const char*, const char*>> pairs = {
        {"egoX_gmm", "egoX"}, {"simX_gmm", "simX"}, {"simRecipX_gmm", "simRecipX"}};
    for (const auto& pair : pairs)
    {
        const DyadRow* pRow = nullptr;
        for (const DyadRow& row : dyadRows())
            if (pair.second == std::string(row.name))
                pRow = &row;
        for (const char* kind : KINDS)
        {
            SCOPED_TRACE(std::string(pair.first) + " of " + kind);
            // Uses create() because the test has to call the initialize() overload with two states
            // itself.
            std::unique_ptr<NetworkEffect> effect = setup.create(pair.first, kind);
            effect->initialize(&setup.data(), &setup.state(), &setup.state2(), 0,
                &setup.cache());
            // The plain form is bound in exactly the same way and must still read the current
            // observation. This shows that the look ahead belongs to the gmm form and not to the
            // two-state binding.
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
                    // Both sums run over the same ties and the same formula; only the values
                    // differ, those of the next observation here and the current ones below.
                    // Missing flags count in both, as these are statistics.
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

// Gives access to the attribute accessors behind the general effect interface. The cast is to a
// reference, so an effect of another class throws std::bad_cast instead of yielding null.
CovariateDependentNetworkEffect& attributeOf(NetworkEffect& effect)
{
    return dynamic_cast<CovariateDependentNetworkEffect&>(effect);
}

// Four actors; observed behaviour 1, 2, 3, 4 / 2, 2, 4, 4 / 1, 3, 3, 1 with
// actor 3 missing at observation 1: overall mean (2.5 + 8 / 3 + 2) / 3,
// range 3.
void addBehavior(CovariateSetup& setup, const std::string& name, bool withValues)
{
    // The last two lists are the current values in the first and the second state, and 0.25 is the
    // similarity mean subtracted from each similarity. The current values 4, 1, 2, 3 differ from
    // every observed row, so a test can tell which of them was read.
    setup.behavior(name, {{1, 2, 3, 4}, {2, 2, 4, 4}, {1, 3, 3, 1}},
        {{false, false, false, false}, {false, false, false, true},
            {false, false, false, false}},
        0.25, {4, 1, 2, 3}, {1, 1, 1, 1});
    // Leaves the observed data in place but takes the current values out of the first state, which
    // is the situation InitializeRefusesAMissingAttribute needs.
    if (!withValues)
        setup.state().behaviorValues(name, nullptr);
}

} // namespace

// A name bound to several kinds reads as the first of them: constant,
// changing, behaviour, continuous.
TEST(CovariateNetworkEffectsTest, BindingOrderDecidesWhatIsRead)
{
    CovariateSetup setup(4);
    addBehavior(setup, "both", true);
    // The constant covariate is added after the behaviour variable of the same name and must still
    // win, so the order of registration does not decide.
    setup.constant("both", {5, 6, 7, 9}, {false, true, false, false}, 4, 0.1);
    addBehavior(setup, "beh", true);
    // All flags are set to missing, which no actor but 3 has in the behaviour data. The flag
    // therefore shows, as the value does, which source was read.
    setup.changing("beh", {{0, 1, 2, 3}, {3, 2, 1, 0}}, std::vector<std::vector<bool>>(2,
        std::vector<bool>(4, true)), 3, 0);

    std::unique_ptr<NetworkEffect> both = setup.effect("egoX", "both");
    CovariateDependentNetworkEffect& a = attributeOf(*both);
    EXPECT_EQ(a.value(3), 9);
    EXPECT_TRUE(a.missing(1));
    EXPECT_FALSE(a.missing(3));
    // The distance |5 - 9| is divided by the range 4 and the similarity mean 0.1 is subtracted: 1
    // - 1 - 0.1 = -0.1.
    EXPECT_DOUBLE_EQ(a.actor_similarity(0, 3), 1 - 4.0 / 4 - 0.1);
    EXPECT_EQ(a.covarN(), 4);
    EXPECT_EQ(a.covariateMinimum(), 5);
    EXPECT_EQ(a.covariateMaximum(), 9);
    // The accessor tells which kind was bound; it is null when the attribute is a behaviour
    // variable, as the next test checks.
    EXPECT_NE(a.pConstantCovariate(), nullptr);

    // A changing covariate wins over a behaviour variable of its name.
    std::unique_ptr<NetworkEffect> changing = setup.effect("egoX", "beh", 0, 1);
    // Period 1 selects the second row, 3, 2, 1, 0, so actor 0 has 3. The behaviour variable would
    // have given its centred value 4 - mean instead.
    EXPECT_EQ(attributeOf(*changing).value(0), 3);
    EXPECT_TRUE(attributeOf(*changing).missing(0));
}

TEST(CovariateNetworkEffectsTest, BehaviourValuesAreCentredOnTheirOverallMean)
{
    CovariateSetup setup(4);
    addBehavior(setup, "smoke", true);
    std::unique_ptr<NetworkEffect> effect = setup.effect("egoX", "smoke", 0, 1);
    CovariateDependentNetworkEffect& a = attributeOf(*effect);
    // The mean of the three observation means, not of all observed values pooled. The missing 4 at
    // observation 1 is left out, giving 8 / 3 there, and the result is about 2.389. Actor 0 with
    // current value 4 thus reads about 1.611.
    const double mean = (2.5 + 8.0 / 3 + 2) / 3;
    EXPECT_DOUBLE_EQ(a.value(0), 4 - mean);
    EXPECT_DOUBLE_EQ(a.value(1), 1 - mean);
    // The flags come from the observation that starts period 1, the only one at which actor 3 is
    // missing, while the values come from the current state.
    EXPECT_TRUE(a.missing(3));
    EXPECT_FALSE(a.missing(2));
    // Similarity of the raw values on the range 4 - 1.
    EXPECT_DOUBLE_EQ(a.actor_similarity(0, 1), 1 - 3.0 / 3 - 0.25);
    // An actor compared with itself has distance 0, so only the similarity mean is taken off:
    // 0.75.
    EXPECT_DOUBLE_EQ(a.actor_similarity(2, 2), 1 - 0.25);
    EXPECT_EQ(a.covarN(), 4);
    // Minimum and maximum are those of the raw values; centring does not shift them.
    EXPECT_EQ(a.covariateMinimum(), 1);
    EXPECT_EQ(a.covariateMaximum(), 4);
    EXPECT_NE(a.pBehaviorData(), nullptr);
    EXPECT_EQ(a.pConstantCovariate(), nullptr);
    // The values are a bare array: an actor beyond it is refused.
    EXPECT_THROW(a.value(4), std::out_of_range);
    // A negative index is refused as well as one that is too large, and the second actor of a pair
    // is checked like the first.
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
    // The continuous values are removed from both states, whereas addBehavior() clears the
    // behaviour values in the first state only. The two-state binding must refuse either case.
    setup.state().continuousValues("height", nullptr);
    setup.state2().continuousValues("height", nullptr);
    for (const NamedCase& c : allCases())
    {
        for (const char* name : {"smoke", "height", "nothing"})
        {
            SCOPED_TRACE(std::string(c.name) + " of " + name);
            // The effect is only created here. Binding it at this point, as setup.effect() does,
            // would throw before the try block is reached.
            std::unique_ptr<NetworkEffect> effect = setup.create(c.name, name, c.parameter);
            std::string expected =
                "Covariate or dependent behavior variable '" + std::string(name) + "' expected.";
            try
            {
                effect->initialize(&setup.data(), &setup.state(), 0, &setup.cache());
                // Records the failure and goes on, so that one effect that accepts the name does
                // not hide the results of those after it.
                ADD_FAILURE() << "no error";
            }
            catch (const std::logic_error& e)
            {
                EXPECT_EQ(e.what(), expected);
            }
            // The second binding is tried on the same object after the first was refused and must
            // fail with the same message.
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
    // The missing flags leave the contribution as it is and affect only tieStatistic.
    bool missingEgo;
    bool missingAlter;
    // Whether alter 1 also has a tie to ego 0; the forms ending in Recip and simRecipX are worth
    // nothing without it.
    bool tieBack;
    double contribution;
    double tieStatistic;
};

// Columns are name, parameter, ego value, alter value, the three flags, contribution and tie
// statistic. Values 2 and 3 with a tie back have similarity 1 - 1 / 10 = 0.9, as the test sets the
// range to 10 and the mean to 0. For egoDiffX, 2 and 5 give (5 - 2) * 2 = 6. A missing alter in
// higher, values 3 and 1, keeps the contribution 1 but makes the statistic 0.5.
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
        CovariateSetup setup(3);
        setup.constant("x", {c.xe, c.xa, 0}, {c.missingEgo, c.missingAlter, false}, 10, 0);
        // The tie 0 -> 1 exists in every case, so the contribution is read for a present tie.
        setup.current().setTieValue(0, 1, 1);
        if (c.tieBack)
            setup.current().setTieValue(1, 0, 1);
        std::unique_ptr<NetworkEffect> effect = setup.effect(c.name, "x", c.parameter);
        // Tie statistics are read between this call and cleanupStatisticCalculation(), and
        // prepare() in between fixes ego 0. The order of these steps has to be kept.
        effect->initializeStatisticCalculation();
        setup.prepare(*effect, 0);
        EXPECT_DOUBLE_EQ(effect->calculateContribution(1), c.contribution);
        EXPECT_DOUBLE_EQ(effect->tieStatistic(1), c.tieStatistic);
        effect->cleanupStatisticCalculation();
    }
}

namespace
{

// The statistic of ego i of an effect whose value is not a sum of tie
// values of the ego's ties alone, on the network X.
using EgoValue = std::function<double(const Matrix& X, int i, const Seen& a, double p)>;

// Counterpart of DyadRow for statistics that depend on the ego's ties taken together. The function
// returns the whole statistic of one ego and deals with missing values itself, since the rules
// differ between effects.
struct EgoRow
{
    const char* name;
    double parameter;
    EgoValue value;
    // Set for effects that accept only category codes; kindsOf() then selects the matching
    // attributes.
    bool categories = false;
};

// The ego's alters j meeting the condition.
int countAlters(const Matrix& X, int i, const std::function<bool(int)>& condition)
{
    // The condition is asked only about actors the ego has a tie to, so a condition that holds for
    // everyone yields the outdegree.
    int count = 0;
    for (int j = 0; j < static_cast<int>(X[i].size()); j++)
        if (X[i][j] && condition(j))
            count++;
    return count;
}

// The three-paths i -> c <- d -> j, c != j, d != i, as (c, d) pairs.
template<class F>
void forThreePaths(const Matrix& X, int i, int j, F f)
{
    // The two inequalities keep the path from turning back on itself, so together with i -> j it
    // forms a real four-cycle. Whether i -> j exists is not checked here; the callers do that. A
    // pair is passed on once for each distinct (c, d).
    const int n = static_cast<int>(X.size());
    for (int c = 0; c < n; c++)
        for (int d = 0; d < n; d++)
            if (c != j && d != i && X[i][c] && X[d][c] && X[d][j])
                f(c, d);
}

// Same-covariate activity: the square (root: power 1.5) of the number of
// counted ties with values present.
EgoValue activity(bool same, bool reciprocal)
{
    // The flags are captured by value because the returned function outlives this call. The
    // parameter same hides the function of that name, so values are compared through sameValue().
    return [same, reciprocal](const Matrix& X, int i, const Seen& a, double p) -> double {
        if (a.missing[i])
            return 0;
        // A missing alter is left out of both the same and the different count, instead of falling
        // into the latter.
        double s = countAlters(X, i, [&](int j) {
            return !a.missing[j] && sameValue(a, i, j) == same && (!reciprocal || X[j][i]);
        });
        // With four counted ties parameter 2 gives 4 * 2 = 8, and the other parameters give 16.
        return p == 2 ? s * std::sqrt(s) : s * s;
    };
}

// Covers three effects with one formula: both flags give the absolute difference, one flag gives
// only the part above or below the ego's value, as a positive number.
EgoValue degreeDifference(bool positive, bool negative)
{
    return [positive, negative](const Matrix& X, int i, const Seen& a, double) -> double {
        if (a.missing[i])
            return 0;
        // The ego's value is rounded down before it is compared with the outdegree. With 3.7 and
        // two ties the difference is 2 - 3 = -1, which counts 1 for the negative and absolute
        // forms and 0 for the positive one.
        double diff = countAlters(X, i, [](int) { return true; }) - std::floor(a.x[i]);
        return (positive && diff > 0) ? diff : ((negative && diff < 0) ? -diff : 0);
    };
}

// Triplets i -> h -> j, i -> j with j meeting the condition, weighted.
EgoValue closedTriplets(const std::function<double(const Matrix&, int, int, int, const Seen&)>& w)
{
    // The weight function is copied into the result, so a temporary lambda may be passed in. Each
    // middle actor h counts separately: two paths from i to a tied j add two weights.
    return [w](const Matrix& X, int i, const Seen& a, double) {
        const int n = static_cast<int>(X.size());
        double s = 0;
        for (int j = 0; j < n; j++)
            for (int h = 0; h < n; h++)
                if (X[i][j] && X[i][h] && X[h][j])
                    s += w(X, i, h, j, a);
        return s;
    };
}

// Sameness for the plain triplet effects is much wider than in sameValue(): any difference below 1
// in size truncates to 0. So 1.0 and 1.9 are the same, 1.0 and 2.0 are not.
bool truncatedSame(const Seen& a, int i, int j)
{
    return std::trunc(a.x[j] - a.x[i]) == 0;
}

// Dense definitions of the effects whose statistic is not a sum over separate ties. An effect with
// several forms has a row for each form tested, and its lambda may then ignore the parameter
// passed in.
const std::vector<EgoRow>& egoRows()
{
    using M = const Matrix&;
    using S = const Seen&;
    static const std::vector<EgoRow> rows = {
        {"sameXOutAct", 1, activity(true, false)},
        {"sameXOutAct", 2, activity(true, false)},
        {"diffXOutAct", 1, activity(false, false)},
        {"sameXReciAct", 2, activity(true, true)},
        {"diffXReciAct", 1, activity(false, true)},
        {"crossXOutAct", 1, [](M X, int i, S a, double) {
             // The cross forms look at no missing flags, unlike activity(). The product is largest
             // when same and different alters are balanced, and 0 when all alters are of one sort.
             double s = countAlters(X, i, [&](int j) { return sameValue(a, i, j); });
             return s * (countAlters(X, i, [](int) { return true; }) - s);
         }},
        {"crossXOutAct", 2, [](M X, int i, S a, double) {
             double s = countAlters(X, i, [&](int j) { return sameValue(a, i, j); });
             // Here the root is taken of the number of different alters; parameter 3 takes it of
             // the same-valued ones.
             return s * std::sqrt(countAlters(X, i, [](int) { return true; }) - s);
         }},
        {"crossXOutAct", 3, [](M X, int i, S a, double) {
             double s = countAlters(X, i, [&](int j) { return sameValue(a, i, j); });
             return std::sqrt(s) * (countAlters(X, i, [](int) { return true; }) - s);
         }},
        {"homXOutAct", 0, [](M X, int i, S a, double) {
             double s = 0;
             for (int j = 0; j < N; j++)
                 if (X[i][j] && !a.missing[j])
                     s += countAlters(X, i, [&](int k) {
                         return !a.missing[k] && sameValue(a, k, j);
                     });
             return s;
         }},
        {"altXOutAct", 0, [](M X, int i, S a, double) {
             double s = 0;
             for (int j = 0; j < N; j++)
                 if (X[i][j] && !a.missing[j])
                     s += a.x[j];
             // The sum is squared as a whole: alters of values 1 and 2 give 9, and adding one of
             // value 3 gives 36, a change of 27 as in HAND_CASES.
             return s * s;
         }},
        {"degAbsDiffX", 0, degreeDifference(true, true)},
        {"degPosDiffX", 0, degreeDifference(true, false)},
        {"degNegDiffX", 0, degreeDifference(false, true)},
        {"outXMore", 2, [](M X, int i, S a, double p) {
             // Only values strictly above 0 count, and flagged values count as they stand. Up to p
             // such ties the statistic stays 0.
             double k = countAlters(X, i, [&](int j) { return a.x[j] > 0; });
             return std::max(0.0, k - p);
         }},
        {"transTripX", 0, closedTriplets([](M, int, int h, int j, S a) {
             // Weighted by the middle actor of e -> h -> j: here h closes.
             (void) j;
             // The only triplet row whose weight depends on the middle actor; its missing flag
             // alone decides, not that of ego or closing alter.
             return a.missing[h] ? 0.0 : a.x[h];
         })},
        {"simXTransTrip", 0, closedTriplets([](M, int i, int, int j, S a) {
             return a.missing[i] || a.missing[j] ? 0.0 : a.similarity(i, j);
         })},
        {"sameXTransTrip", 0, closedTriplets([](M, int i, int, int j, S a) {
             return !a.missing[i] && !a.missing[j] && truncatedSame(a, i, j) ? 1.0 : 0.0;
         })},
        {"diffXTransTrip", 0, closedTriplets([](M, int i, int, int j, S a) {
             return !a.missing[i] && !a.missing[j] && !truncatedSame(a, i, j) ? 1.0 : 0.0;
         })},
        {"sameXTransRecTrip", 0, closedTriplets([](M X, int i, int, int j, S a) {
             // The closing tie must be returned by j. Ties back along the path through h play no
             // part.
             return X[j][i] && !a.missing[i] && !a.missing[j] && truncatedSame(a, i, j) ? 1.0 :
                                                                                         0.0;
         })},
        {"diffXTransRecTrip", 0, closedTriplets([](M X, int i, int, int j, S a) {
             return X[j][i] && !a.missing[i] && !a.missing[j] && !truncatedSame(a, i, j) ?
                 1.0 : 0.0;
         })},
        {"homXTransTrip", 0, closedTriplets([](M, int i, int h, int j, S a) {
             // The middle actor must share the ego's value, but only ego and closing alter are
             // tested for missing values.
             return !a.missing[i] && !a.missing[j] && sameValue(a, i, j) && sameValue(a, i, h) ?
                 1.0 : 0.0;
         })},
        {"homXTransRecTrip", 0, closedTriplets([](M X, int i, int h, int j, S a) {
             return X[j][i] && !a.missing[i] && !a.missing[j] && sameValue(a, i, j) &&
                     sameValue(a, i, h) ? 1.0 : 0.0;
         })},
        {"jumpXTransTrip", 0, closedTriplets([](M, int i, int h, int j, S a) {
             // The comparison is strictly greater than 1e-6, whereas sameValue() is strictly less.
             // A closing alter at exactly that distance counts neither as same nor as a jump.
             return !a.missing[i] && !a.missing[j] && std::fabs(a.x[j] - a.x[i]) > 1e-6 &&
                     sameValue(a, i, h) ? 1.0 : 0.0;
         })},
        {"sameXCycle4", 1, [](M X, int i, S a, double) {
             double s = 0;
             for (int j = 0; j < N; j++)
                 if (X[i][j] && !a.missing[i])
                     forThreePaths(X, i, j, [&](int, int d) {
                         // A cycle with senders i and d is met from each of its two receivers for
                         // both senders, four times in all. The quarter makes it count once in the
                         // whole network's statistic.
                         s += !a.missing[d] && sameValue(a, d, i) ? 0.25 : 0;
                     });
             return s;
         }},
        {"sameXCycle4", 2, [](M X, int i, S a, double) {
             double s = 0;
             for (int j = 0; j < N; j++)
             {
                 int count = 0;
                 if (X[i][j] && !a.missing[i])
                     forThreePaths(X, i, j, [&](int, int d) {
                         count += !a.missing[d] && sameValue(a, d, i);
                     });
                 // The root is taken for each tie of the ego separately, over the cycles through
                 // that tie. This is why the cycles are counted first instead of being added as
                 // fractions.
                 s += 0.5 * std::sqrt(count);
             }
             return s;
         }},
        {"sameInXCycle4", 1, [](M X, int i, S a, double) {
             // Mirror image of sameXCycle4: the two receivers c and j are compared, and the values
             // of the senders do not matter.
             double s = 0;
             for (int j = 0; j < N; j++)
                 if (X[i][j] && !a.missing[j])
                     forThreePaths(X, i, j, [&](int c, int) {
                         s += !a.missing[c] && sameValue(a, c, j) ? 0.25 : 0;
                     });
             return s;
         }},
        {"IndTies", 0, [](M X, int i, S a, double) {
             double s = 0;
             // Sums the values of actors that are not tied to the ego but are reached through at
             // least one alter. The count serves only as yes or no, so an actor reached by several
             // paths is added once.
             for (int b = 0; b < N; b++)
                 if (b != i && !X[i][b] && countAlters(X, i, [&](int q) { return X[q][b]; }))
                     s += a.x[b];
             return s;
         }},
    };
    return rows;
}

} // namespace

// Per-ego statistics of the activity, degree, triplet, four-cycle and
// indirect-tie effects against their dense definitions, with missing
// values; the categorical activity effect on category codes.
TEST(CovariateNetworkEffectsTest, EgoStatisticsEqualDenseDefinitions)
{
    // A copy, so the categorical rows added below do not end up in the table shared through
    // egoRows().
    std::vector<EgoRow> rows = egoRows();
    // The categorical activity effect: per category v >= 1 the ego's ties
    // into v (all of them) times those with present values, squared or to
    // the power 1.5, divided by the category's size or its root.
    for (double p : {1.0, 2.0, 3.0, 4.0})
    {
        rows.push_back({"homXOutAct2", p, [](const Matrix& X, int i, const Seen& a, double q) {
            // Parameters 2 and 4 are the root forms, and 3 and 4 the ones divided by the
            // category's size. The division uses the root of the size when the term itself does.
            const bool root = q == 2 || q == 4;
            double s = 0;
            // Category 0 is left out, so ties to its actors add nothing.
            for (int v = 1; v <= 4; v++)
            {
                double all = countAlters(X, i, [&](int j) { return a.x[j] == v; });
                double present =
                    countAlters(X, i, [&](int j) { return a.x[j] == v && !a.missing[j]; });
                // Counts all actors of the category, including the ego and those flagged as
                // missing.
                double size = std::count(a.x.begin(), a.x.end(), v);
                double term = present * (root ? std::sqrt(all) : all);
                // An empty category has no ties into it, so its term is 0 and is skipped before
                // the division by its size of 0. With parameter 3, two ties into a category of
                // four give 4 / 4 = 1 and three give 9 / 4, hence the change 5 / 4 in HAND_CASES.
                if (term != 0)
                    s += q > 2 ? term / (root ? std::sqrt(size) : size) : term;
            }
            return s;
        }, true});
    }
    for (unsigned seed : {7u, 23u})
    {
        RandomAttributes random = randomAttributes(N, seed, true, 0.4);
        CovariateSetup& setup = *random.pSetup;
        Matrix X = ties(setup.current());
        for (const EgoRow& row : rows)
        {
            // Built only so that kindsOf() can choose between category kinds and all kinds.
            NamedCase c{row.name, row.parameter, false, row.categories};
            for (const char* kind : kindsOf(c))
            {
                SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.parameter) +
                    " of " + kind + ", seed " + std::to_string(seed));
                std::unique_ptr<NetworkEffect> effect =
                    setup.effect(row.name, kind, row.parameter);
                std::vector<double> actual = actorValues(effect->evaluationStatistic(true), N);
                for (int i = 0; i < N; i++)
                    EXPECT_NEAR(actual[i], row.value(X, i, random.seen.at(kind), row.parameter),
                        1e-9) << "ego " << i;
            }
        }
    }
}

namespace
{

// Ego 0 of six actors with the ties and values of a constant covariate:
// the contribution for the alter, or (alter -1) the ego's statistic.
struct HandCase
{
    const char* label;
    const char* name;
    double parameter;
    std::vector<double> values;
    structuraltest::TieList ties;
    // For a present tie the contribution is what withdrawing it would take away, so the same
    // column serves for creating and withdrawing ties.
    int alter;
    double expected;
    // Tie variables from the ego unobserved at the end of the period.
    structuraltest::TieList missingAtEnd = {};
};

// Changes are differences of the statistic with and without the tie. For sameXOutAct, going from
// two to three same-valued ties gives 9 - 4 = 5. For outXMore with threshold 2, a third positive
// alter gives 1, while withdrawing one of two gives 0. For degAbsDiffX, moving from degree 2 to 3
// against 3 lowers the difference from 1 to 0, so -1. For IndTies, a tie to an indirect contact of
// value 5 makes it direct, so -5.
const HandCase HAND_CASES[] = {
    {"two ties to positive alters, a third one", "outXMore", 2, {0, 1, 2, 0, 3, -1},
        {{0, 1}, {0, 2}}, 4, 1},
    {"two ties to positive alters, a zero one", "outXMore", 2, {0, 1, 2, 0, 3, -1},
        {{0, 1}, {0, 2}}, 3, 0},
    {"two ties to positive alters, a negative one", "outXMore", 2, {0, 1, 2, 0, 3, -1},
        {{0, 1}, {0, 2}}, 5, 0},
    {"two ties to positive alters, one withdrawn", "outXMore", 2, {0, 1, 2, 0, 3, -1},
        {{0, 1}, {0, 2}}, 1, 0},
    {"threshold of 0.9995 is 1", "outXMore", 0.9995, {0, 1, 2, 0, 3, -1}, {{0, 1}}, 2, 1},
    {"same-valued alter", "sameXOutAct", 1, {1, 1, 1, 2, 1, 0}, {{0, 1}, {0, 2}, {0, 3}}, 4, 5},
    // The statistic counts no tie to another value: nor does its change.
    {"alter of another value", "sameXOutAct", 1, {1, 1, 1, 2, 1, 0}, {{0, 1}, {0, 2}}, 5, 0},
    {"three same-valued ties", "sameXOutAct", 1, {1, 1, 1, 1, 2, 0},
        {{0, 1}, {0, 2}, {0, 3}, {0, 4}}, -1, 9},
    {"cross activity, parameter 3", "crossXOutAct", 3, {1, 1, 1, 1, 1, 2},
        {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}}, -1, 2 * 1},
    {"alter-value activity", "altXOutAct", 0, {0, 1, 2, 3, 0, 0}, {{0, 1}, {0, 2}}, 3, 27},
    {"no out-ties", "homXOutAct", 0, {0, 1, 2, 3, 0, 0}, {}, 3, 1},
    {"degree 3 against 3", "degPosDiffX", 0, {3.7, 0, 0, 0, 0, 0}, {{0, 1}, {0, 2}, {0, 3}}, 4,
        1},
    {"degree 2 against 3", "degPosDiffX", 0, {3.7, 0, 0, 0, 0, 0}, {{0, 1}, {0, 2}}, 4, 0},
    {"degree 2 against 3, absolute", "degAbsDiffX", 0, {3.7, 0, 0, 0, 0, 0}, {{0, 1}, {0, 2}},
        4, -1},
    {"two ties into category 3, a third", "homXOutAct2", 1, {1, 3, 3, 3, 3, 0},
        {{0, 1}, {0, 2}}, 3, 5},
    {"two ties into category 3, one withdrawn", "homXOutAct2", 1, {1, 3, 3, 3, 3, 0},
        {{0, 1}, {0, 2}}, 1, 3},
    {"divided by the four actors of category 3", "homXOutAct2", 3, {1, 3, 3, 3, 3, 0},
        {{0, 1}, {0, 2}}, 3, 5.0 / 4},
    {"an alter of category 0", "homXOutAct2", 1, {1, 3, 3, 3, 3, 0}, {{0, 1}}, 5, 0},
    {"categories 1, 1 and 2", "homXOutAct2", 1, {0, 1, 1, 2, 2, 0}, {{0, 1}, {0, 2}, {0, 3}},
        -1, 5},
    {"category 20.4 is 20", "homXOutAct2", 1, {0, 20.4, 1, 1, 1, -0.4}, {{0, 1}}, 1, 1},
    {"middle actors of values 2 and 3", "transTripX", 0, {0, 2, 3, 1, 0, 0},
        {{0, 1}, {0, 2}, {1, 3}, {2, 3}}, 3, 5},
    {"1.0 and 1.9 are the same", "sameXTransTrip", 0, {1, 0, 1.9, 0, 0, 0}, {{0, 1}, {1, 2}}, 2,
        1},
    {"1.0 and 2.0 differ", "sameXTransTrip", 0, {1, 0, 2.0, 0, 0, 0}, {{0, 1}, {1, 2}}, 2, 0},
    {"a closing tie not returned", "homXTransRecTrip", 0, {1, 1, 1, 0, 0, 0},
        {{0, 1}, {0, 2}, {1, 2}}, -1, 0},
    {"a closing tie returned", "homXTransRecTrip", 0, {1, 1, 1, 0, 0, 0},
        {{0, 1}, {0, 2}, {1, 2}, {2, 0}}, -1, 1},
    {"an alter 1e-6 away closes", "jumpXTransTrip", 0, {0, 0, 1e-6, 0, 0, 0},
        {{0, 1}, {1, 2}}, 2, 1},
    {"an alter 1e-6 away counts in no statistic", "jumpXTransTrip", 0, {0, 0, 1e-6, 0, 0, 0},
        {{0, 1}, {1, 2}, {0, 2}}, -1, 0},
    {"a four-cycle closed", "sameXCycle4", 1, {1, 0, 1, 0, 0, 0}, {{0, 1}, {2, 1}, {2, 3}}, 3, 1},
    {"senders of other values", "sameXCycle4", 1, {1, 0, 2, 0, 0, 0}, {{0, 1}, {2, 1}, {2, 3}},
        3, 0},
    {"direct contacts are not indirect", "IndTies", 0, {0, 1, 5, 0, 0, 0},
        {{0, 1}, {1, 2}, {0, 2}}, -1, 0},
    {"an unobserved tie is not indirect", "IndTies", 0, {0, 1, 5, 7, 0, 0},
        {{0, 1}, {1, 2}, {1, 3}}, -1, 7, {{0, 2}}},
    {"an alter at distance two without ties", "IndTies", 0, {0, 1, 5, 0, 0, 0},
        {{0, 1}, {1, 2}}, 2, -5},
};

} // namespace

TEST(CovariateNetworkEffectsTest, HandCountedValues)
{
    for (const HandCase& c : HAND_CASES)
    {
        SCOPED_TRACE(std::string(c.name) + ": " + c.label);
        CovariateSetup setup(6);
        // No value is flagged as missing, so statistics and contributions rest on the same values.
        setup.constant("x", c.values, std::vector<bool>(6, false), 4, 0);
        structuraltest::addTies(setup.current(), c.ties);
        // Observation 1 ends the first period. The flags are set before the effect is bound below.
        for (const std::pair<int, int>& tie : c.missingAtEnd)
            setup.data().pNetworkData("net")->pMissingTieNetwork(1)->setTieValue(
                tie.first, tie.second, 1);
        std::unique_ptr<NetworkEffect> effect = setup.effect(c.name, "x", c.parameter);
        double actual = 0;
        if (c.alter < 0)
        {
            // Only ego 0 is compared, though the other actors may have statistics of their own.
            actual = actorValues(effect->evaluationStatistic(true), 6)[0];
        }
        else
        {
            setup.prepare(*effect, 0);
            actual = effect->calculateContribution(c.alter);
        }
        EXPECT_NEAR(actual, c.expected, 1e-12);
    }
}

// The root form of the four-cycles: withdrawing a tie that lies in all
// four cycles of the ego gives sqrt(4) - sqrt(0); with four cycles, an
// alter in eight (resp. two) new ones gives sqrt(12) (sqrt(6)) - sqrt(4).
TEST(CovariateNetworkEffectsTest, RootFourCyclesChangeTheRootOfTheEgosCycles)
{
    // Ego 0 -> 1; senders 2..5 of the ego's value send to 1 and to 6, and
    // one of them also to 7: tie 0 -> 6 closes four cycles; 0 -> 7 one.
    CovariateSetup setup(9);
    // Ego 0 and the senders 2 to 5 share the value 1, so all cycles they form count; the receivers
    // have 0, which does not matter for this effect.
    setup.constant("x", {1, 0, 1, 1, 1, 1, 0, 0, 0}, std::vector<bool>(9, false), 1, 0);
    structuraltest::addTies(setup.current(),
        {{0, 1}, {0, 6}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {2, 6}, {3, 6}, {4, 6}, {5, 6}});
    std::unique_ptr<NetworkEffect> effect = setup.effect("sameXCycle4", "x", 2);
    setup.prepare(*effect, 0);
    // With the tie 0 -> 6 the ego lies in four cycles, one for each of the senders 2 to 5; without
    // it there are none, as 0 -> 1 alone closes nothing.
    EXPECT_DOUBLE_EQ(effect->calculateContribution(6), 2);
    // The new ties come from other actors but change the paths the contributions rest on, so the
    // effect is prepared again before it is read.
    structuraltest::addTies(setup.current(), {{2, 8}, {3, 8}, {4, 8}, {5, 8}, {2, 7}});
    // Four cycles through 0 -> 1 and 0 -> 6; 0 -> 8 would add four more
    // with 1 and four with 6.
    setup.prepare(*effect, 0);
    // Each of the four senders links 8 with both 1 and 6, giving eight new cycles beside the
    // existing four: sqrt(12) - sqrt(4).
    EXPECT_DOUBLE_EQ(effect->calculateContribution(8), std::sqrt(12.0) - 2);
    // Only sender 2 reaches 7, once by way of 1 and once by way of 6, so the count rises from four
    // to six.
    EXPECT_DOUBLE_EQ(effect->calculateContribution(7), std::sqrt(6.0) - 2);
}

// Parameters, attributes and networks the effects cannot use are refused
// with their messages; the endowment (and so the creation) statistic
// without per-actor values is refused where it is not defined.
TEST(CovariateNetworkEffectsTest, RefusalsAndTheirMessages)
{
    struct Row
    {
        const char* name;
        double parameter;
        const char* attribute;
        const char* message;
    };
    // The values lie just outside what is accepted: HAND_CASES shows 0.9995 passing as a threshold
    // of 1, and categories 20.4 and -0.4 being taken as 20 and 0. NaN has its own row because it
    // compares false with every bound.
    const Row rows[] = {
        {"outXMore", 0.998, "x",
            "Truncated/More OutdegreeEffect: Parameter value must be at least 1"},
        {"outXMore", std::nan(""), "x",
            "Truncated/More OutdegreeEffect: Parameter value must be at least 1"},
        {"sameXCycle4", 1.5, "x", "SameCovariateFourCyclesEffect: Parameter value 1 or 2 expected"},
        {"sameInXCycle4", 0, "x",
            "SameInCovariateFourCyclesEffect: Parameter value 1 or 2 expected"},
        {"homXOutAct2", 1, "high",
            "CatCovariateDependentNetworkEffect: first covariate has a maximum which is too large"},
        {"homXOutAct2", 1, "low",
            "CatCovariateDependentNetworkEffect: minimum of first covariate is negative"},
        {"homXOutAct2", 1, "beh", "homXOutAct2: not implemented for behavioral variables"},
        {"homXOutAct2", 1, "cnt", "homXOutAct2: not implemented for behavioral variables"},
    };
    RandomAttributes random = randomAttributes(4, 1, false);
    CovariateSetup& setup = *random.pSetup;
    // The largest value, 20.5, is just past the 20.4 that still passes, and the smallest of the
    // next covariate, -0.5, is just past -0.4.
    setup.constant("high", {0, 20.5, 1, 1}, std::vector<bool>(4, false), 21, 0);
    setup.constant("low", {0, -0.5, 1, 1}, std::vector<bool>(4, false), 2, 0);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.name) + " of " + row.attribute);
        try
        {
            setup.effect(row.name, row.attribute, row.parameter);
            ADD_FAILURE() << "no error";
        }
        catch (const std::exception& e)
        {
            // The message is wrapped in a std::string so that the texts are compared; two
            // character pointers would be compared by address.
            EXPECT_EQ(e.what(), std::string(row.message));
        }
    }

    const std::pair<const char*, const char*> endowments[] = {
        {"crossXOutAct",
            "outdegree activity differen-same covariate effect: Endowment effect not supported."},
        {"degPosDiffX",
            "Positive/negative outdegree covariate difference effect: Endowment effect not "
            "supported."},
        {"IndTies", "CovariateIndirectTiesEffect: Endowment effect not supported"},
    };
    // The ties whose loss or creation is evaluated, here just 0 -> 1, passed separately from the
    // current network of the setup.
    OneModeNetwork changed(4, false);
    changed.setTieValue(0, 1, 1);
    for (const auto& row : endowments)
    {
        SCOPED_TRACE(row.first);
        std::unique_ptr<NetworkEffect> effect = setup.effect(row.first, "cst");
        for (bool creation : {false, true})
        {
            try
            {
                creation ? effect->creationStatistic(&changed) :
                           effect->endowmentStatistic(&changed);
                ADD_FAILURE() << "no error";
            }
            catch (const std::logic_error& e)
            {
                EXPECT_EQ(e.what(), std::string(row.second));
            }
            // Asking for per-actor values must not be refused. The call stands outside the try
            // block, so an exception here fails the test.
            std::pair<double, double*> withActors = creation ?
                effect->creationStatistic(&changed, true) :
                effect->endowmentStatistic(&changed, true);
            // The array of per-actor values belongs to the caller and has to be released here.
            delete[] withActors.second;
        }
    }
}

// The triplet and indirect-tie effects read ties between alters and the
// one-mode tables: a two-mode network is refused when they are bound.
TEST(CovariateNetworkEffectsTest, OneModeEffectsRefuseATwoModeNetwork)
{
    Data data(2);
    ActorSet* pActors = data.createActorSet("actors", 3);
    // Both actor sets have three members, so the network is square. The refusal must therefore
    // rest on the kind of network and not on its dimensions.
    data.createNetworkData("visits", pActors, data.createActorSet("events", 3));
    ConstantCovariate* pCovariate = data.createConstantCovariate("x", pActors);
    pCovariate->value(0, 1);
    Network visits(3, 3);
    State state;
    state.pNetwork("visits", &visits);
    Cache cache;
    for (const char* name : {"transTripX", "simXTransTrip", "sameXTransTrip",
             "diffXTransRecTrip", "homXTransTrip", "jumpXTransTrip", "IndTies"})
    {
        EffectInfo info("visits", name, "eval", 1, 0, "x", "", "");
        std::unique_ptr<NetworkEffect> effect = structuraltest::createNetworkEffect(&data, &info);
        try
        {
            // Creating the effect succeeds; the refusal comes only when it is bound to the data
            // and the state.
            effect->initialize(&data, &state, 0, &cache);
            ADD_FAILURE() << name << ": no error";
        }
        catch (const std::logic_error& e)
        {
            // The effect's name is part of the message, so the expected text is built anew for
            // each name in the list.
            EXPECT_EQ(e.what(), "Effect '" + std::string(name) + "' expects a one-mode network");
        }
    }
}
