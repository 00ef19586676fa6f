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
#include "effects/NetworkEffect.h"
#include "effects/StructuralEffectTestSupport.h"
#include "model/tables/TableTestSupport.h"
#include "network/Network.h"
#include "network/OneModeNetwork.h"

using namespace korva;
using structuraltest::EffectSetup;
using tabletest::Matrix;

namespace
{

// ---------------------------------------------------------------------------
// Dense brute force on 0/1 readings of the tie values.

bool x(const Matrix& t, int a, int b)
{
    return a >= 0 && b >= 0 && b < static_cast<int>(t[a].size()) && t[a][b] != 0;
}

// Three-paths i -> a <- b -> k, b != i, a != k.
int threePaths(const Matrix& t, int i, int k)
{
    int count = 0;
    for (int a = 0; a < static_cast<int>(t[i].size()); a++)
        for (int b = 0; b < static_cast<int>(t.size()); b++)
            count += a != k && b != i && x(t, i, a) && x(t, b, a) && x(t, b, k);
    return count;
}

// Four-cycles through sender i: another sender b sharing two receivers.
int egoCycles(const Matrix& t, int i)
{
    const int m = t[i].size();
    int count = 0;
    for (int b = 0; b < static_cast<int>(t.size()); b++)
        for (int a = 0; a < m; a++)
            for (int k = a + 1; k < m; k++)
                count += b != i && x(t, i, a) && x(t, i, k) && x(t, b, a) && x(t, b, k);
    return count;
}

int allCycles(const Matrix& t)
{
    int count = 0;
    for (int i = 0; i < static_cast<int>(t.size()); i++)
        count += egoCycles(t, i);
    return count / 2;
}

double rootCycleStatistic(const Matrix& t)
{
    double sum = 0;
    for (int i = 0; i < static_cast<int>(t.size()); i++)
        for (int k = 0; k < static_cast<int>(t[i].size()); k++)
            if (x(t, i, k))
                sum += 0.5 * std::sqrt(threePaths(t, i, k));
    return sum;
}

int triadTies(const Matrix& t, int i, int k, int h)
{
    return x(t, i, k) + x(t, k, i) + x(t, i, h) + x(t, h, i) + x(t, k, h) + x(t, h, k);
}

// Sum over the ego's ties i -> k of the dense triads {i, k, h}.
double egoDense(const Matrix& t, int i, int q)
{
    const int n = t.size();
    double count = 0;
    for (int k = 0; k < n; k++)
        for (int h = 0; h < n; h++)
            count += x(t, i, k) && h != i && h != k && triadTies(t, i, k, h) >= q;
    return count;
}

double weight(double alpha, int c)
{
    const double a = alpha / 100;
    return std::exp(a) * (1 - std::pow(1 - std::exp(-a), c));
}

// Shared partners of i and k: two-paths i -> h -> k, or in-stars i -> h <- k.
int sharedPartners(const Matrix& t, int i, int k, bool forward)
{
    int count = 0;
    for (int h = 0; h < static_cast<int>(t[i].size()); h++)
        count += x(t, i, h) && (forward ? h != k && x(t, h, k) : x(t, k, h));
    return count;
}

double egoGwdsp(const Matrix& t, int i, double alpha, bool forward)
{
    double sum = 0;
    for (int k = 0; k < static_cast<int>(t.size()); k++)
        if (k != i)
            sum += weight(alpha, sharedPartners(t, i, k, forward));
    return sum;
}

double sumOverEgos(const Matrix& t, const std::function<double(const Matrix&, int)>& ego)
{
    double sum = 0;
    for (int i = 0; i < static_cast<int>(t.size()); i++)
        sum += ego(t, i);
    return sum;
}

struct Case
{
    std::string name;
    double parameter;
    bool twoMode;
    // The quantity whose change, when i -> j is toggled, is the contribution.
    // For "cycle4"/"sharedPop" without root that is the network's cycle count
    // (the cycles the tie closes), not the ego's share of the tie statistic,
    // which counts each cycle at only two of its four ties; with root it is
    // the square root of the ego's cycle count, which the tie statistic does
    // not sum to.
    std::function<double(const Matrix&, int)> changed;
    std::function<double(const Matrix&)> statistic;
};

std::vector<Case> cases()
{
    auto gw = [](double alpha, bool forward) {
        return [alpha, forward](const Matrix& t, int i) { return egoGwdsp(t, i, alpha, forward); };
    };
    auto dense = [](int q) { return [q](const Matrix& t, int i) { return egoDense(t, i, q); }; };
    std::vector<Case> result;
    for (const char* name : {"cycle4", "sharedPop"})
    {
        for (bool twoMode : {false, true})
        {
            result.push_back({name, 1, twoMode,
                [](const Matrix& t, int) { return double(allCycles(t)); },
                [](const Matrix& t) { return double(allCycles(t)); }});
            result.push_back({name, 2, twoMode,
                [](const Matrix& t, int i) { return std::sqrt(egoCycles(t, i)); },
                rootCycleStatistic});
        }
    }
    for (int q : {5, 6})
    {
        result.push_back({"denseTriads", double(q), false, dense(q),
            [dense, q](const Matrix& t) { return sumOverEgos(t, dense(q)); }});
    }
    for (double alpha : {0.0, 69.0, 250.0})
    {
        result.push_back({"gwdspFF", alpha, false, gw(alpha, true),
            [gw, alpha](const Matrix& t) { return sumOverEgos(t, gw(alpha, true)); }});
        for (bool twoMode : {false, true})
        {
            result.push_back({"gwdspFB", alpha, twoMode, gw(alpha, false),
                [gw, alpha](const Matrix& t) { return sumOverEgos(t, gw(alpha, false)); }});
        }
    }
    return result;
}

Matrix toggled(Matrix t, int i, int j)
{
    t[i][j] = t[i][j] != 0 ? 0 : 1;
    return t;
}

TEST(CycleEffects, ContributionsAndStatisticsMatchBruteForce)
{
    std::mt19937 rng(4114);
    for (const Case& c : cases())
    {
        for (int round = 0; round < 4; round++)
        {
            const int n = 8;
            const int m = c.twoMode ? 5 : n;
            EffectSetup setup(n, m, !c.twoMode);
            // Dense enough that shared-partner counts reach m - 1 in the
            // two-mode rounds.
            tabletest::fillRandomly(setup.network(), round < 2 ? 0.35 : 0.7, 0.5, rng);
            const Matrix t = tabletest::denseMatrix(setup.network());
            std::unique_ptr<NetworkEffect> pEffect = setup.effect(c.name, c.parameter);
            SCOPED_TRACE(c.name + " " + std::to_string(c.parameter) +
                (c.twoMode ? " two-mode" : " one-mode") + " round " + std::to_string(round));

            EXPECT_NEAR(pEffect->evaluationStatistic(), c.statistic(t), 1e-9);
            for (int i = 0; i < n; i++)
            {
                setup.prepare(*pEffect, i);
                for (int j = 0; j < m; j++)
                {
                    if (!c.twoMode && i == j)
                        continue;
                    const Matrix with = x(t, i, j) ? t : toggled(t, i, j);
                    const Matrix without = x(t, i, j) ? toggled(t, i, j) : t;
                    EXPECT_NEAR(pEffect->calculateContribution(j),
                        c.changed(with, i) - c.changed(without, i), 1e-9)
                        << "ego " << i << " alter " << j;
                }
            }
        }
    }
}

TEST(CycleEffects, EdgeCases)
{
    {
        // One four-cycle a -> x, a -> y, b -> x, b -> y in a two-mode network.
        EffectSetup setup(2, 2, false);
        tabletest::Matrix ties = {{1, 1}, {1, 1}};
        for (int i = 0; i < 2; i++)
            for (int j = 0; j < 2; j++)
                setup.network().setTieValue(i, j, ties[i][j]);
        std::unique_ptr<NetworkEffect> pEffect = setup.effect("cycle4", 1);
        setup.prepare(*pEffect, 0);
        EXPECT_EQ(pEffect->calculateContribution(0), 1);
        EXPECT_EQ(pEffect->calculateContribution(1), 1);
        EXPECT_EQ(pEffect->evaluationStatistic(), 1);
        // Without a -> y the tie would close that cycle.
        setup.network().setTieValue(0, 1, 0);
        std::unique_ptr<NetworkEffect> pCreate = setup.effect("cycle4", 1);
        setup.prepare(*pCreate, 0);
        EXPECT_EQ(pCreate->calculateContribution(1), 1);
    }
    {
        // With root and no cycle yet: a tie closing four three-paths gives 2.
        EffectSetup setup(5, 5, false);
        for (int b = 1; b <= 4; b++)
        {
            setup.network().setTieValue(b, 0, 1);
            setup.network().setTieValue(b, b, 1);
        }
        for (int b = 1; b <= 4; b++)
            setup.network().setTieValue(0, b, 1);
        std::unique_ptr<NetworkEffect> pEffect = setup.effect("cycle4", 2);
        setup.prepare(*pEffect, 0);
        EXPECT_DOUBLE_EQ(pEffect->calculateContribution(0), 2);
    }
    {
        // A complete triad with q = 6: statistic 6, and i -> j is worth 2.
        EffectSetup setup(3, 3, true);
        for (int a = 0; a < 3; a++)
            for (int b = 0; b < 3; b++)
                if (a != b)
                    setup.network().setTieValue(a, b, 1);
        std::unique_ptr<NetworkEffect> pEffect = setup.effect("denseTriads", 6);
        EXPECT_EQ(pEffect->evaluationStatistic(), 6);
        setup.prepare(*pEffect, 0);
        EXPECT_EQ(pEffect->calculateContribution(1), 2);
        // Repeated calculations reuse nothing stale.
        EXPECT_EQ(pEffect->evaluationStatistic(), 6);
    }
    {
        // Alpha 0: every actor with a two-path from the ego weighs 1.
        EffectSetup setup(4, 4, true);
        setup.network().setTieValue(0, 1, 1);
        setup.network().setTieValue(1, 2, 1);
        setup.network().setTieValue(1, 3, 1);
        setup.network().setTieValue(0, 2, 1);
        setup.network().setTieValue(2, 3, 1);
        // Ego 0 reaches 2 (one two-path) and 3 (two), ego 1 reaches 3.
        std::unique_ptr<NetworkEffect> pEffect = setup.effect("gwdspFF", 0);
        EXPECT_DOUBLE_EQ(pEffect->evaluationStatistic(), 3);
    }
    {
        // Two senders sharing every receiver: the count m is in the weights.
        EffectSetup setup(2, 3, false);
        for (int j = 0; j < 3; j++)
        {
            setup.network().setTieValue(0, j, 1);
            setup.network().setTieValue(1, j, 1);
        }
        std::unique_ptr<NetworkEffect> pEffect = setup.effect("gwdspFB", 100);
        EXPECT_NEAR(pEffect->evaluationStatistic(), 2 * weight(100, 3), 1e-12);
        setup.prepare(*pEffect, 0);
        EXPECT_NEAR(pEffect->calculateContribution(2), weight(100, 3) - weight(100, 2), 1e-12);
    }
}

TEST(CycleEffects, Errors)
{
    EffectSetup setup(4, 4, true);
    struct Failure
    {
        std::string name;
        double parameter;
        std::string message;
    };
    const std::vector<Failure> invalid = {
        {"cycle4", 1.5, "FourCyclesEffect: Parameter value 1 or 2 expected"},
        {"sharedPop", 0, "FourCyclesEffect: Parameter value 1 or 2 expected"},
        {"denseTriads", 4, "Parameter value 5 or 6 expected."},
        {"denseTriads", 7, "Parameter value 5 or 6 expected."},
    };
    for (const Failure& failure : invalid)
    {
        try
        {
            setup.effect(failure.name, failure.parameter);
            ADD_FAILURE() << failure.name << " " << failure.parameter << " did not fail";
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_EQ(std::string(e.what()), failure.message);
        }
    }
    for (const char* name : {"gwdspFF", "gwdspFB"})
    {
        try
        {
            setup.effect(name, -1);
            ADD_FAILURE() << name << " did not fail";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_EQ(std::string(e.what()),
                "Gwdsp must have nonnegative internal effect parameter");
        }
    }
    // A two-mode network has no two-path, mutual-tie or reciprocity tables.
    EffectSetup twoMode(3, 2, false);
    EXPECT_THROW(twoMode.effect("gwdspFF", 10), std::logic_error);
    EXPECT_THROW(twoMode.effect("denseTriads", 5), std::logic_error);
}

} // namespace
