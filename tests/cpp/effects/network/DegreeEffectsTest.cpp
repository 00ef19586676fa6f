#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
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
using structuraltest::addTies;
using structuraltest::EffectSetup;
using structuraltest::egoChange;
using structuraltest::expectBulkContributions;
using structuraltest::inDegree;
using structuraltest::outDegree;
using structuraltest::root;
using structuraltest::TieList;
using structuraltest::TwoModeVisits;
using tabletest::Matrix;

namespace
{

// The centring values that the data report; not integers, so that a
// missing or doubled centring shows.
const double AVERAGE_IN = 1.375;
const double AVERAGE_OUT = 0.625;

// The shared one-mode variable, whose data report the centring values.
class DegreeSetup : public EffectSetup
{
public:
    explicit DegreeSetup(int n) : EffectSetup(n)
    {
        data().averageInDegree(AVERAGE_IN);
        data().averageOutDegree(AVERAGE_OUT);
    }
};

// ---------------------------------------------------------------------------
// Dense brute force: the value of one tie i -> j from the current network C
// and the start network S; a statistic sums it over the ties of the sender.

int reciprocalDegree(const Matrix& m, int i)
{
    int count = 0;
    for (int h = 0; h < static_cast<int>(m.size()); h++)
        count += h != i && m[i][h] != 0 && m[h][i] != 0;
    return count;
}

int tieCount(const Matrix& m)
{
    int count = 0;
    for (int i = 0; i < static_cast<int>(m.size()); i++)
        count += outDegree(m, i);
    return count;
}

typedef std::function<double(const Matrix& c, const Matrix& s, int i, int j)> TieValue;

struct DegreeRow
{
    const char* name;
    double parameter;
    TieValue value;
    // Whether the contribution is the change of the ego's statistic when
    // the tie is toggled. It is not where the tie statistic reads the start
    // network (an internal parameter rounding to 0 or less for the
    // out-degree popularity and in-degree activity forms): the contribution
    // always reads the current one. The truncated and threshold forms do
    // satisfy it, as their tie value depends only on the alter's out-degree.
    bool toggleIdentity;
};

const std::vector<DegreeRow>& degreeRows()
{
    typedef const Matrix& M;
    static const std::vector<DegreeRow> rows = {
        {"inPop", 0, [](M c, M, int, int j) { return inDegree(c, j); }, true},
        {"inPop.c", 0, [](M c, M, int, int j) { return inDegree(c, j) - AVERAGE_IN; }, true},
        {"inPopSqrt", 0, [](M c, M, int, int j) { return root(inDegree(c, j)); }, true},
        {"outPop", 1, [](M c, M, int, int j) { return outDegree(c, j); }, true},
        {"outPop.c", 1, [](M c, M, int, int j) { return outDegree(c, j) - AVERAGE_OUT; }, true},
        {"outPopSqrt", 1, [](M c, M, int, int j) { return root(outDegree(c, j)); }, true},
        {"outPopMore", 2,
            [](M c, M, int, int j) { return std::max(0, outDegree(c, j) - 2) * 1.0; }, true},
        {"outPopSqrtMore", 2,
            [](M c, M, int, int j) {
                return outDegree(c, j) > 2 ? root(outDegree(c, j)) - root(2) : 0.0;
            },
            true},
        {"outPopThreshold", 2, [](M c, M, int, int j) { return outDegree(c, j) > 2 ? 1.0 : 0.0; },
            true},
        // From the start: integers, without root or centring.
        {"outPop", 0, [](M, M s, int, int j) { return outDegree(s, j); }, false},
        {"outPop", -1, [](M c, M s, int, int j) { return outDegree(s, j) + outDegree(c, j); },
            false},
        {"outPop.c", 0.4, [](M, M s, int, int j) { return outDegree(s, j); }, false},
        {"outPopSqrt", 0, [](M, M s, int, int j) { return outDegree(s, j); }, false},
        {"reciPop", 0, [](M c, M, int, int j) { return reciprocalDegree(c, j); }, true},
        {"reciPopSqrt", 0, [](M c, M, int, int j) { return root(reciprocalDegree(c, j)); }, true},
        {"inAct", 1, [](M c, M, int i, int) { return inDegree(c, i); }, true},
        {"inAct.c", 1, [](M c, M, int i, int) { return inDegree(c, i) - AVERAGE_IN; }, true},
        {"inActSqrt", 1, [](M c, M, int i, int) { return root(inDegree(c, i)); }, true},
        {"inAct", 0, [](M, M s, int i, int) { return inDegree(s, i); }, false},
        {"inAct", -1.6, [](M c, M s, int i, int) { return inDegree(s, i) + inDegree(c, i); },
            false},
        {"inAct.c", 0, [](M, M s, int i, int) { return inDegree(s, i) - AVERAGE_IN; }, false},
        {"inActSqrt", -1,
            [](M c, M s, int i, int) { return root(inDegree(s, i) + inDegree(c, i)); }, false},
        {"outAct", 0, [](M c, M, int i, int) { return outDegree(c, i); }, true},
        {"outAct.c", 0, [](M c, M, int i, int) { return outDegree(c, i) - AVERAGE_OUT; }, true},
        {"outActSqrt", 0, [](M c, M, int i, int) { return root(outDegree(c, i)); }, true},
        {"reciAct", 0, [](M c, M, int i, int) { return reciprocalDegree(c, i); }, true},
        {"reciAct", 2, [](M c, M, int i, int) { return root(reciprocalDegree(c, i)); }, true},
        {"degPlus", 0, [](M c, M, int i, int j) { return inDegree(c, j) + outDegree(c, i); }, true},
        {"degPlus", 2,
            [](M c, M, int i, int j) { return root(inDegree(c, j)) + root(outDegree(c, i)); },
            true},
        {"degPlus.c", 0,
            [](M c, M, int i, int j) {
                return inDegree(c, j) + outDegree(c, i) - 2 * AVERAGE_OUT;
            },
            true},
        // (L / n - c) d: each tie of the ego counts L / n - c.
        {"avDeg", 0.7,
            [](M c, M, int, int) { return tieCount(c) / static_cast<double>(c.size()) - 0.7; },
            true},
    };
    return rows;
}

std::vector<double> bruteForceActorValues(const TieValue& value, const Matrix& c,
    const Matrix& s)
{
    std::vector<double> values(c.size(), 0.0);
    for (int i = 0; i < static_cast<int>(c.size()); i++)
        for (int j = 0; j < static_cast<int>(c.size()); j++)
            if (c[i][j] != 0)
                values[i] += value(c, s, i, j);
    return values;
}

// A current network that keeps about 60% of the start network's tie
// variables and draws the others anew, so that degrees differ between the
// two networks.
void perturb(const Network& start, Network& current, double density, std::mt19937& rng)
{
    std::bernoulli_distribution keep(0.6), tie(density);
    for (int i = 0; i < start.n(); i++)
        for (int j = 0; j < start.m(); j++)
            if (i != j)
                current.setTieValue(i, j, keep(rng) ? start.tieValue(i, j) : tie(rng) ? 2 : 0);
}

struct RandomCase
{
    unsigned seed;
    double density;
    double reciprocity;
};

const RandomCase RANDOM_CASES[] = {{21, 0.15, 0.0}, {22, 0.3, 0.6}, {23, 0.5, 0.3},
    {24, 0.7, 0.8}};

void fillCase(DegreeSetup& setup, const RandomCase& randomCase)
{
    std::mt19937 rng(randomCase.seed);
    tabletest::fillRandomly(setup.start(), randomCase.density, randomCase.reciprocity, rng);
    perturb(setup.start(), setup.current(), randomCase.density, rng);
}

std::string label(const DegreeRow& row, const RandomCase& randomCase)
{
    return std::string(row.name) + " p " + std::to_string(row.parameter) + " seed " +
        std::to_string(randomCase.seed);
}

} // namespace

// The statistics, per actor and in total, against dense counts; this pins
// down the meaning of every short name and parameter, the centring and the
// forms that read the start network.
TEST(DegreeEffectsTest, StatisticsEqualDenseCountsOnRandomNetworks)
{
    const int n = 9;
    for (const RandomCase& randomCase : RANDOM_CASES)
    {
        DegreeSetup setup(n);
        fillCase(setup, randomCase);
        Matrix c = tabletest::denseMatrix(setup.current());
        Matrix s = tabletest::denseMatrix(setup.start());
        for (const DegreeRow& row : degreeRows())
        {
            SCOPED_TRACE(label(row, randomCase));
            std::unique_ptr<NetworkEffect> effect = setup.effect(row.name, row.parameter);
            std::vector<double> expected = bruteForceActorValues(row.value, c, s);
            std::vector<double> actual = actorValues(effect->evaluationStatistic(true), n);
            double total = 0;
            for (int i = 0; i < n; i++)
            {
                EXPECT_NEAR(actual[i], expected[i], 1e-9) << "actor " << i;
                total += expected[i];
            }
            EXPECT_NEAR(effect->evaluationStatistic(), total, 1e-9);
        }
    }
}

// A contribution is what creating the tie adds to the ego's statistic, for
// an absent tie and for a present one alike.
TEST(DegreeEffectsTest, ContributionsEqualStatisticChangesOnRandomNetworks)
{
    const int n = 8;
    for (const RandomCase& randomCase : RANDOM_CASES)
    {
        DegreeSetup setup(n);
        fillCase(setup, randomCase);
        for (const DegreeRow& row : degreeRows())
        {
            if (!row.toggleIdentity)
                continue;
            SCOPED_TRACE(label(row, randomCase));
            std::unique_ptr<NetworkEffect> effect = setup.effect(row.name, row.parameter);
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
                    EXPECT_NEAR(contribution, egoChange(setup.current(), *effect, i, j), 1e-9)
                        << "ego " << i << ", alter " << j;
                }
            }
        }
    }
}

// The four activity classes weigh lost (or gained) ties by their sender's
// degrees at the start of the period, whichever network the effect is bound
// to; the per-actor form gives the same sum.
TEST(DegreeEffectsTest, EndowmentAndCreationWeighTiesByStartDegrees)
{
    typedef const Matrix& M;
    struct Row
    {
        const char* name;
        double parameter;
        std::function<double(M s, int k)> value;
    };
    const Row rows[] = {
        {"inAct", 1, [](M s, int k) { return inDegree(s, k); }},
        {"inAct.c", 0, [](M s, int k) { return inDegree(s, k) - AVERAGE_IN; }},
        {"inActSqrt", 1, [](M s, int k) { return root(inDegree(s, k)); }},
        {"outAct", 0, [](M s, int k) { return outDegree(s, k); }},
        {"outAct.c", 0, [](M s, int k) { return outDegree(s, k) - AVERAGE_OUT; }},
        {"outActSqrt", 0, [](M s, int k) { return root(outDegree(s, k)); }},
        {"degPlus", 0, [](M s, int k) { return 2 * inDegree(s, k); }},
        {"degPlus.c", 0, [](M s, int k) { return 2 * inDegree(s, k) - 2 * AVERAGE_OUT; }},
        {"degPlus", 2, [](M s, int k) { return root(inDegree(s, k)); }},
    };
    const int n = 9;
    for (const RandomCase& randomCase : RANDOM_CASES)
    {
        DegreeSetup setup(n);
        fillCase(setup, randomCase);
        std::mt19937 rng(randomCase.seed + 100);
        Network changed(n, n);
        tabletest::fillRandomly(changed, 0.3, 0.3, rng);
        Matrix s = tabletest::denseMatrix(setup.start());
        Matrix t = tabletest::denseMatrix(changed);
        for (const Row& row : rows)
        {
            SCOPED_TRACE(std::string(row.name) + " p " + std::to_string(row.parameter) +
                " seed " + std::to_string(randomCase.seed));
            std::unique_ptr<NetworkEffect> effect = setup.effect(row.name, row.parameter);
            double expected = 0;
            for (int k = 0; k < n; k++)
                expected += outDegree(t, k) * row.value(s, k);
            EXPECT_NEAR(effect->endowmentStatistic(&changed), expected, 1e-9);
            EXPECT_NEAR(effect->creationStatistic(&changed), expected, 1e-9);
            std::pair<double, double*> endowment = effect->endowmentStatistic(&changed, true);
            EXPECT_NEAR(endowment.first, expected, 1e-9);
            std::vector<double> perActor = actorValues(endowment, n);
            std::pair<double, double*> creation = effect->creationStatistic(&changed, true);
            EXPECT_NEAR(creation.first, expected, 1e-9);
            EXPECT_EQ(actorValues(creation, n), perActor);
            for (int k = 0; k < n; k++)
                EXPECT_NEAR(perActor[k], outDegree(t, k) * row.value(s, k), 1e-9) << k;
        }
    }
}

namespace
{

// One contribution (alter >= 0) or tie statistic (alter -1 - j for alter
// j) of ego 0 on a small current network, with the start network where a
// form reads it.
struct HandCase
{
    const char* label;
    const char* name;
    double parameter;
    TieList current;
    TieList start;
    int alter;
    double expected;
};

// Actor 1 has out-degree 2, actor 2 out-degree 5 (over actors 0 .. 6).
const TieList OUT_2_AND_5 = {{1, 3}, {1, 4}, {2, 0}, {2, 3}, {2, 4}, {2, 5}, {2, 6}};
// Actor 1 has three mutual ties and a one-way tie to 0; 0 -> 2 is not
// reciprocated.
const TieList MUTUAL_1 = {{1, 3}, {3, 1}, {1, 4}, {4, 1}, {1, 5}, {5, 1}, {1, 0}, {0, 2}};

const HandCase HAND_CASES[] = {
    {"cut-off 2, out-degree 2", "outPopMore", 2, OUT_2_AND_5, {}, 1, 0},
    {"cut-off 2, out-degree 5", "outPopMore", 2, OUT_2_AND_5, {}, 2, 3},
    {"cut-off 2, out-degree 2", "outPopThreshold", 2, OUT_2_AND_5, {}, 1, 0},
    {"cut-off 2, out-degree 5", "outPopThreshold", 2, OUT_2_AND_5, {}, 2, 1},
    {"cut-off 2.4 rounds to a root of 2", "outPopSqrtMore", 2.4, OUT_2_AND_5, {}, 2,
        std::sqrt(5.0) - std::sqrt(2.0)},
    {"p 0: start out-degree of the alter", "outPop", 0, OUT_2_AND_5, {{2, 1}}, -1 - 2, 1},
    {"p 1: current out-degree of the alter", "outPop", 1, OUT_2_AND_5, {{2, 1}}, -1 - 2, 5},
    {"p 0.4 rounds to 0", "outPopSqrt", 0.4, OUT_2_AND_5, {{2, 1}}, -1 - 2, 1},
    {"p -0.6 rounds to -1: both out-degrees", "outPop", -0.6, OUT_2_AND_5, {{2, 1}}, -1 - 2, 6},
    {"p 0.6 rounds to 1", "inAct", 0.6, {{1, 0}, {0, 3}}, {{2, 0}, {3, 0}, {4, 0}}, -1 - 3, 1},
    {"p 0.4 rounds to 0: the ego's start in-degree", "inAct", 0.4, {{1, 0}, {0, 3}},
        {{2, 0}, {3, 0}, {4, 0}}, -1 - 3, 3},
    // 1 -> 0 is there, so 0 -> 1 makes the fourth mutual tie of actor 1.
    {"mutual alter, tie absent", "reciPop", 0, MUTUAL_1, {}, 1, 4},
    {"ego's only tie is one-way", "reciAct", 2, MUTUAL_1, {}, 2, 0},
    {"no ties: 1 sqrt(1) - 0", "outActSqrt", 0, {}, {}, 3, 1},
    // 4 actors, L = 3, d = 1 (the tie 0 -> 1): x = (3 + 1) / 4 - 0.5 = 0.5;
    // creating a tie adds (L + d + 1) / n - c = x + 1 / n.
    {"x + 1/n for an absent tie", "avDeg", 0.5, {{0, 1}, {2, 3}, {3, 2}}, {}, 2, 0.75},
    {"x - 1/n for a present tie", "avDeg", 0.5, {{0, 1}, {2, 3}, {3, 2}}, {}, 1, 0.25},
};

} // namespace

TEST(DegreeEffectsTest, HandCountedValues)
{
    for (const HandCase& row : HAND_CASES)
    {
        SCOPED_TRACE(std::string(row.name) + ": " + row.label);
        int n = row.name == std::string("avDeg") ? 4 : 7;
        DegreeSetup setup(n);
        addTies(setup.current(), row.current);
        addTies(setup.start(), row.start);
        std::unique_ptr<NetworkEffect> effect = setup.effect(row.name, row.parameter);
        setup.prepare(*effect, 0);
        double actual = row.alter >= 0 ? effect->calculateContribution(row.alter)
                                       : effect->tieStatistic(-1 - row.alter);
        EXPECT_NEAR(actual, row.expected, 1e-12);
    }
}

// The centring value belongs to the group being simulated: it is read again
// at every binding, and never from the description.
TEST(DegreeEffectsTest, CentringIsReadAgainAtEveryBinding)
{
    DegreeSetup setup(4);
    addTies(setup.current(), {{0, 1}, {2, 1}});
    struct Row
    {
        const char* name;
        double plain;
    };
    // Ego 0, alter 1 (present): in(1) = 2, in(0) = 0, out(0) = 1.
    for (Row row : {Row{"inPop.c", 2}, Row{"inAct.c", 0}, Row{"outPop.c", 0},
             Row{"outAct.c", 1}, Row{"degPlus.c", 2 + 1}})
    {
        SCOPED_TRACE(row.name);
        std::string name = row.name;
        bool in = name == "inPop.c" || name == "inAct.c";
        double factor = name == "degPlus.c" ? 2 : 1;
        setup.data().averageInDegree(AVERAGE_IN);
        setup.data().averageOutDegree(AVERAGE_OUT);
        std::unique_ptr<NetworkEffect> effect = setup.effect(row.name, 1);
        setup.prepare(*effect, 0);
        double before = effect->calculateContribution(1);
        setup.data().averageInDegree(AVERAGE_IN + 1);
        setup.data().averageOutDegree(AVERAGE_OUT + 1);
        EXPECT_EQ(effect->calculateContribution(1), before);
        setup.bind(*effect);
        setup.prepare(*effect, 0);
        EXPECT_NEAR(before - effect->calculateContribution(1), factor, 1e-12);
        EXPECT_NEAR(before, row.plain - factor * (in ? AVERAGE_IN : AVERAGE_OUT), 1e-12);
    }
}

TEST(DegreeEffectsTest, ConstructionRefusesContradictoryForms)
{
    DegreeSetup setup(3);
    struct Row
    {
        const char* name;
        double parameter;
        const char* message;
    };
    for (Row row : {Row{"degPlus.c", 2,
                        "centering and square root may not be combined for degree activity "
                        "plus popularity effect."},
             Row{"degPlus.c", 7.5,
                 "centering and square root may not be combined for degree activity plus "
                 "popularity effect."},
             // The cut-off would be the root of a negative number.
             Row{"outPopSqrtMore", -0.6,
                 "The internal effect parameter of outPopSqrtMore may not be negative"}})
    {
        SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.parameter));
        try
        {
            setup.effect(row.name, row.parameter);
            ADD_FAILURE() << "no exception";
        }
        catch (const std::logic_error& error)
        {
            EXPECT_EQ(std::string(error.what()), row.message);
        }
    }
    EXPECT_NO_THROW(setup.effect("degPlus.c", 1.9));
    EXPECT_NO_THROW(setup.effect("outPopSqrtMore", -0.4));
}

// Reciprocated degrees exist only in one-mode networks; the degree effects
// that need none work on two-mode ones.
TEST(DegreeEffectsTest, ReciprocatedDegreesNeedAOneModeNetwork)
{
    TwoModeVisits setup;

    struct Row
    {
        const char* name;
        double parameter;
        const char* message;
    };
    const char* popularityMessage =
        "One-mode network expected in ReciprocalDegreePopularityEffect";
    const char* activityMessage = "One-mode network expected in ReciprocalDegreeBehaviorEffect";
    for (Row row : {Row{"reciPop", 0, popularityMessage}, Row{"reciPopSqrt", 0, popularityMessage},
             Row{"reciAct", 0, activityMessage}, Row{"reciAct", 2, activityMessage}})
    {
        SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.parameter));
        std::unique_ptr<NetworkEffect> effect = setup.effect(row.name, row.parameter);
        ASSERT_NE(effect, nullptr);
        setup.initialize(*effect);
        setup.cache().initialize(0);
        effect->preprocessEgo(0);
        for (int step = 0; step < 3; step++)
        {
            try
            {
                if (step == 0)
                    effect->calculateContribution(1);
                else if (step == 1)
                    effect->tieStatistic(1);
                else
                    effect->evaluationStatistic();
                ADD_FAILURE() << "no exception at step " << step;
            }
            catch (const std::runtime_error& error)
            {
                EXPECT_EQ(std::string(error.what()), row.message) << "step " << step;
            }
        }
    }

    // In-degrees of the events and out-degrees of the actors.
    std::unique_ptr<NetworkEffect> popularity = setup.effect("inPop");
    setup.initialize(*popularity);
    EXPECT_EQ(popularity->evaluationStatistic(), 1 + 2 + 2);
    std::unique_ptr<NetworkEffect> activity = setup.effect("outAct");
    setup.initialize(*activity);
    EXPECT_EQ(activity->evaluationStatistic(), 4 + 1);
    setup.cache().initialize(2);
    activity->preprocessEgo(2);
    EXPECT_EQ(activity->calculateContribution(0), 3);
}
