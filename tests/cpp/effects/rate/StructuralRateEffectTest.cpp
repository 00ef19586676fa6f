#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "effects/rate/DiffusionEffectValueTable.h"
#include "effects/rate/EffectValueTable.h"
#include "effects/rate/StructuralRateEffect.h"
#include "network/Network.h"
#include "network/OneModeNetwork.h"

using namespace korva;

namespace
{

typedef std::vector<std::vector<int>> Matrix;

enum DegreeKind
{
    OUT,
    IN,
    RECIPROCATED
};

struct Kind
{
    StructuralRateEffectType type;
    DegreeKind degree;
    // The transform written out independently of the library's own.
    double (*f)(int);
    const char* name;
};

double plain(int k)
{
    return k;
}

double inverse(int k)
{
    return 1.0 / (k + 1.0);
}

double logOfNext(int k)
{
    return std::log(k + 1.0);
}

const Kind KINDS[] = {
    {OUT_RATE, OUT, plain, "outRate"},
    {IN_RATE, IN, plain, "inRate"},
    {RECIP_RATE, RECIPROCATED, plain, "recipRate"},
    {OUT_RATE_INV, OUT, inverse, "outRateInv"},
    {OUT_RATE_LOG, OUT, logOfNext, "outRateLog"},
    {IN_RATE_INV, IN, inverse, "inRateInv"},
    {IN_RATE_LOG, IN, logOfNext, "inRateLog"},
    {RECIP_RATE_INV, RECIPROCATED, inverse, "recipRateInv"},
    {RECIP_RATE_LOG, RECIPROCATED, logOfNext, "recipRateLog"},
};

const double PARAMETERS[] = {0.0, 0.7, -1.3};

// The degree counted on the dense matrix; a loop counts once towards the
// reciprocated degree.
int denseDegree(const Matrix& ties, DegreeKind kind, int actor)
{
    int degree = 0;
    if (kind == OUT)
    {
        for (int value : ties[actor])
        {
            degree += value != 0;
        }
    }
    else if (kind == IN)
    {
        for (const std::vector<int>& row : ties)
        {
            degree += row[actor] != 0;
        }
    }
    else
    {
        for (int j = 0; j < static_cast<int>(ties.size()); j++)
        {
            degree += ties[actor][j] != 0 && ties[j][actor] != 0;
        }
    }
    return degree;
}

void fill(Network& network, const Matrix& ties)
{
    for (int i = 0; i < static_cast<int>(ties.size()); i++)
    {
        for (int j = 0; j < static_cast<int>(ties[i].size()); j++)
        {
            network.setTieValue(i, j, ties[i][j]);
        }
    }
}

// value(i) of every actor the kind reads against exp(parameter * f(degree)).
void expectFactors(const StructuralRateEffect& effect, const Kind& kind, const Matrix& ties,
    double parameter)
{
    int actors = kind.degree == IN ? static_cast<int>(ties[0].size())
                                   : static_cast<int>(ties.size());
    for (int i = 0; i < actors; i++)
    {
        double expected = std::exp(parameter * kind.f(denseDegree(ties, kind.degree, i)));
        EXPECT_DOUBLE_EQ(effect.value(i), expected)
            << kind.name << ", parameter " << parameter << ", actor " << i;
    }
}

// Four actors with loops: actor 0 has the largest possible out-degree
// (4 = n, its loop included), actor 3 out- and reciprocated degree 0.
OneModeNetwork* smallOneMode(Matrix& ties)
{
    ties = {{1, 1, 1, 1}, {1, 0, 1, 0}, {1, 1, 0, 0}, {0, 0, 0, 0}};
    OneModeNetwork* pNetwork = new OneModeNetwork(4, true);
    fill(*pNetwork, ties);
    return pNetwork;
}

std::string messageOf(const std::function<void()>& body)
{
    try
    {
        body();
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    return "no exception";
}

TEST(StructuralRateEffectTest, FactorsOfEveryKindOnASmallOneModeNetwork)
{
    Matrix ties;
    std::unique_ptr<OneModeNetwork> network(smallOneMode(ties));
    for (const Kind& kind : KINDS)
    {
        for (double parameter : PARAMETERS)
        {
            StructuralRateEffect effect(network.get(), kind.type, parameter);
            EXPECT_EQ(effect.parameter(), parameter);
            expectFactors(effect, kind, ties, parameter);
        }
    }
}

// A two-mode network with more receivers than senders: a complete row has
// out-degree m, beyond the larger of n and m minus one.
TEST(StructuralRateEffectTest, FactorsOnATwoModeNetworkWithACompleteRow)
{
    Matrix ties = {{1, 1, 1, 1, 1}, {0, 1, 0, 0, 1}};
    Network network(2, 5);
    fill(network, ties);
    for (const Kind& kind : KINDS)
    {
        if (kind.degree == RECIPROCATED)
        {
            EXPECT_THROW(StructuralRateEffect(&network, kind.type, 0.5), std::invalid_argument);
            EXPECT_EQ(messageOf([&]() { StructuralRateEffect(&network, kind.type, 0.5); }),
                "One-mode network variable expected")
                << kind.name;
            continue;
        }
        StructuralRateEffect effect(&network, kind.type, 0.5);
        expectFactors(effect, kind, ties, 0.5);
    }
}

// Each value call reads the current network: after random toggles, ties of
// other values and clearing, every factor matches a fresh count.
TEST(StructuralRateEffectTest, FactorsFollowTheCurrentNetwork)
{
    const int n = 6;
    OneModeNetwork network(n, true);
    Matrix ties(n, std::vector<int>(n, 0));
    std::vector<std::unique_ptr<StructuralRateEffect>> effects;
    for (const Kind& kind : KINDS)
    {
        effects.emplace_back(new StructuralRateEffect(&network, kind.type, 0.4));
    }
    std::mt19937 random(17);
    std::uniform_int_distribution<int> actor(0, n - 1);
    std::uniform_int_distribution<int> value(0, 3);
    for (int round = 0; round < 40; round++)
    {
        if (round == 30)
        {
            network.clear();
            ties.assign(n, std::vector<int>(n, 0));
        }
        for (int change = 0; change < 5; change++)
        {
            int i = actor(random);
            int j = actor(random);
            ties[i][j] = value(random);
            network.setTieValue(i, j, ties[i][j]);
        }
        for (int k = 0; k < static_cast<int>(effects.size()); k++)
        {
            expectFactors(*effects[k], KINDS[k], ties, 0.4);
        }
    }
    // A complete network with loops reaches the largest degree of every kind.
    for (int i = 0; i < n; i++)
    {
        for (int j = 0; j < n; j++)
        {
            ties[i][j] = 1;
            network.setTieValue(i, j, 1);
        }
    }
    for (int k = 0; k < static_cast<int>(effects.size()); k++)
    {
        expectFactors(*effects[k], KINDS[k], ties, 0.4);
    }
}

// Values read before a parameter change are not served stale, and going back
// to an earlier parameter gives that parameter's values again.
TEST(StructuralRateEffectTest, ParameterChangesReachEveryFactor)
{
    Matrix ties;
    std::unique_ptr<OneModeNetwork> network(smallOneMode(ties));
    for (const Kind& kind : KINDS)
    {
        StructuralRateEffect effect(network.get(), kind.type, 0.0);
        expectFactors(effect, kind, ties, 0.0);
        for (double parameter : {1.1, -0.6, 1.1, 0.0})
        {
            effect.parameter(parameter);
            EXPECT_EQ(effect.parameter(), parameter);
            expectFactors(effect, kind, ties, parameter);
        }
    }
}

TEST(StructuralRateEffectTest, Errors)
{
    Matrix ties;
    std::unique_ptr<OneModeNetwork> network(smallOneMode(ties));
    // A type outside the nine is accepted at construction but never read.
    for (int type : {-1, 9})
    {
        StructuralRateEffect effect(network.get(), static_cast<StructuralRateEffectType>(type),
            0.3);
        EXPECT_EQ(effect.parameter(), 0.3);
        EXPECT_THROW(effect.value(0), std::logic_error);
        EXPECT_EQ(messageOf([&]() { effect.value(0); }),
            "Unexpected structural rate effect type");
    }
    EXPECT_THROW(StructuralRateEffect(static_cast<const Network*>(nullptr), OUT_RATE, 0.3),
        std::invalid_argument);
    // Actors outside the network are refused by the network's own checks.
    for (const Kind& kind : KINDS)
    {
        StructuralRateEffect effect(network.get(), kind.type, 0.3);
        EXPECT_THROW(effect.value(-1), std::out_of_range) << kind.name;
        EXPECT_THROW(effect.value(4), std::out_of_range) << kind.name;
    }
}

// Counts the calls of the transform, to see when an entry is recomputed.
int transformCalls = 0;

double countedPlain(int k)
{
    transformCalls++;
    return k;
}

TEST(EffectValueTableTest, RecomputesAnEntryOnlyAfterTheParameterChanged)
{
    EffectValueTable table(3, countedPlain);
    transformCalls = 0;
    EXPECT_EQ(table.parameter(), 0.0);
    for (int i = 0; i < 3; i++)
    {
        EXPECT_EQ(table.value(i), 1.0);
    }
    EXPECT_EQ(transformCalls, 0);

    table.parameter(0.5);
    EXPECT_DOUBLE_EQ(table.value(2), std::exp(1.0));
    EXPECT_DOUBLE_EQ(table.value(2), std::exp(1.0));
    EXPECT_EQ(transformCalls, 1);
    table.parameter(0.5);
    table.value(2);
    EXPECT_EQ(transformCalls, 1);

    // Back to 0: the entries computed with 0.5 are recomputed, once each;
    // those never recomputed still match.
    table.parameter(0.0);
    EXPECT_EQ(table.value(2), 1.0);
    EXPECT_EQ(table.value(1), 1.0);
    EXPECT_EQ(table.value(2), 1.0);
    EXPECT_EQ(transformCalls, 2);

    // A NaN parameter never matches the stored one.
    table.parameter(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(std::isnan(table.value(1)));
    EXPECT_TRUE(std::isnan(table.value(1)));
    EXPECT_EQ(transformCalls, 4);
}

TEST(EffectValueTableTest, Errors)
{
    EffectValueTable table(3, countedPlain);
    EXPECT_THROW(table.value(-1), std::out_of_range);
    EXPECT_THROW(table.value(3), std::out_of_range);
    EXPECT_THROW(EffectValueTable(-1, countedPlain), std::invalid_argument);
    EXPECT_THROW(EffectValueTable(3, nullptr), std::invalid_argument);
    EffectValueTable empty(0, countedPlain);
    EXPECT_THROW(empty.value(0), std::out_of_range);
}

TEST(DiffusionEffectValueTableTest, ValuesAndParameterChanges)
{
    DiffusionEffectValueTable table(3, 4);
    for (double parameter : {0.0, 0.8, -0.25, 0.8})
    {
        table.parameter(parameter);
        EXPECT_EQ(table.parameter(), parameter);
        for (int a = 1; a <= 3; a++)
        {
            for (int b = 1; b <= 4; b++)
            {
                EXPECT_DOUBLE_EQ(table.value(a, b), std::exp(a * parameter / b))
                    << a << "/" << b << ", parameter " << parameter;
            }
        }
    }
    for (std::pair<int, int> entry : {std::make_pair(0, 1), std::make_pair(4, 1),
             std::make_pair(1, 0), std::make_pair(1, 5)})
    {
        EXPECT_THROW(table.value(entry.first, entry.second), std::out_of_range)
            << entry.first << "/" << entry.second;
    }
}

} // namespace
