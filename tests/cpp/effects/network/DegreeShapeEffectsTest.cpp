#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ActorSet.h"
#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "effects/NetworkEffect.h"
#include "effects/StructuralEffectTestSupport.h"
#include "effects/network/TruncatedOutdegreeEffect.h"
#include "model/EffectInfo.h"
#include "model/tables/TableTestSupport.h"
#include "network/Network.h"
#include "network/OneModeNetwork.h"

using namespace korva;
using structuraltest::actorValues;
using structuraltest::addTies;
using structuraltest::expectBulkContributions;
using structuraltest::EffectSetup;
using structuraltest::inDegree;
using structuraltest::outDegree;
using structuraltest::root;
using structuraltest::statisticChange;
using structuraltest::TieList;
using tabletest::Matrix;

namespace
{

// ---------------------------------------------------------------------------
// Dense brute force on the current network as a matrix (senders by
// receivers): the statistic of one ego.

typedef std::function<double(const Matrix& c, int i)> EgoValue;

// The sum over the ego's ties of a value of the tie.
EgoValue overTies(std::function<double(const Matrix& c, int i, int j)> value)
{
    return [value](const Matrix& c, int i) {
        double sum = 0;
        for (int j = 0; j < static_cast<int>(c[i].size()); j++)
            if (c[i][j] != 0)
                sum += value(c, i, j);
        return sum;
    };
}

// The number of receivers k with in-degree at least t and, when asked, no
// out-ties; the value of ego 0 alone.
EgoValue receiverCount(int t, bool noOutTies)
{
    return [t, noOutTies](const Matrix& c, int i) {
        if (i != 0)
            return 0.0;
        double count = 0;
        for (int k = 0; k < static_cast<int>(c[0].size()); k++)
            count += inDegree(c, k) >= t && !(noOutTies && outDegree(c, k) > 0);
        return count;
    };
}

// Assortativity: g(a(i)) g(b(j)) per tie, g the root or the identity.
EgoValue assortativity(bool egoIn, bool alterIn, bool useRoot)
{
    return overTies([=](const Matrix& c, int i, int j) {
        int a = egoIn ? inDegree(c, i) : outDegree(c, i);
        int b = alterIn ? inDegree(c, j) : outDegree(c, j);
        return useRoot ? root(a) * root(b) : static_cast<double>(a) * b;
    });
}

struct ShapeRow
{
    const char* name;
    double parameter;
    EgoValue value;
    // Whether the form reads only degrees of its own role, and so runs on
    // two-mode networks.
    bool twoMode;
    // A count over the whole network, held by ego 0: the contribution is
    // the change of that count, not of the (zero) value of the ego.
    bool networkLevel;
};

const std::vector<ShapeRow>& shapeRows()
{
    typedef const Matrix& M;
    static const std::vector<ShapeRow> rows = {
        {"outTrunc", 2, [](M c, int i) { return std::min(outDegree(c, i), 2) * 1.0; }, true,
            false},
        {"outTrunc2", 3.4, [](M c, int i) { return std::min(outDegree(c, i), 3) * 1.0; }, true,
            false},
        {"outMore", 2, [](M c, int i) { return std::max(outDegree(c, i) - 2, 0) * 1.0; }, true,
            false},
        {"outMore2", 1, [](M c, int i) { return std::max(outDegree(c, i) - 1, 0) * 1.0; }, true,
            false},
        {"outMore3", 3, [](M c, int i) { return std::max(outDegree(c, i) - 3, 0) * 1.0; }, true,
            false},
        {"outIso", 0, [](M c, int i) { return outDegree(c, i) == 0 ? 1.0 : 0.0; }, true, false},
        {"outThreshold", 2, [](M c, int i) { return outDegree(c, i) > 2 ? 1.0 : 0.0; }, true,
            false},
        {"outThreshold2", 4, [](M c, int i) { return outDegree(c, i) > 4 ? 1.0 : 0.0; }, true,
            false},
        {"outInv", 1, [](M c, int i) { return 1 / (outDegree(c, i) + 1.0); }, true, false},
        {"outInv", 2.5, [](M c, int i) { return 1 / (outDegree(c, i) + 2.5); }, true, false},
        {"outSqInv", 1,
            [](M c, int i) {
                double y = outDegree(c, i) + 1.0;
                return 1 / (y * (y + 1));
            },
            true, false},
        {"outSqInv", 1.5,
            [](M c, int i) {
                double y = outDegree(c, i) + 1.5;
                return 1 / (y * (y + 1));
            },
            true, false},
        {"outOutAss", 0, assortativity(false, false, false), false, false},
        {"outOutAss", 2, assortativity(false, false, true), false, false},
        {"outInAss", 0, assortativity(false, true, false), true, false},
        {"outInAss", 2, assortativity(false, true, true), true, false},
        {"inOutAss", 1, assortativity(true, false, false), false, false},
        {"inOutAss", 2, assortativity(true, false, true), false, false},
        {"inInAss", 0, assortativity(true, true, false), false, false},
        {"inInAss", 2, assortativity(true, true, true), false, false},
        {"isolateNet", 0,
            [](M c, int i) { return inDegree(c, i) == 0 && outDegree(c, i) == 0 ? 1.0 : 0.0; },
            false, false},
        {"isolatePop", 0,
            overTies([](M c, int, int j) {
                return inDegree(c, j) == 1 && outDegree(c, j) == 0 ? 1.0 : 0.0;
            }),
            false, false},
        {"inIsDegree", 0,
            [](M c, int i) { return inDegree(c, i) == 0 ? outDegree(c, i) * 1.0 : 0.0; }, false,
            false},
        {"antiIso", 0, receiverCount(1, true), false, true},
        {"antiInIso", 0, receiverCount(1, false), true, true},
        {"antiInIso2", 0, receiverCount(2, false), true, true},
        {"in2Plus", 0, receiverCount(2, false), true, true},
        {"in3Plus", 0, receiverCount(3, false), true, true},
    };
    return rows;
}

struct RandomCase
{
    unsigned seed;
    int n;
    int m;
    bool oneMode;
    double density;
    double reciprocity;
};

// Sparse and dense one-mode networks, and two-mode ones with fewer and with
// more receivers than senders, so that a degree read in the wrong role
// shows (or reads out of range).
const RandomCase RANDOM_CASES[] = {
    {41, 9, 9, true, 0.12, 0.0},
    {42, 9, 9, true, 0.3, 0.6},
    {43, 8, 8, true, 0.55, 0.3},
    {44, 7, 4, false, 0.3, 0},
    {45, 5, 8, false, 0.45, 0},
};

std::string label(const ShapeRow& row, const RandomCase& randomCase)
{
    return std::string(row.name) + " p " + std::to_string(row.parameter) + " seed " +
        std::to_string(randomCase.seed);
}

} // namespace

TEST(DegreeShapeEffectsTest, StatisticsEqualDenseCountsOnRandomNetworks)
{
    for (const RandomCase& randomCase : RANDOM_CASES)
    {
        EffectSetup setup(randomCase.n, randomCase.m, randomCase.oneMode);
        std::mt19937 rng(randomCase.seed);
        tabletest::fillRandomly(setup.network(), randomCase.density, randomCase.reciprocity,
            rng);
        Matrix c = tabletest::denseMatrix(setup.network());
        for (const ShapeRow& row : shapeRows())
        {
            if (!randomCase.oneMode && !row.twoMode)
                continue;
            SCOPED_TRACE(label(row, randomCase));
            std::unique_ptr<NetworkEffect> effect = setup.effect(row.name, row.parameter);
            std::vector<double> actual =
                actorValues(effect->evaluationStatistic(true), randomCase.n);
            double total = 0;
            for (int i = 0; i < randomCase.n; i++)
            {
                EXPECT_NEAR(actual[i], row.value(c, i), 1e-12) << "actor " << i;
                total += row.value(c, i);
            }
            EXPECT_NEAR(effect->evaluationStatistic(), total, 1e-12);
        }
    }
}

// Every contribution is what creating the tie adds to the statistic, for
// absent and present ties alike. For the network-level counts ("antiIso"
// and the in-degree counts) the per-ego value is zero but for ego 0, so the
// contribution is checked against the change of the total instead.
TEST(DegreeShapeEffectsTest, ContributionsEqualStatisticChangesOnRandomNetworks)
{
    for (const RandomCase& randomCase : RANDOM_CASES)
    {
        EffectSetup setup(randomCase.n, randomCase.m, randomCase.oneMode);
        std::mt19937 rng(randomCase.seed);
        tabletest::fillRandomly(setup.network(), randomCase.density, randomCase.reciprocity,
            rng);
        for (const ShapeRow& row : shapeRows())
        {
            if (!randomCase.oneMode && !row.twoMode)
                continue;
            SCOPED_TRACE(label(row, randomCase));
            std::unique_ptr<NetworkEffect> effect = setup.effect(row.name, row.parameter);
            for (int i = 0; i < randomCase.n; i++)
            {
                for (int j = 0; j < randomCase.m; j++)
                {
                    if (randomCase.oneMode && i == j)
                        continue;
                    setup.prepare(*effect, i);
                    if (j == (i == 0 ? 1 : 0))
                        expectBulkContributions(*effect, setup.network(), i);
                    double contribution = effect->calculateContribution(j);
                    EXPECT_NEAR(contribution,
                        statisticChange(setup.network(), *effect, i, j, row.networkLevel), 1e-12)
                        << "ego " << i << ", alter " << j;
                }
            }
        }
    }
}

namespace
{

// A contribution of ego 0 for the alter (alter >= 0) or the per-actor value
// of ego 0 (alter -1), on seven actors with the given ties.
struct HandCase
{
    const char* label;
    const char* name;
    double parameter;
    TieList ties;
    int alter;
    double expected;
};

const TieList EGO_OUT_5 = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}};
const TieList EGO_OUT_2 = {{0, 1}, {0, 2}};
const TieList EGO_OUT_3 = {{0, 1}, {0, 2}, {0, 3}};
// Actor 1 has out-degree 2.
const TieList ALTER_OUT_2 = {{1, 2}, {1, 3}};
// Actor 1 sends ties but receives none; actor 2 neither; actor 3 has
// in-degree 1 (from 4), actor 5 in-degree 2 (from 0 and 4).
const TieList ISOLATE_CASES = {{1, 6}, {4, 3}, {0, 5}, {4, 5}};

const HandCase HAND_CASES[] = {
    {"2.995 + 0.01 truncates to 3", "outTrunc", 2.995, EGO_OUT_5, -1, 3},
    {"a huge threshold acts as no cut", "outTrunc", 1e12, EGO_OUT_5, -1, 5},
    {"a huge threshold leaves nothing more", "outMore", 1e12, EGO_OUT_5, -1, 0},
    {"the parameter is ignored", "outIso", -5, {}, 3, -1},
    {"no out-ties: every absent tie", "outIso", 0, {{1, 0}}, 1, -1},
    {"the only out-tie restores isolation", "outIso", 0, {{0, 2}}, 2, -1},
    {"one out-tie: other alters", "outIso", 0, {{0, 2}}, 3, 0},
    {"c 2, d 2: absent tie", "outThreshold", 2, EGO_OUT_2, 4, 1},
    {"c 2, d 2: present tie", "outThreshold", 2, EGO_OUT_2, 1, 0},
    {"c 2, d 3: present tie", "outThreshold", 2, EGO_OUT_3, 1, 1},
    {"c 2, d 3: absent tie", "outThreshold", 2, EGO_OUT_3, 4, 0},
    {"c 1, first tie: 1/2 - 1", "outInv", 1, {}, 1, -0.5},
    {"c 1, first tie: 1/6 - 1/2", "outSqInv", 1, {}, 1, -1.0 / 3},
    {"p 2: square roots", "outOutAss", 2.0, ALTER_OUT_2, 1, std::sqrt(2.0)},
    {"p just above 2: raw degrees", "outOutAss", 2.0000001, ALTER_OUT_2, 1, 2},
    {"alter without in-ties sends ties", "antiIso", 0, ISOLATE_CASES, 1, 0},
    {"alter without any ties", "antiIso", 0, ISOLATE_CASES, 2, 1},
    {"in-degree 1, absent", "in2Plus", 0, ISOLATE_CASES, 3, 1},
    {"in-degree 2, present", "in2Plus", 0, ISOLATE_CASES, 5, 1},
    {"in-degree 0, absent", "in2Plus", 0, ISOLATE_CASES, 2, 0},
    {"in-degree 2, absent", "in2Plus", 0, {{4, 5}, {3, 5}}, 5, 0},
    {"in-degree 1, present", "in2Plus", 0, {{0, 3}}, 3, 0},
};

} // namespace

TEST(DegreeShapeEffectsTest, HandCountedEdgeCases)
{
    for (const HandCase& row : HAND_CASES)
    {
        SCOPED_TRACE(std::string(row.name) + ": " + row.label);
        EffectSetup setup(7, 7, true);
        addTies(setup.network(), row.ties);
        std::unique_ptr<NetworkEffect> effect = setup.effect(row.name, row.parameter);
        setup.prepare(*effect, 0);
        double actual = row.alter >= 0 ? effect->calculateContribution(row.alter)
                                       : actorValues(effect->evaluationStatistic(true), 7)[0];
        EXPECT_NEAR(actual, row.expected, 1e-12);
    }
}

// "antiIso" counts actors with in-ties and no out-ties, so the ego's first
// out-tie takes the ego itself out of the count when it has in-ties.
TEST(DegreeShapeEffectsTest, AntiIsolateCountsTheEgoLeavingTheCount)
{
    EffectSetup setup(5, 5, true);
    // Ego 0 receives from 1 and sends nothing; 3 receives from 4; 2 is
    // isolated; 1 and 4 send without receiving.
    addTies(setup.network(), {{1, 0}, {4, 3}});
    std::unique_ptr<NetworkEffect> effect = setup.effect("antiIso", 0);
    EXPECT_EQ(effect->evaluationStatistic(), 2); // actors 0 and 3
    setup.prepare(*effect, 0);
    // To the isolated 2: 2 enters, 0 leaves. To 3 (already counted): 0 leaves.
    EXPECT_EQ(effect->calculateContribution(2), 0);
    EXPECT_EQ(effect->calculateContribution(3), -1);
    // To 1, a sender without in-ties: only the ego leaves.
    EXPECT_EQ(effect->calculateContribution(1), -1);
    // Actor 2 has no in-ties, so its first out-tie does not remove it; 4
    // sends ties, so it does not enter.
    setup.prepare(*effect, 2);
    EXPECT_EQ(effect->calculateContribution(4), 0);
}

TEST(DegreeShapeEffectsTest, ConstructionRejectsBadParametersAndForms)
{
    EffectSetup setup(3, 3, true);
    const char* truncated =
        "Truncated/More/Threshold OutdegreeEffect: Parameter value must be at least 1";
    const char* inverse = "InverseOutdegreeEffect: Parameter value must be at least 1";
    const char* squared = "InverseSquaredOutdegreeEffect: Parameter value must be at least 1";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row
    {
        const char* name;
        double parameter;
        const char* message;
    };
    for (Row row : {Row{"outTrunc", 0.98, truncated}, Row{"outMore", 0, truncated},
             Row{"outThreshold", -2, truncated}, Row{"outTrunc2", nan, truncated},
             Row{"outInv", 0.999, inverse}, Row{"outInv", nan, inverse},
             Row{"outSqInv", 0, squared}, Row{"outSqInv", -3, squared}})
    {
        SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.parameter));
        try
        {
            setup.effect(row.name, row.parameter);
            ADD_FAILURE() << "no exception";
        }
        catch (const std::invalid_argument& error)
        {
            EXPECT_EQ(std::string(error.what()), row.message);
        }
    }
    EXPECT_NO_THROW(setup.effect("outTrunc", 0.99));
    EXPECT_NO_THROW(setup.effect("outInv", 1));

    EffectInfo info("net", "outTrunc", "eval", 1, 2, "", "", "");
    struct Form
    {
        bool right;
        bool outIso;
        bool threshold;
        const char* message;
    };
    for (Form form : {Form{false, true, false,
                          "Truncated/MoreThreshold OutdegreeEffect: outIso requires right"},
             Form{false, true, true,
                 "Truncated/MoreThreshold OutdegreeEffect: outIso requires right"},
             Form{true, true, true,
                 "Truncated/MoreThreshold OutdegreeEffect: outThreshold cannot go with outIso "
                 "and right"}})
    {
        try
        {
            TruncatedOutdegreeEffect effect(&info, form.right, form.outIso, form.threshold);
            ADD_FAILURE() << "no exception";
        }
        catch (const std::invalid_argument& error)
        {
            EXPECT_EQ(std::string(error.what()), form.message);
        }
    }
    // Right and threshold without outIso read the parameter.
    EffectInfo low("net", "outTrunc", "eval", 1, 0.5, "", "", "");
    EXPECT_THROW(TruncatedOutdegreeEffect(&low, true, false, true), std::invalid_argument);
}

// The forms that read a degree of the other role (a receiver's out-degree or
// a sender's in-degree) refuse a two-mode network when bound.
TEST(DegreeShapeEffectsTest, MixedRoleFormsNeedAOneModeNetwork)
{
    EffectSetup setup(4, 6, false);
    for (const char* name :
        {"outOutAss", "inOutAss", "inInAss", "isolateNet", "isolatePop", "inIsDegree",
            "antiIso"})
    {
        SCOPED_TRACE(name);
        try
        {
            setup.effect(name, 0);
            ADD_FAILURE() << "no exception";
        }
        catch (const std::logic_error& error)
        {
            EXPECT_EQ(std::string(error.what()),
                std::string("Effect '") + name + "' expects a one-mode network");
        }
    }
}
