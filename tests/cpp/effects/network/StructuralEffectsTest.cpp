#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ActorSet.h"
#include "data/Data.h"
#include "effects/StructuralEffectTestSupport.h"
#include "effects/network/TransitiveTripletsEffect.h"
#include "model/EffectInfo.h"
#include "model/State.h"
#include "model/tables/Cache.h"
#include "model/tables/TableTestSupport.h"
#include "network/Network.h"

using namespace korva;
using namespace structuraltest;

namespace
{

const char* const STRUCTURAL_NAMES[] = {"density", "recip", "transTrip", "transTrip1",
    "transTrip2", "transTies", "transMedTrip", "transRecTrip", "transRecTrip2", "cycle3",
    "transTriads"};
const char* const GMM_NAMES[] = {"newrecip", "realrecip", "persistrecip", "realtrans",
    "agreetrans"};

// ---------------------------------------------------------------------------
// Brute force on dense matrices: the value of one tie i -> j, given the
// current network C and the start network S; the statistic of a network of
// ties is the sum over its ties.

typedef std::function<double(const Matrix& c, const Matrix& s, int i, int j)> TieCount;

int actorCount(const Matrix& m)
{
    return static_cast<int>(m.size());
}

// Actors h with i -> h -> j.
int twoPaths(const Matrix& c, int i, int j)
{
    int count = 0;
    for (int h = 0; h < actorCount(c); h++)
    {
        count += c[i][h] && c[h][j];
    }
    return count;
}

double reciprocityGmm(const Matrix& c, const Matrix& s, int i, int j, int kind)
{
    return c[j][i] != 0 && s[i][j] + s[j][i] == kind ? 1 : 0;
}

// New ties i -> j weighed by the configurations through the ego's ties kept
// from the start; leg(h) is the product of the values at both times.
double newTieSum(const Matrix& c, const Matrix& s, int i, int j,
    const std::function<int(int)>& leg)
{
    if (s[i][j] != 0)
    {
        return 0;
    }
    int sum = 0;
    for (int h = 0; h < actorCount(c); h++)
    {
        if (s[i][h] != 0 && c[i][h] != 0)
        {
            sum += leg(h);
        }
    }
    return sum;
}

struct TieCountRow
{
    const char* name;
    TieCount count;
};

const std::vector<TieCountRow>& tieCountRows()
{
    static const std::vector<TieCountRow> rows = {
        {"density", [](const Matrix&, const Matrix&, int, int) { return 1.0; }},
        {"recip",
            [](const Matrix& c, const Matrix&, int i, int j) { return c[j][i] ? 1.0 : 0.0; }},
        {"transTrip",
            [](const Matrix& c, const Matrix&, int i, int j) { return twoPaths(c, i, j); }},
        {"transTrip1",
            [](const Matrix& c, const Matrix&, int i, int j) { return twoPaths(c, i, j); }},
        {"transTrip2",
            [](const Matrix& c, const Matrix&, int i, int j) { return twoPaths(c, i, j); }},
        {"transTies",
            [](const Matrix& c, const Matrix&, int i, int j) {
                return twoPaths(c, i, j) > 0 ? 1.0 : 0.0;
            }},
        {"transMedTrip",
            [](const Matrix& c, const Matrix&, int i, int j) {
                int count = 0;
                for (int h = 0; h < actorCount(c); h++)
                    count += c[h][i] && c[h][j];
                return count;
            }},
        {"transRecTrip",
            [](const Matrix& c, const Matrix&, int i, int j) {
                return c[j][i] ? twoPaths(c, i, j) : 0;
            }},
        {"transRecTrip2",
            [](const Matrix& c, const Matrix&, int i, int j) {
                int count = 0;
                for (int h = 0; h < actorCount(c); h++)
                    count += c[i][h] && mutual(c, h, j);
                return count;
            }},
        {"cycle3",
            [](const Matrix& c, const Matrix&, int i, int j) {
                int count = 0;
                for (int h = 0; h < actorCount(c); h++)
                    count += c[j][h] && c[h][i];
                return count / 3.0;
            }},
        {"transTriads",
            [](const Matrix& c, const Matrix&, int i, int j) { return twoPaths(c, i, j) / 6.0; }},
        {"newrecip",
            [](const Matrix& c, const Matrix& s, int i, int j) {
                return reciprocityGmm(c, s, i, j, 0);
            }},
        {"realrecip",
            [](const Matrix& c, const Matrix& s, int i, int j) {
                return reciprocityGmm(c, s, i, j, 1);
            }},
        {"persistrecip",
            [](const Matrix& c, const Matrix& s, int i, int j) {
                return reciprocityGmm(c, s, i, j, 2);
            }},
        {"realtrans",
            [](const Matrix& c, const Matrix& s, int i, int j) {
                return newTieSum(c, s, i, j, [&](int h) { return c[h][j] * s[h][j]; });
            }},
        {"agreetrans",
            [](const Matrix& c, const Matrix& s, int i, int j) {
                return newTieSum(c, s, i, j, [&](int h) { return c[j][h] * s[j][h]; });
            }},
    };
    return rows;
}

// Per sender, the sum of the tie counts over the sender's ties in the
// summation matrix.
std::vector<double> bruteForceActorValues(const TieCount& count, const Matrix& c,
    const Matrix& s, const Matrix& summation)
{
    std::vector<double> values(summation.size(), 0.0);
    for (int i = 0; i < actorCount(summation); i++)
        for (int j = 0; j < actorCount(summation); j++)
            if (summation[i][j] != 0)
                values[i] += count(c, s, i, j);
    return values;
}

double sum(const std::vector<double>& values)
{
    double total = 0;
    for (double value : values)
        total += value;
    return total;
}

// A current network that keeps about 60% of the start network's tie
// variables and draws the others anew, so that kept, lost and new ties,
// and dyads of every start state, all occur.
void perturb(const Network& start, Network& current, double density, std::mt19937& rng)
{
    std::bernoulli_distribution keep(0.6), tie(density);
    std::uniform_int_distribution<int> value(1, 3);
    for (int i = 0; i < start.n(); i++)
        for (int j = 0; j < start.m(); j++)
            if (i != j)
                current.setTieValue(i, j,
                    keep(rng) ? start.tieValue(i, j) : tie(rng) ? value(rng) : 0);
}

struct RandomCase
{
    unsigned seed;
    double density;
    double reciprocity;
};

std::vector<RandomCase> randomCases()
{
    std::vector<RandomCase> cases;
    for (unsigned seed : {11u, 12u, 13u})
        for (double density : {0.15, 0.35, 0.6})
            for (double reciprocity : {0.0, 0.6})
                cases.push_back({seed, density, reciprocity});
    return cases;
}

} // namespace

// Evaluation, endowment and creation statistics with their per-actor values
// against dense counts: the current and start networks, and lost and gained
// tie networks drawn independently of them.
TEST(StructuralEffectsTest, StatisticsEqualDenseCountsOnRandomNetworks)
{
    const int n = 9;
    for (const RandomCase& randomCase : randomCases())
    {
        EffectSetup setup(n);
        std::mt19937 rng(randomCase.seed);
        tabletest::fillRandomly(setup.start(), randomCase.density, randomCase.reciprocity, rng);
        perturb(setup.start(), setup.current(), randomCase.density, rng);
        Network lost(n, n), gained(n, n);
        tabletest::fillRandomly(lost, 0.3, 0.3, rng);
        tabletest::fillRandomly(gained, 0.3, 0.3, rng);
        Matrix c = tabletest::denseMatrix(setup.current());
        Matrix s = tabletest::denseMatrix(setup.start());

        for (const TieCountRow& row : tieCountRows())
        {
            SCOPED_TRACE(std::string(row.name) + " seed " + std::to_string(randomCase.seed) +
                " density " + std::to_string(randomCase.density) + " reciprocity " +
                std::to_string(randomCase.reciprocity));
            std::unique_ptr<NetworkEffect> effect = setup.effect(row.name);

            std::vector<double> expected = bruteForceActorValues(row.count, c, s, c);
            EXPECT_NEAR(effect->evaluationStatistic(), sum(expected), 1e-9);
            std::vector<double> actual = actorValues(effect->evaluationStatistic(true), n);
            for (int i = 0; i < n; i++)
                EXPECT_NEAR(actual[i], expected[i], 1e-9) << "actor " << i;

            Matrix l = tabletest::denseMatrix(lost);
            expected = bruteForceActorValues(row.count, c, s, l);
            EXPECT_NEAR(effect->endowmentStatistic(&lost), sum(expected), 1e-9);
            actual = actorValues(effect->endowmentStatistic(&lost, true), n);
            for (int i = 0; i < n; i++)
                EXPECT_NEAR(actual[i], expected[i], 1e-9) << "endowment, actor " << i;

            Matrix g = tabletest::denseMatrix(gained);
            expected = bruteForceActorValues(row.count, c, s, g);
            EXPECT_NEAR(effect->creationStatistic(&gained), sum(expected), 1e-9);
            actual = actorValues(effect->creationStatistic(&gained, true), n);
            for (int i = 0; i < n; i++)
                EXPECT_NEAR(actual[i], expected[i], 1e-9) << "creation, actor " << i;
        }
    }
}

namespace
{

// How a contribution relates to the statistic when the tie ego -> alter is
// toggled: what it must equal.
enum class Relation
{
    // scale times the change of the ego's own statistic
    EGO_CHANGE,
    // the change of the whole network's statistic
    NETWORK_CHANGE,
    // on a symmetric network, the change of the network's statistic when
    // both ties of the edge are toggled
    SYMMETRIC_EDGE_CHANGE,
    // with the partner's contribution, the change of the ego's statistic
    SHARE_WITH_PARTNER,
    // always 0
    ZERO
};

struct ContributionCase
{
    const char* name;
    Relation relation;
    double scale;
    const char* partner;
    // Why the contribution is not simply the change of the ego's statistic.
    const char* reason;
};

const ContributionCase CONTRIBUTION_CASES[] = {
    {"density", Relation::EGO_CHANGE, 1, "", ""},
    {"density", Relation::SYMMETRIC_EDGE_CHANGE, 0, "",
        "symmetric data count each edge once, a half at each of its ties"},
    {"recip", Relation::EGO_CHANGE, 1, "", ""},
    {"transTrip", Relation::EGO_CHANGE, 1, "", ""},
    {"transTrip1", Relation::SHARE_WITH_PARTNER, 0, "transTrip2",
        "counts only the two-paths that the tie closes"},
    {"transTrip2", Relation::SHARE_WITH_PARTNER, 0, "transTrip1",
        "counts only the two-paths that the tie opens"},
    {"transTies", Relation::EGO_CHANGE, 1, "", ""},
    {"transMedTrip", Relation::EGO_CHANGE, 1, "", ""},
    {"transRecTrip", Relation::EGO_CHANGE, 1, "", ""},
    {"transRecTrip2", Relation::EGO_CHANGE, 0.5, "",
        "the statistic meets each configuration at both out-ties of the ego"},
    {"cycle3", Relation::NETWORK_CHANGE, 0, "",
        "a cycle counts a third at each of its ties, the contribution whole cycles"},
    {"transTriads", Relation::SYMMETRIC_EDGE_CHANGE, 0, "",
        "meant for symmetric networks: the triangles that the edge closes"},
    {"newrecip", Relation::ZERO, 0, "", "GMM statistics only"},
    {"realrecip", Relation::ZERO, 0, "", "GMM statistics only"},
    {"persistrecip", Relation::ZERO, 0, "", "GMM statistics only"},
    {"realtrans", Relation::ZERO, 0, "", "GMM statistics only"},
    {"agreetrans", Relation::ZERO, 0, "", "GMM statistics only"},
};

// The change of creating the tie i -> j (and j -> i with bothDirections):
// the statistic with it minus without it, whichever exists now.
double creationChange(EffectSetup& setup, NetworkEffect& effect, int i, int j,
    bool egoOnly, bool bothDirections)
{
    Network& network = setup.current();
    int n = network.n();
    auto statistic = [&] {
        return egoOnly ? actorValues(effect.evaluationStatistic(true), n)[i]
                       : effect.evaluationStatistic();
    };
    int forward = network.tieValue(i, j);
    int backward = network.tieValue(j, i);
    double now = statistic();
    toggle(network, i, j);
    if (bothDirections)
        toggle(network, j, i);
    double toggled = statistic();
    network.setTieValue(i, j, forward);
    network.setTieValue(j, i, backward);
    return forward ? now - toggled : toggled - now;
}

void checkContributions(EffectSetup& setup, const ContributionCase& row)
{
    std::unique_ptr<NetworkEffect> effect = setup.effect(row.name);
    std::unique_ptr<NetworkEffect> partner;
    if (row.relation == Relation::SHARE_WITH_PARTNER)
        partner = setup.effect(row.partner);
    int n = setup.current().n();
    for (int i = 0; i < n; i++)
    {
        for (int j = 0; j < n; j++)
        {
            if (i == j)
                continue;
            setup.prepare(*effect, i);
            if (j == (i == 0 ? 1 : 0))
                expectBulkContributions(*effect, setup.current(), i);
            double contribution = effect->calculateContribution(j);
            double expected = 0;
            switch (row.relation)
            {
            case Relation::EGO_CHANGE:
                expected = row.scale * creationChange(setup, *effect, i, j, true, false);
                break;
            case Relation::NETWORK_CHANGE:
                expected = creationChange(setup, *effect, i, j, false, false);
                break;
            case Relation::SYMMETRIC_EDGE_CHANGE:
                expected = creationChange(setup, *effect, i, j, false, true);
                break;
            case Relation::SHARE_WITH_PARTNER:
                setup.prepare(*partner, i);
                contribution += partner->calculateContribution(j);
                expected = creationChange(setup, *effect, i, j, true, false);
                break;
            case Relation::ZERO:
                break;
            }
            EXPECT_NEAR(contribution, expected, 1e-9) << "ego " << i << ", alter " << j;
        }
    }
}

} // namespace

// The heart of the effects: a contribution is what toggling the tie changes,
// in the way each effect defines (see the reasons in the table).
TEST(StructuralEffectsTest, ContributionsEqualStatisticChangesOnRandomNetworks)
{
    const int n = 8;
    for (const RandomCase& randomCase : randomCases())
    {
        for (const ContributionCase& row : CONTRIBUTION_CASES)
        {
            bool symmetric = row.relation == Relation::SYMMETRIC_EDGE_CHANGE;
            SCOPED_TRACE(std::string(row.name) + (symmetric ? " symmetric" : "") + " seed " +
                std::to_string(randomCase.seed) + " density " +
                std::to_string(randomCase.density) + " reciprocity " +
                std::to_string(randomCase.reciprocity));
            EffectSetup setup(n, symmetric);
            std::mt19937 rng(randomCase.seed);
            if (symmetric)
            {
                tabletest::fillRandomly(setup.current(), randomCase.density, 1.0, rng);
                for (int i = 0; i < n; i++)
                    for (int j = 0; j < n; j++)
                        if (setup.current().tieValue(i, j))
                            setup.current().setTieValue(j, i, 1);
            }
            else
            {
                tabletest::fillRandomly(setup.start(), randomCase.density,
                    randomCase.reciprocity, rng);
                perturb(setup.start(), setup.current(), randomCase.density, rng);
            }
            checkContributions(setup, row);
        }
    }
}

// Once the ego's tables are filled, the contributions must not look at the
// network again: changing it under a prepared ego changes none of them. An
// effect that walked the network per alter would see the change.
TEST(StructuralEffectsTest, ContributionsReadOnlyTheEgosTablesAndTieValues)
{
    const int n = 10;
    EffectSetup setup(n);
    std::mt19937 rng(5);
    tabletest::fillRandomly(setup.current(), 0.3, 0.5, rng);
    for (const char* name : STRUCTURAL_NAMES)
    {
        SCOPED_TRACE(name);
        std::unique_ptr<NetworkEffect> effect = setup.effect(name);
        for (int ego = 0; ego < n; ego++)
        {
            setup.prepare(*effect, ego);
            std::vector<double> before, after;
            for (int j = 0; j < n; j++)
                before.push_back(effect->calculateContribution(j));
            // Flip every other tie variable, then flip them back.
            for (int pass = 0; pass < 2; pass++)
            {
                for (int a = 0; a < n; a++)
                    for (int b = 0; b < n; b++)
                        if (a != b && (a + b + ego) % 2 == 0)
                            toggle(setup.current(), a, b);
                if (pass == 0)
                    for (int j = 0; j < n; j++)
                        after.push_back(effect->calculateContribution(j));
            }
            EXPECT_EQ(after, before) << "ego " << ego;
        }
    }
}

namespace
{

// The fixture of the hand counts, five actors with the ties
// 0 <=> 1, 0 <=> 2, 1 -> 2, 2 -> 3, 3 -> 0 and 3 <=> 4 (<=> both ways):
//
//          0 <=====> 1
//          ^ \\     /
//          |  \\   /
//          |   \\ v
//  4 <=> 3 <--- 2
//
// Two-paths closed by a tie: 1 -> 0 (via 2), 0 -> 2 (via 1), 2 -> 0 (via 3),
// 1 -> 2 (via 0). Three-cycles: 0 -> 1 -> 2 -> 0 and 0 -> 2 -> 3 -> 0.
const TieList FIXTURE_TIES = {{0, 1}, {1, 0}, {0, 2}, {2, 0}, {1, 2}, {2, 3}, {3, 0}, {3, 4},
    {4, 3}};

struct FixtureStatistic
{
    const char* name;
    double total;
    std::vector<double> perActor;
};

const FixtureStatistic FIXTURE_STATISTICS[] = {
    {"density", 9, {2, 2, 2, 2, 1}},
    {"recip", 6, {2, 1, 1, 1, 1}},
    {"transTrip", 4, {1, 2, 1, 0, 0}},
    {"transTrip1", 4, {1, 2, 1, 0, 0}},
    {"transTrip2", 4, {1, 2, 1, 0, 0}},
    {"transTies", 4, {1, 2, 1, 0, 0}},
    // 0 -> 2 with 1 -> 0, 1 -> 2; 2 -> 0 with 1; 1 -> 2 with 0; 3 -> 0 with 2.
    {"transMedTrip", 4, {1, 1, 1, 1, 0}},
    // The closing ties 1 -> 0, 0 -> 2 and 2 -> 0 are reciprocated, 1 -> 2 not.
    {"transRecTrip", 3, {1, 1, 1, 0, 0}},
    // 1 -> 0, 1 -> 2 and 0 <=> 2, met at both ties of actor 1.
    {"transRecTrip2", 2, {0, 2, 0, 0, 0}},
    {"cycle3", 2, {2.0 / 3, 1.0 / 3, 2.0 / 3, 1.0 / 3, 0}},
    {"transTriads", 4.0 / 6, {1.0 / 6, 2.0 / 6, 1.0 / 6, 0, 0}},
};

struct FixtureContribution
{
    const char* name;
    int ego;
    // By alter; the ego's own entry (0) is not asked for.
    std::vector<double> contributions;
};

// Ego 4 has only 4 <=> 3; ego 1 has 1 <=> 0 and 1 -> 2.
const FixtureContribution FIXTURE_CONTRIBUTIONS[] = {
    {"density", 4, {1, 1, 1, 1, 0}},
    {"recip", 4, {0, 0, 0, 1, 0}},
    // 4 -> 0 closes 4 -> 3 -> 0; 4 -> 2 opens 4 -> 2 -> 3, closed by 4 -> 3.
    {"transTrip", 4, {1, 0, 1, 0, 0}},
    {"transTrip1", 4, {1, 0, 0, 0, 0}},
    {"transTrip2", 4, {0, 0, 1, 0, 0}},
    // 4 -> 0 is transitive itself; 4 -> 2 makes 4 -> 3 transitive.
    {"transTies", 4, {1, 0, 1, 0, 0}},
    {"transMedTrip", 4, {1, 0, 0, 0, 0}},
    // 4 -> 2 -> 3 closed by the reciprocated 4 <=> 3.
    {"transRecTrip", 4, {0, 0, 1, 0, 0}},
    {"cycle3", 4, {0, 0, 1, 0, 0}},
    {"transTriads", 4, {1, 0, 0, 0, 0}},
    // 1 -> 0 closes 1 -> 2 -> 0, 0 -> 1 reciprocated; 1 -> 2 and 1 -> 3 open
    // 1 -> 2 -> 0 and 1 -> 3 -> 0, closed by the reciprocated 1 <=> 0.
    {"transRecTrip", 1, {1, 0, 1, 1, 0}},
    // 1 -> 0 via 2 <=> 0, 1 -> 2 via 0 <=> 2.
    {"transRecTrip2", 1, {1, 0, 1, 0, 0}},
};

} // namespace

TEST(StructuralEffectsTest, StatisticsEqualHandCountsOnTheFixture)
{
    EffectSetup setup(5);
    addTies(setup.current(), FIXTURE_TIES);
    for (const FixtureStatistic& row : FIXTURE_STATISTICS)
    {
        SCOPED_TRACE(row.name);
        std::unique_ptr<NetworkEffect> effect = setup.effect(row.name);
        EXPECT_NEAR(effect->evaluationStatistic(), row.total, 1e-12);
        std::vector<double> perActor = actorValues(effect->evaluationStatistic(true), 5);
        for (int i = 0; i < 5; i++)
            EXPECT_NEAR(perActor[i], row.perActor[i], 1e-12) << "actor " << i;
    }
}

TEST(StructuralEffectsTest, ContributionsEqualHandCountsOnTheFixture)
{
    EffectSetup setup(5);
    addTies(setup.current(), FIXTURE_TIES);
    for (const FixtureContribution& row : FIXTURE_CONTRIBUTIONS)
    {
        SCOPED_TRACE(std::string(row.name) + " ego " + std::to_string(row.ego));
        std::unique_ptr<NetworkEffect> effect = setup.effect(row.name);
        setup.prepare(*effect, row.ego);
        for (int j = 0; j < 5; j++)
        {
            if (j != row.ego)
            {
                EXPECT_EQ(effect->calculateContribution(j), row.contributions.at(j))
                    << "alter " << j;
            }
        }
    }
}

namespace
{

// Small configurations in which one effect is asked for one contribution
// (alter >= 0) or for its statistic (alter -1).
struct SmallCase
{
    const char* label;
    TieList ties;
    bool symmetricData;
    const char* name;
    int ego;
    int alter;
    double expected;
};

const TieList CYCLE = {{0, 1}, {1, 2}, {2, 0}};
const TieList TRIANGLE = {{0, 1}, {1, 0}, {1, 2}, {2, 1}, {0, 2}, {2, 0}};

const SmallCase SMALL_CASES[] = {
    {"one edge, symmetric data", {{0, 1}, {1, 0}}, true, "density", 0, -1, 1},
    {"one edge, symmetric data", {{0, 1}, {1, 0}}, true, "recip", 0, -1, 2},
    {"one edge, symmetric data", {{0, 1}, {1, 0}}, true, "density", 0, 2, 1},
    {"3-cycle", CYCLE, false, "cycle3", 0, -1, 1},
    {"3-cycle", CYCLE, false, "transTrip", 0, -1, 0},
    {"3-cycle, 0 -> 2 closes 0 -> 1 -> 2", CYCLE, false, "transTrip", 0, 2, 1},
    {"3-cycle, 0 -> 2 closes no cycle", CYCLE, false, "cycle3", 0, 2, 0},
    {"symmetric triangle", TRIANGLE, true, "transTriads", 0, -1, 1},
    {"symmetric triangle", TRIANGLE, true, "transTriads", 0, 1, 1},
    {"symmetric triangle", TRIANGLE, true, "transTriads", 2, 0, 1},
    {"0 -> 1, 2 -> 1: creating 0 -> 2 makes 0 -> 1 transitive", {{0, 1}, {2, 1}}, false,
        "transTies", 0, 2, 1},
    {"withdrawing 0 -> 2 leaves 0 -> 1 without a two-path", {{0, 1}, {2, 1}, {0, 2}}, false,
        "transTies", 0, 2, 1},
    {"closing tie 0 -> 2 reciprocated", {{0, 1}, {1, 2}, {0, 2}, {2, 0}}, false, "transRecTrip",
        0, -1, 1},
    {"closing tie 0 -> 2 not reciprocated", {{0, 1}, {1, 2}, {0, 2}}, false, "transRecTrip", 0,
        -1, 0},
};

} // namespace

TEST(StructuralEffectsTest, SmallConfigurations)
{
    for (const SmallCase& row : SMALL_CASES)
    {
        SCOPED_TRACE(std::string(row.label) + ": " + row.name);
        EffectSetup setup(3, row.symmetricData);
        addTies(setup.current(), row.ties);
        std::unique_ptr<NetworkEffect> effect = setup.effect(row.name);
        if (row.alter < 0)
        {
            EXPECT_NEAR(effect->evaluationStatistic(), row.expected, 1e-12);
        }
        else
        {
            setup.prepare(*effect, row.ego);
            EXPECT_EQ(effect->calculateContribution(row.alter), row.expected);
        }
    }
}

// An ego without ties, next to a 3-cycle: nothing but density contributes
// or counts for it.
TEST(StructuralEffectsTest, EgoWithoutTiesGivesZeroExceptDensity)
{
    EffectSetup setup(4);
    addTies(setup.current(), CYCLE);
    for (const char* name : STRUCTURAL_NAMES)
    {
        SCOPED_TRACE(name);
        std::unique_ptr<NetworkEffect> effect = setup.effect(name);
        double expected = std::string(name) == "density" ? 1 : 0;
        setup.prepare(*effect, 3);
        for (int j = 0; j < 3; j++)
        {
            EXPECT_EQ(effect->calculateContribution(j), expected) << "alter " << j;
            EXPECT_EQ(effect->tieStatistic(j), expected) << "alter " << j;
        }
        EXPECT_EQ(actorValues(effect->evaluationStatistic(true), 4)[3], 0);
    }
}

TEST(StructuralEffectsTest, FactoryBuildsTheTripletSwitches)
{
    struct Row
    {
        const char* name;
        bool twoPaths;
        bool inStars;
    };
    EffectSetup setup(3);
    for (Row row : {Row{"transTrip", true, true}, Row{"transTrip1", true, false},
             Row{"transTrip2", false, true}})
    {
        std::unique_ptr<NetworkEffect> effect = setup.effect(row.name);
        TransitiveTripletsEffect* pTriplets = dynamic_cast<TransitiveTripletsEffect*>(effect.get());
        ASSERT_NE(pTriplets, nullptr) << row.name;
        EXPECT_EQ(pTriplets->twoPaths(), row.twoPaths) << row.name;
        EXPECT_EQ(pTriplets->inStars(), row.inStars) << row.name;
    }
    EXPECT_TRUE(setup.effect("density")->egoEffect());
    EXPECT_FALSE(setup.effect("recip")->egoEffect());
}

// The cache of a two-mode network has none of the one-mode tables and no
// in-tie values: every effect but density refuses such a variable when it is
// bound, instead of reading through a missing table later.
TEST(StructuralEffectsTest, TwoModeVariableIsRefusedExceptByDensity)
{
    TwoModeVisits setup;
    std::vector<std::string> names(std::begin(STRUCTURAL_NAMES), std::end(STRUCTURAL_NAMES));
    names.insert(names.end(), std::begin(GMM_NAMES), std::end(GMM_NAMES));
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        std::unique_ptr<NetworkEffect> effect = setup.effect(name);
        ASSERT_NE(effect, nullptr);
        if (name == "density")
        {
            setup.initialize(*effect);
            EXPECT_EQ(effect->evaluationStatistic(), 3);
            setup.cache().initialize(0);
            effect->preprocessEgo(0);
            EXPECT_EQ(effect->calculateContribution(1), 1);
            continue;
        }
        try
        {
            setup.initialize(*effect);
            ADD_FAILURE() << "no exception";
        }
        catch (const std::logic_error& error)
        {
            EXPECT_EQ(std::string(error.what()),
                "Effect '" + name + "' expects a one-mode network");
        }
    }
}
