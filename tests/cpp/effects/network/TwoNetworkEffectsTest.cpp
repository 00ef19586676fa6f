#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ActorSet.h"
#include "data/Data.h"
#include "effects/network/DoubleOutActEffect.h"
#include "effects/NetworkEffect.h"
#include "effects/StructuralEffectTestSupport.h"
#include "model/EffectInfo.h"
#include "model/State.h"
#include "model/tables/Cache.h"
#include "model/tables/TableTestSupport.h"
#include "network/Network.h"
#include "network/OneModeNetwork.h"

using namespace korva;
using structuraltest::actorValues;
using structuraltest::addTies;
using structuraltest::createNetworkEffect;
using structuraltest::egoChange;
using structuraltest::expectBulkContributions;
using structuraltest::TieList;
using tabletest::Matrix;

namespace
{

// The shapes of the own network X and the second network W: one-mode among
// n actors, or two-mode from the actors to m events.
enum Shape
{
    BOTH_ONE_MODE,
    TWO_MODE_OWN,  // X two-mode, W one-mode among the actors
    BOTH_TWO_MODE,
    LOOPS_IN_SECOND,  // both one-mode, W may hold loops
};

const char* shapeName(Shape shape)
{
    switch (shape)
    {
    case BOTH_ONE_MODE:
        return "one-mode";
    case TWO_MODE_OWN:
        return "two-mode X";
    case BOTH_TWO_MODE:
        return "two-mode X and W";
    default:
        return "loops in W";
    }
}

std::unique_ptr<Network> makeNetwork(bool twoMode, int n, int m, bool loops)
{
    if (twoMode)
        return std::unique_ptr<Network>(new Network(n, m));
    return std::unique_ptr<Network>(new OneModeNetwork(n, loops));
}

// Variables "X" and "W" with their observed data; the state holds separate
// current networks of both, which the tests change at will. Effects of X
// name W as their first interaction name.
class TwoNetworkSetup
{
public:
    TwoNetworkSetup(int n, int m, Shape shape) : ldata(2)
    {
        const bool ownTwoMode = shape == TWO_MODE_OWN || shape == BOTH_TWO_MODE;
        const bool secondTwoMode = shape == BOTH_TWO_MODE;
        ActorSet* pActors = ldata.createActorSet("actors", n);
        ActorSet* pEvents = ldata.createActorSet("events", m);
        if (ownTwoMode)
            ldata.createNetworkData("X", pActors, pEvents);
        else
            ldata.createOneModeNetworkData("X", pActors);
        if (secondTwoMode)
            ldata.createNetworkData("W", pActors, pEvents);
        else
            ldata.createOneModeNetworkData("W", pActors);
        lpOwn = makeNetwork(ownTwoMode, n, m, false);
        lpSecond = makeNetwork(secondTwoMode, n, m, shape == LOOPS_IN_SECOND);
        lstate.pNetwork("X", lpOwn.get());
        lstate.pNetwork("W", lpSecond.get());
    }

    Network& own()
    {
        return *lpOwn;
    }

    Network& second()
    {
        return *lpSecond;
    }

    State& state()
    {
        return lstate;
    }

    const EffectInfo* info(const std::string& name, double parameter,
        const std::string& secondName = "W")
    {
        linfos.emplace_back(new EffectInfo("X", name, "eval", 1.0, parameter, secondName, "", ""));
        return linfos.back().get();
    }

    // A new effect of the short name, from the factory except for the
    // double out-activity, which no short name builds; not yet bound.
    std::unique_ptr<NetworkEffect> unbound(const std::string& name, double parameter = 0,
        const std::string& secondName = "W")
    {
        const EffectInfo* pInfo = info(name, parameter, secondName);
        if (name == "doubleOutAct")
            return std::unique_ptr<NetworkEffect>(new DoubleOutActEffect(pInfo));
        return createNetworkEffect(&ldata, pInfo);
    }

    void bind(NetworkEffect& rEffect)
    {
        rEffect.initialize(&ldata, &lstate, 0, &lcache);
    }

    std::unique_ptr<NetworkEffect> effect(const std::string& name, double parameter = 0)
    {
        std::unique_ptr<NetworkEffect> result = unbound(name, parameter);
        bind(*result);
        return result;
    }

    // What the network variable does before asking for contributions.
    void prepare(NetworkEffect& rEffect, int ego)
    {
        lcache.initialize(ego);
        rEffect.preprocessEgo(ego);
    }

private:
    Data ldata;
    std::unique_ptr<Network> lpOwn;
    std::unique_ptr<Network> lpSecond;
    State lstate;
    Cache lcache;
    std::vector<std::unique_ptr<EffectInfo>> linfos;
};

// ---------------------------------------------------------------------------
// Dense brute force of the ego's statistic from X and W.

typedef std::function<double(const Matrix& x, const Matrix& w, int i)> EgoValue;

double f(bool root, int c)
{
    return root ? std::sqrt(static_cast<double>(c)) : c;
}

// Contacts h != i in W sharing an out-neighbour with i in X.
double onlyTwoPath(const Matrix& x, const Matrix& w, int i)
{
    int count = 0;
    for (int h = 0; h < static_cast<int>(w[i].size()); h++)
    {
        if (h == i || !w[i][h])
            continue;
        bool shared = false;
        for (int k = 0; k < static_cast<int>(x[i].size()); k++)
            shared = shared || (x[i][k] && x[h][k]);
        count += shared;
    }
    return count;
}

// Each tie i -> j with i => j counts the senders of both kinds to j.
double doubleInPop(const Matrix& x, const Matrix& w, int i, bool root)
{
    double sum = 0;
    for (int j = 0; j < static_cast<int>(x[i].size()); j++)
    {
        if (!x[i][j] || !w[i][j])
            continue;
        int senders = 0;
        for (int k = 0; k < static_cast<int>(x.size()); k++)
            senders += x[k][j] && w[k][j];
        sum += f(root, senders);
    }
    return sum;
}

// c f(c) with c the alters tied to i in both networks.
double doubleOutAct(const Matrix& x, const Matrix& w, int i, bool root)
{
    int c = 0;
    for (int j = 0; j < static_cast<int>(x[i].size()); j++)
        c += x[i][j] && w[i][j];
    return c * f(root, c);
}

struct EffectRow
{
    const char* name;
    double parameter;
    EgoValue value;
    std::vector<Shape> shapes;
};

const std::vector<EffectRow>& effectRows()
{
    typedef const Matrix& M;
    static const std::vector<EffectRow> rows = {
        {"toAny", 0, onlyTwoPath, {BOTH_ONE_MODE, TWO_MODE_OWN, LOOPS_IN_SECOND}},
        {"doubleInPop", 0, [](M x, M w, int i) { return doubleInPop(x, w, i, false); },
            {BOTH_ONE_MODE, BOTH_TWO_MODE}},
        {"doubleInPop", 2, [](M x, M w, int i) { return doubleInPop(x, w, i, true); },
            {BOTH_ONE_MODE, BOTH_TWO_MODE}},
        {"doubleInPop", 1.9, [](M x, M w, int i) { return doubleInPop(x, w, i, false); },
            {BOTH_ONE_MODE}},
        {"doubleOutAct", 0, [](M x, M w, int i) { return doubleOutAct(x, w, i, false); },
            {BOTH_ONE_MODE, BOTH_TWO_MODE}},
        {"doubleOutAct", 2, [](M x, M w, int i) { return doubleOutAct(x, w, i, true); },
            {BOTH_ONE_MODE, BOTH_TWO_MODE}},
    };
    return rows;
}

struct RandomCase
{
    unsigned seed;
    double ownDensity;
    double secondDensity;
};

// From sparse to dense, so that shared neighbours range from none to many.
const RandomCase RANDOM_CASES[] = {{41, 0.15, 0.3}, {42, 0.35, 0.5}, {43, 0.6, 0.4},
    {44, 0.8, 0.8}};

const int N = 8;
const int M = 5;

void fillCase(TwoNetworkSetup& setup, const RandomCase& randomCase, Shape shape)
{
    std::mt19937 rng(randomCase.seed);
    tabletest::fillRandomly(setup.own(), randomCase.ownDensity, 0.4, rng);
    tabletest::fillRandomly(setup.second(), randomCase.secondDensity, 0.4, rng,
        shape == LOOPS_IN_SECOND);
}

std::string label(const EffectRow& row, Shape shape, const RandomCase& randomCase)
{
    return std::string(row.name) + " p " + std::to_string(row.parameter) + ", " +
        shapeName(shape) + ", seed " + std::to_string(randomCase.seed);
}

} // namespace

TEST(TwoNetworkEffectsTest, StatisticsEqualDenseCountsOnRandomNetworks)
{
    for (const EffectRow& row : effectRows())
    {
        for (Shape shape : row.shapes)
        {
            for (const RandomCase& randomCase : RANDOM_CASES)
            {
                SCOPED_TRACE(label(row, shape, randomCase));
                TwoNetworkSetup setup(N, M, shape);
                fillCase(setup, randomCase, shape);
                Matrix x = tabletest::denseMatrix(setup.own());
                Matrix w = tabletest::denseMatrix(setup.second());
                std::unique_ptr<NetworkEffect> effect = setup.effect(row.name, row.parameter);
                std::vector<double> actual = actorValues(effect->evaluationStatistic(true), N);
                double total = 0;
                for (int i = 0; i < N; i++)
                {
                    const double expected = row.value(x, w, i);
                    EXPECT_NEAR(actual[i], expected, 1e-9) << "actor " << i;
                    total += expected;
                }
                EXPECT_NEAR(effect->evaluationStatistic(), total, 1e-9);
            }
        }
    }
}

// The contribution is what creating the tie adds to the ego's statistic,
// for an absent tie and for a present one alike, in every shape (loops of
// the second network included: the ego is not its own contact).
TEST(TwoNetworkEffectsTest, ContributionsEqualStatisticChangesOnRandomNetworks)
{
    for (const EffectRow& row : effectRows())
    {
        for (Shape shape : row.shapes)
        {
            for (const RandomCase& randomCase : RANDOM_CASES)
            {
                SCOPED_TRACE(label(row, shape, randomCase));
                TwoNetworkSetup setup(N, M, shape);
                fillCase(setup, randomCase, shape);
                std::unique_ptr<NetworkEffect> effect = setup.effect(row.name, row.parameter);
                const bool oneMode = setup.own().isOneMode();
                const int m = setup.own().m();
                for (int i = 0; i < N; i++)
                {
                    for (int j = 0; j < m; j++)
                    {
                        if (oneMode && i == j)
                            continue;
                        setup.prepare(*effect, i);
                        if (j == (i == 0 ? 1 : 0))
                            expectBulkContributions(*effect, setup.own(), i);
                        const double contribution = effect->calculateContribution(j);
                        EXPECT_NEAR(contribution, egoChange(setup.own(), *effect, i, j), 1e-9)
                            << "ego " << i << ", alter " << j;
                    }
                }
            }
        }
    }
}

namespace
{

// One contribution of ego 0 to the alter on small networks of 6 actors.
struct HandCase
{
    const char* label;
    const char* name;
    double parameter;
    TieList own;
    TieList second;
    int alter;
    double expected;
};

const HandCase HAND_CASES[] = {
    // 0 => 1 and 1 -> 2; 0 has no ties in X.
    {"contact gains a shared out-neighbour", "toAny", 0, {{1, 2}}, {{0, 1}}, 2, 1},
    {"contact already shares one", "toAny", 0, {{1, 2}, {1, 3}, {0, 3}}, {{0, 1}}, 2, 0},
    // The engine negates this when it withdraws the tie.
    {"withdrawing the only shared out-neighbour", "toAny", 0, {{1, 2}, {0, 2}}, {{0, 1}}, 2,
        1},
    {"withdrawing one of two shared", "toAny", 0, {{1, 2}, {0, 2}, {1, 3}, {0, 3}}, {{0, 1}},
        2, 0},
    {"two contacts gain at once", "toAny", 0, {{1, 2}, {3, 2}, {4, 2}}, {{0, 1}, {0, 3}}, 2, 2},
    {"alter without a tie in W", "doubleInPop", 0, {{1, 2}, {3, 2}}, {{1, 2}, {3, 2}}, 2, 0},
    {"two other double senders", "doubleInPop", 0, {{1, 2}, {3, 2}, {4, 2}},
        {{0, 2}, {1, 2}, {3, 2}}, 2, 3},
    {"two other double senders, root", "doubleInPop", 2, {{1, 2}, {3, 2}, {4, 2}},
        {{0, 2}, {1, 2}, {3, 2}}, 2, std::sqrt(3.0)},
    {"present tie counts the ego once", "doubleInPop", 0, {{0, 2}, {1, 2}}, {{0, 2}, {1, 2}}, 2,
        2},
    {"c = 0 with a tie in W", "doubleOutAct", 0, {}, {{0, 2}}, 2, 1},
    {"c = 0, no tie in W", "doubleOutAct", 0, {{0, 3}}, {{0, 4}}, 2, 0},
    {"c = 2 present: 2 sqrt 2 - 1", "doubleOutAct", 2, {{0, 2}, {0, 3}}, {{0, 2}, {0, 3}}, 2,
        2 * std::sqrt(2.0) - 1},
};

} // namespace

TEST(TwoNetworkEffectsTest, HandCountedContributions)
{
    for (const HandCase& row : HAND_CASES)
    {
        SCOPED_TRACE(std::string(row.name) + ": " + row.label);
        TwoNetworkSetup setup(6, 6, BOTH_ONE_MODE);
        addTies(setup.own(), row.own);
        addTies(setup.second(), row.second);
        std::unique_ptr<NetworkEffect> effect = setup.effect(row.name, row.parameter);
        setup.prepare(*effect, 0);
        EXPECT_NEAR(effect->calculateContribution(row.alter), row.expected, 1e-12);
    }
}

// The tie values are read as ties when positive; the per-ego values follow
// the ego of the cache.
TEST(TwoNetworkEffectsTest, TieStatisticsOfTheDoubleEffects)
{
    TwoNetworkSetup setup(5, 5, BOTH_ONE_MODE);
    addTies(setup.own(), {{0, 1}, {2, 1}, {3, 1}, {0, 4}});
    addTies(setup.second(), {{0, 1}, {2, 1}, {0, 4}, {0, 3}});
    std::unique_ptr<NetworkEffect> inPop = setup.effect("doubleInPop");
    std::unique_ptr<NetworkEffect> outAct = setup.effect("doubleOutAct", 2);
    setup.prepare(*inPop, 0);
    setup.prepare(*outAct, 0);
    EXPECT_EQ(inPop->tieStatistic(1), 2);  // 0 and 2 send both ties
    EXPECT_EQ(inPop->tieStatistic(2), 0);  // no 0 => 2
    EXPECT_NEAR(outAct->tieStatistic(4), std::sqrt(2.0), 1e-12);
    EXPECT_EQ(outAct->tieStatistic(2), 0);
}

TEST(TwoNetworkEffectsTest, InitializeRefusesUnfitSecondNetworks)
{
    struct Row
    {
        const char* label;
        Shape shape;
        int m;
        const char* name;
        const char* secondName;
        const char* message;
        bool runtime;
    };
    const Row rows[] = {
        {"two-mode second network", BOTH_TWO_MODE, 4, "toAny", "W",
            "One-mode second network expected in MixedOnlyTwoPathEffect", true},
        {"no second network", BOTH_ONE_MODE, 5, "toAny", "Z",
            "Effect 'toAny' expects a second network 'Z'", false},
        {"no interaction name", BOTH_ONE_MODE, 5, "doubleInPop", "",
            "Effect 'doubleInPop' expects a second network ''", false},
        {"no second network", BOTH_ONE_MODE, 5, "doubleOutAct", "Z",
            "Effect 'doubleOutAct' expects a second network 'Z'", false},
        // X two-mode to 4 events, W one-mode among the 5 actors: alters of X
        // are no receivers of W.
        {"receivers differ", TWO_MODE_OWN, 4, "doubleInPop", "W",
            "Effect 'doubleInPop' expects the networks 'X' and 'W' on the same senders and "
            "receivers",
            false},
        {"receivers differ", TWO_MODE_OWN, 4, "doubleOutAct", "W",
            "Effect 'doubleOutAct' expects the networks 'X' and 'W' on the same senders and "
            "receivers",
            false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.name) + ": " + row.label);
        TwoNetworkSetup setup(5, row.m, row.shape);
        std::unique_ptr<NetworkEffect> effect = setup.unbound(row.name, 0, row.secondName);
        try
        {
            setup.bind(*effect);
            ADD_FAILURE() << "no exception";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_TRUE(row.runtime);
            EXPECT_EQ(std::string(error.what()), row.message);
        }
        catch (const std::logic_error& error)
        {
            EXPECT_FALSE(row.runtime);
            EXPECT_EQ(std::string(error.what()), row.message);
        }
    }

    // A second network among other actors than the senders of X.
    TwoNetworkSetup setup(5, 5, BOTH_ONE_MODE);
    OneModeNetwork others(3, false);
    setup.state().pNetwork("W", &others);
    std::unique_ptr<NetworkEffect> effect = setup.unbound("toAny");
    try
    {
        setup.bind(*effect);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::logic_error& error)
    {
        EXPECT_EQ(std::string(error.what()),
            "Effect 'toAny' expects the networks 'X' and 'W' on the same senders");
    }
}
