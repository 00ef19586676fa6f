#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ActorSet.h"
#include "data/Data.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "effects/NetworkEffect.h"
#include "effects/StructuralEffectTestSupport.h"
#include "model/tables/TableTestSupport.h"
#include "network/Network.h"
#include "network/OneModeNetwork.h"

using namespace korva;
using structuraltest::actorValues;
using structuraltest::addEdges;
using structuraltest::addTies;
using structuraltest::EffectSetup;
using structuraltest::egoChange;
using structuraltest::expectBulkContributions;
using structuraltest::TieList;
using structuraltest::TwoModeVisits;
using tabletest::Matrix;

namespace
{

// Not simple fractions, so that a mean read from the wrong field, or not at
// all, shows.
const double BALANCE_MEAN = 0.37;
const double STRUCTURAL_MEAN = 0.61;

// The shared one-mode variable over three observations with its balance
// and structural means; effects are bound for a chosen period, whose start
// and end observations carry the missing tie variables that the statistics
// leave out.
class BalanceSetup : public EffectSetup
{
public:
    explicit BalanceSetup(int n, bool symmetric = false) : EffectSetup(n, symmetric, 3)
    {
        data().balanceMean(BALANCE_MEAN);
        data().structuralMean(STRUCTURAL_MEAN);
    }
};

// ---------------------------------------------------------------------------
// Dense brute force on 0/1 matrices: C the current ties, M0 and M1 the tie
// variables missing at the start and at the end of the period.

struct Dense
{
    Matrix c;
    Matrix m0;
    Matrix m1;

    int size() const
    {
        return static_cast<int>(c.size());
    }

    bool missing(int a, int b) const
    {
        return m0[a][b] != 0 || m1[a][b] != 0;
    }
};

Matrix binary(const Network& network)
{
    Matrix m = tabletest::denseMatrix(network);
    for (std::vector<int>& row : m)
        for (int& value : row)
            value = value != 0;
    return m;
}

// Out-ties when out is true, else in-ties (the transposed comparison).
double similarityStatistic(const Dense& d, int i, bool out, double mean)
{
    auto x = [&](int a, int b) { return out ? d.c[a][b] : d.c[b][a]; };
    auto missing = [&](int a, int b) { return out ? d.missing(a, b) : d.missing(b, a); };
    double sum = 0;
    for (int j = 0; j < d.size(); j++)
    {
        if (!d.c[i][j])
            continue;
        for (int h = 0; h < d.size(); h++)
        {
            if (h != i && h != j && !missing(i, h) && !missing(j, h))
                sum += mean - (x(i, h) != x(j, h));
        }
    }
    return sum;
}

double betweennessStatistic(const Dense& d, int i)
{
    double sum = 0;
    for (int j = 0; j < d.size(); j++)
    {
        if (!d.c[i][j])
            continue;
        for (int h = 0; h < d.size(); h++)
            sum += h != j && d.c[h][i] && !d.c[h][j] && !d.missing(h, j);
    }
    return sum;
}

double distanceTwoStatistic(const Dense& d, int i, int t, bool symmetric)
{
    double count = 0;
    for (int k = 0; k < d.size(); k++)
    {
        if (k == i || d.c[i][k] || d.missing(i, k))
            continue;
        int twoPaths = 0;
        for (int h = 0; h < d.size(); h++)
            twoPaths += d.c[i][h] && d.c[h][k];
        count += twoPaths >= t;
    }
    return symmetric ? count / 2 : count;
}

struct BalanceRow
{
    const char* name;
    // The ego statistic on the dense data, with the symmetric flag.
    double (*statistic)(const Dense& d, int i, bool symmetric);
};

const BalanceRow BALANCE_ROWS[] = {
    {"balance",
        [](const Dense& d, int i, bool) { return similarityStatistic(d, i, true, BALANCE_MEAN); }},
    {"inStructEq",
        [](const Dense& d, int i, bool) {
            return similarityStatistic(d, i, false, STRUCTURAL_MEAN);
        }},
    {"between", [](const Dense& d, int i, bool) { return betweennessStatistic(d, i); }},
    {"nbrDist2", [](const Dense& d, int i, bool s) { return distanceTwoStatistic(d, i, 1, s); }},
    {"nbrDist2twice",
        [](const Dense& d, int i, bool s) { return distanceTwoStatistic(d, i, 2, s); }},
};

struct RandomCase
{
    unsigned seed;
    double density;
    double reciprocity;
};

const RandomCase RANDOM_CASES[] = {{41, 0.15, 0.0}, {42, 0.3, 0.6}, {43, 0.5, 0.3},
    {44, 0.8, 0.9}};

// Random tie variables missing at each of the three observations.
void addMissing(BalanceSetup& setup, double p, std::mt19937& rng)
{
    std::bernoulli_distribution missing(p);
    int n = setup.current().n();
    for (int observation = 0; observation < 3; observation++)
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++)
                if (i != j && missing(rng))
                    setup.data().missing(i, j, observation, true);
}

Dense dense(BalanceSetup& setup, int period)
{
    return Dense{binary(setup.current()), binary(*setup.data().pMissingTieNetwork(period)),
        binary(*setup.data().pMissingTieNetwork(period + 1))};
}

} // namespace

// Per actor and in total against dense counts, with tie variables missing
// at every observation: only those of the bound period's start and end
// observations may leave actors out, in either period.
TEST(BalanceEffectsTest, StatisticsEqualDenseCountsWithMissingTies)
{
    const int n = 9;
    for (const RandomCase& randomCase : RANDOM_CASES)
    {
        for (bool symmetric : {false, true})
        {
            BalanceSetup setup(n, symmetric);
            std::mt19937 rng(randomCase.seed);
            if (symmetric)
            {
                std::bernoulli_distribution edge(randomCase.density);
                for (int i = 0; i < n; i++)
                    for (int j = i + 1; j < n; j++)
                        if (edge(rng))
                            addEdges(setup.current(), {{i, j}});
            }
            else
            {
                tabletest::fillRandomly(setup.current(), randomCase.density,
                    randomCase.reciprocity, rng);
            }
            addMissing(setup, 0.12, rng);
            for (int period : {0, 1})
            {
                Dense d = dense(setup, period);
                for (const BalanceRow& row : BALANCE_ROWS)
                {
                    SCOPED_TRACE(std::string(row.name) + " seed " +
                        std::to_string(randomCase.seed) + " period " + std::to_string(period) +
                        (symmetric ? " symmetric" : ""));
                    std::unique_ptr<NetworkEffect> effect = setup.effect(row.name, 0, period);
                    std::vector<double> actual = actorValues(effect->evaluationStatistic(true), n);
                    double total = 0;
                    for (int i = 0; i < n; i++)
                    {
                        double expected = row.statistic(d, i, symmetric);
                        EXPECT_NEAR(actual[i], expected, 1e-9) << "actor " << i;
                        total += expected;
                    }
                    // A second calculation on the same effect starts from
                    // fresh marks.
                    EXPECT_NEAR(effect->evaluationStatistic(), total, 1e-9);
                }
            }
        }
    }
}

// A contribution is what creating the tie adds to the ego's statistic, for
// an absent and a present tie alike. This holds without missing tie
// variables only (the contribution counts every third actor), and for the
// distance-two forms only on directed data (their statistic is halved for
// symmetric data, the contribution is not).
TEST(BalanceEffectsTest, ContributionsEqualStatisticChangesOnRandomNetworks)
{
    const int n = 8;
    for (const RandomCase& randomCase : RANDOM_CASES)
    {
        BalanceSetup setup(n);
        std::mt19937 rng(randomCase.seed);
        tabletest::fillRandomly(setup.current(), randomCase.density, randomCase.reciprocity, rng);
        for (const BalanceRow& row : BALANCE_ROWS)
        {
            SCOPED_TRACE(std::string(row.name) + " seed " + std::to_string(randomCase.seed));
            std::unique_ptr<NetworkEffect> effect = setup.effect(row.name);
            for (int i = 0; i < n; i++)
            {
                for (int j = 0; j < n; j++)
                {
                    if (i == j)
                        continue;
                    setup.prepare(*effect, i);
                    if (j == (i == 0 ? 1 : 0))
                        expectBulkContributions(*effect, setup.network(), i);
                    double contribution = effect->calculateContribution(j);
                    EXPECT_NEAR(contribution, egoChange(setup.current(), *effect, i, j), 1e-9)
                        << "ego " << i << ", alter " << j;
                }
            }
        }
    }
}

namespace
{

// A tie statistic (alter >= 0) or the ego statistic (alter -1) of ego 0 on
// three or four actors, with tie variables missing at the start (observation
// 0) or the end (1) of period 0.
struct HandCase
{
    const char* label;
    const char* name;
    TieList current;
    TieList missingAtStart;
    TieList missingAtEnd;
    int alter;
    double expected;
};

// Actors 0 = i (or a), 1 = h (or b), 2 = j (or c), 3 = h'.
const HandCase HAND_CASES[] = {
    {"a and b agree on c: 1 valid actor times 0.5", "balance", {{0, 1}, {0, 2}, {1, 2}}, {}, {},
        1, 0.5},
    {"b -> c missing at the end leaves no valid actor", "balance", {{0, 1}, {0, 2}, {1, 2}}, {},
        {{1, 2}}, 1, 0},
    {"a -> c missing at the start and the end counts once", "balance", {{0, 1}, {1, 2}},
        {{0, 2}}, {{0, 2}}, 1, 0},
    {"h -> i -> j is open", "between", {{1, 0}, {0, 2}}, {}, {}, 2, 1},
    {"h -> j closes it", "between", {{1, 0}, {0, 2}, {1, 2}}, {}, {}, 2, 0},
    {"h -> j missing at the start", "between", {{1, 0}, {0, 2}}, {{1, 2}}, {}, 2, 0},
    {"h -> j missing at the end", "between", {{1, 0}, {0, 2}}, {}, {{1, 2}}, 2, 0},
    {"h -> j present and missing at both ends counts once", "between", {{1, 0}, {0, 2}, {1, 2},
        {3, 0}}, {{1, 2}}, {{1, 2}}, 2, 1},
    {"j -> i is not a broker's in-tie", "between", {{1, 0}, {2, 0}, {0, 2}}, {}, {}, 2, 1},
    {"i -> h -> k", "nbrDist2", {{0, 1}, {1, 2}}, {}, {}, -1, 1},
    {"one two-path is not twice", "nbrDist2twice", {{0, 1}, {1, 2}}, {}, {}, -1, 0},
    {"i -> h' -> k is the second", "nbrDist2twice", {{0, 1}, {1, 2}, {0, 3}, {3, 2}}, {}, {},
        -1, 1},
    {"i -> k missing at the start", "nbrDist2", {{0, 1}, {1, 2}}, {{0, 2}}, {}, -1, 0},
    {"i -> k missing at the end", "nbrDist2", {{0, 1}, {1, 2}}, {}, {{0, 2}}, -1, 0},
    {"k -> i -> k: the ego is not its own distance-two actor", "nbrDist2",
        {{0, 1}, {1, 0}}, {}, {}, -1, 0},
};

} // namespace

TEST(BalanceEffectsTest, HandCountedValues)
{
    for (const HandCase& row : HAND_CASES)
    {
        SCOPED_TRACE(std::string(row.name) + ": " + row.label);
        BalanceSetup setup(row.name == std::string("balance") ? 3 : 4);
        setup.data().balanceMean(0.5);
        addTies(setup.current(), row.current);
        for (const auto& tie : row.missingAtStart)
            setup.data().missing(tie.first, tie.second, 0, true);
        for (const auto& tie : row.missingAtEnd)
            setup.data().missing(tie.first, tie.second, 1, true);
        std::unique_ptr<NetworkEffect> effect = setup.effect(row.name);
        double actual = row.alter >= 0 ? setup.tieStatistic(*effect, 0, row.alter)
                                       : setup.egoStatistic(*effect, 0);
        EXPECT_NEAR(actual, row.expected, 1e-12);
    }
}

// The means belong to the group being simulated: read again at every
// binding.
TEST(BalanceEffectsTest, MeansAreReadAgainAtEveryBinding)
{
    BalanceSetup setup(5);
    addTies(setup.current(), {{0, 1}, {1, 2}, {3, 0}});
    for (const char* name : {"balance", "inStructEq"})
    {
        SCOPED_TRACE(name);
        setup.data().balanceMean(BALANCE_MEAN);
        setup.data().structuralMean(STRUCTURAL_MEAN);
        std::unique_ptr<NetworkEffect> effect = setup.effect(name);
        setup.prepare(*effect, 0);
        double before = effect->calculateContribution(2);
        double statistic = effect->evaluationStatistic();
        setup.data().balanceMean(BALANCE_MEAN + 1);
        setup.data().structuralMean(STRUCTURAL_MEAN + 1);
        setup.prepare(*effect, 0);
        EXPECT_EQ(effect->calculateContribution(2), before);
        setup.bind(*effect);
        setup.prepare(*effect, 0);
        // n - 2 third actors per tie; three ties.
        EXPECT_NEAR(effect->calculateContribution(2) - before, 3, 1e-12);
        EXPECT_NEAR(effect->evaluationStatistic() - statistic, 3 * 3, 1e-12);
    }
}

// The marks of the distance-two statistic sit above a base of n times the
// ego, which for some 46,000 actors and more leaves the range of an int.
TEST(BalanceEffectsTest, DistanceTwoCountsTheLastEgosOfALargeNetwork)
{
    const int n = 50000;
    BalanceSetup setup(n);
    // Ego n - 1 reaches n - 4 twice; n - 2 reaches n - 1, n - 3 reaches n - 2.
    addTies(setup.current(), {{n - 1, n - 2}, {n - 1, n - 3}, {n - 2, n - 4}, {n - 3, n - 4},
        {n - 2, n - 3}, {n - 3, n - 1}});
    std::unique_ptr<NetworkEffect> once = setup.effect("nbrDist2");
    std::vector<double> values = actorValues(once->evaluationStatistic(true), n);
    EXPECT_EQ(values[n - 1], 1);
    EXPECT_EQ(values[n - 2], 1);
    EXPECT_EQ(values[n - 3], 1);
    std::unique_ptr<NetworkEffect> twice = setup.effect("nbrDist2twice");
    EXPECT_EQ(twice->evaluationStatistic(), 1);
}

TEST(BalanceEffectsTest, Errors)
{
    // Every effect of the family needs one-mode data; each says so when it is
    // bound, before a contribution could read a table that is not there.
    struct Row
    {
        const char* name;
        const char* message;
    };
    for (Row row : {Row{"balance", "Data for one-mode network variable 'visits' expected."},
             Row{"inStructEq", "Data for one-mode network variable 'visits' expected."},
             Row{"between", "Effect 'between' expects a one-mode network"},
             Row{"nbrDist2", "One-mode network data expected in distance 2 effect."},
             Row{"nbrDist2twice", "One-mode network data expected in distance 2 effect."}})
    {
        SCOPED_TRACE(row.name);
        TwoModeVisits visits;
        std::unique_ptr<NetworkEffect> effect = visits.effect(row.name);
        ASSERT_NE(effect, nullptr);
        try
        {
            visits.initialize(*effect);
            ADD_FAILURE() << "no exception";
        }
        catch (const std::logic_error& error)
        {
            EXPECT_EQ(std::string(error.what()), row.message);
        }
    }

    // Lost or gained ties have no distance-two count; the forms with the
    // per-actor flag are the interface's, counting on the given ties.
    const int n = 7;
    BalanceSetup setup(n);
    std::mt19937 rng(45);
    tabletest::fillRandomly(setup.current(), 0.3, 0.3, rng);
    Network changed(n, n);
    tabletest::fillRandomly(changed, 0.35, 0.3, rng);
    addMissing(setup, 0.1, rng);
    Dense d{binary(changed), binary(*setup.data().pMissingTieNetwork(0)),
        binary(*setup.data().pMissingTieNetwork(1))};
    for (const char* name : {"nbrDist2", "nbrDist2twice"})
    {
        SCOPED_TRACE(name);
        std::unique_ptr<NetworkEffect> effect = setup.effect(name);
        for (bool creation : {false, true})
        {
            try
            {
                creation ? effect->creationStatistic(&changed)
                         : effect->endowmentStatistic(&changed);
                ADD_FAILURE() << "no exception";
            }
            catch (const std::logic_error& error)
            {
                EXPECT_EQ(std::string(error.what()),
                    "Endowment effect not supported for distance 2 effects.");
            }
        }
        int t = name == std::string("nbrDist2") ? 1 : 2;
        std::vector<double> endowment = actorValues(effect->endowmentStatistic(&changed, true), n);
        std::vector<double> creation = actorValues(effect->creationStatistic(&changed, true), n);
        for (int i = 0; i < n; i++)
        {
            EXPECT_EQ(endowment[i], distanceTwoStatistic(d, i, t, false)) << i;
            EXPECT_EQ(creation[i], endowment[i]) << i;
        }
    }
}
