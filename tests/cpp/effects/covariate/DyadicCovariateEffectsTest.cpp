#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ActorSet.h"
#include "data/ChangingDyadicCovariate.h"
#include "data/ConstantDyadicCovariate.h"
#include "data/Data.h"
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
using structuraltest::TieList;
using tabletest::Matrix;

namespace
{

// The actor sets a covariate relates: the effects walk the covariate from
// the ego (a sender) or from an alter (a receiver).
enum Shape
{
    SENDERS_RECEIVERS,
    SENDERS_SENDERS,
    RECEIVERS_RECEIVERS
};

const Shape SHAPES[] = {SENDERS_RECEIVERS, SENDERS_SENDERS, RECEIVERS_RECEIVERS};

// Not integers, so that a missing or doubled centring shows.
const double CONSTANT_MEAN = 0.4;
const double CHANGING_MEAN = 0.7;

// A dense copy of one covariate matrix: the stored values (0 where none)
// and the missing pairs.
struct DenseCovariate
{
    std::vector<std::vector<double>> w;
    std::vector<std::vector<bool>> missing;
    double mean;
};

// The covariate as one computation sees it: the walks of the closures skip
// the excluded pairs, and the main and reciprocity effects count nothing
// for them.
struct View
{
    const DenseCovariate* pCovariate;
    bool excludeMissing;

    int rows() const
    {
        return static_cast<int>(pCovariate->w.size());
    }

    bool excluded(int i, int j) const
    {
        return excludeMissing && pCovariate->missing[i][j];
    }

    double stored(int i, int j) const
    {
        return excluded(i, j) ? 0 : pCovariate->w[i][j];
    }

    double centred(int i, int j) const
    {
        return excluded(i, j) ? 0 : pCovariate->w[i][j] - pCovariate->mean;
    }
};

// Variable "net" over three observations, one-mode on n actors or two-mode
// from n actors to m events, with a constant ("W") and a changing ("V")
// covariate of each shape; the state holds a current network that the
// tests change at will.
class DyadicSetup
{
public:
    DyadicSetup(int n, int m, bool oneMode) :
        ldata(3),
        lpCurrent(oneMode ? new OneModeNetwork(n, false) : new Network(n, m))
    {
        ActorSet* pActors = ldata.createActorSet("actors", n);
        ActorSet* pReceivers = pActors;
        if (oneMode)
        {
            ldata.createOneModeNetworkData("net", pActors);
        }
        else
        {
            pReceivers = ldata.createActorSet("events", m);
            ldata.createNetworkData("net", pActors, pReceivers);
        }
        for (Shape shape : SHAPES)
        {
            const ActorSet* pFirst = shape == RECEIVERS_RECEIVERS ? pReceivers : pActors;
            const ActorSet* pSecond = shape == SENDERS_SENDERS ? pActors : pReceivers;
            lconstant.push_back(
                ldata.createConstantDyadicCovariate(name("W", shape), pFirst, pSecond));
            lconstant.back()->mean(CONSTANT_MEAN);
            lchanging.push_back(
                ldata.createChangingDyadicCovariate(name("V", shape), pFirst, pSecond));
            lchanging.back()->mean(CHANGING_MEAN);
        }
        lstate.pNetwork("net", lpCurrent.get());
    }

    static std::string name(const char* prefix, Shape shape)
    {
        return prefix + std::to_string(static_cast<int>(shape));
    }

    Network& current()
    {
        return *lpCurrent;
    }

    ConstantDyadicCovariate& constant(Shape shape)
    {
        return *lconstant[shape];
    }

    ChangingDyadicCovariate& changing(Shape shape)
    {
        return *lchanging[shape];
    }

    Data& data()
    {
        return ldata;
    }

    // A new effect of the short name on the covariate from the factory,
    // bound for the period.
    std::unique_ptr<NetworkEffect> effect(const std::string& shortName,
        const std::string& covariate, int period = 0)
    {
        linfos.emplace_back(
            new EffectInfo("net", shortName, "eval", 1.0, 0.0, covariate, "", ""));
        std::unique_ptr<NetworkEffect> result = createNetworkEffect(&ldata, linfos.back().get());
        result->initialize(&ldata, &lstate, period, &lcache);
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
    std::unique_ptr<Network> lpCurrent;
    std::vector<ConstantDyadicCovariate*> lconstant;
    std::vector<ChangingDyadicCovariate*> lchanging;
    State lstate;
    Cache lcache;
    std::vector<std::unique_ptr<EffectInfo>> linfos;
};

// Random values, the diagonal and negative values included, with missing
// pairs of which some keep a stored value; set through setValue and
// setMissing and copied into the dense form.
template<class SetValue, class SetMissing>
DenseCovariate randomCovariate(int rows, int columns, double mean, double missingShare,
    std::mt19937& rng, SetValue setValue, SetMissing setMissing)
{
    std::bernoulli_distribution stored(0.4), missing(missingShare);
    const double values[] = {-1.5, 0.5, 1, 2, 3};
    std::uniform_int_distribution<int> pick(0, 4);
    DenseCovariate dense{std::vector<std::vector<double>>(rows, std::vector<double>(columns, 0)),
        std::vector<std::vector<bool>>(rows, std::vector<bool>(columns, false)), mean};
    for (int i = 0; i < rows; i++)
    {
        for (int j = 0; j < columns; j++)
        {
            if (stored(rng))
            {
                dense.w[i][j] = values[pick(rng)];
                setValue(i, j, dense.w[i][j]);
            }
            if (missing(rng))
            {
                dense.missing[i][j] = true;
                setMissing(i, j);
            }
        }
    }
    return dense;
}

// ---------------------------------------------------------------------------
// Dense brute force: the value of one tie i -> j from the current network C
// and the covariate; an ego's statistic sums it over the ego's ties.

typedef std::function<double(const Matrix& c, const View& w, int i, int j)> TieValue;

bool tie(const Matrix& c, int a, int b)
{
    return c[a][b] != 0;
}

// Sum over h < size of term(h).
double sumOver(int size, const std::function<double(int)>& term)
{
    double sum = 0;
    for (int h = 0; h < size; h++)
        sum += term(h);
    return sum;
}

struct DyadicRow
{
    const char* name;
    Shape shape;
    TieValue value;
    // Null where the contribution is the change of the ego's statistic when
    // the tie is toggled; otherwise the contribution itself. "XWX1" and
    // "XWX2" give one part of the change each: no statistic changes by the
    // two-path part alone unless the covariate is symmetric.
    TieValue part;
    bool twoMode;
};

const std::vector<DyadicRow>& dyadicRows()
{
    typedef const Matrix& M;
    typedef const View& V;
    static const std::vector<DyadicRow> rows = {
        {"X", SENDERS_RECEIVERS, [](M, V w, int i, int j) { return w.centred(i, j); }, nullptr,
            true},
        {"XRecip", SENDERS_RECEIVERS,
            [](M c, V w, int i, int j) { return tie(c, j, i) ? w.centred(i, j) : 0.0; },
            nullptr, false},
        {"WWX", SENDERS_SENDERS,
            [](M, V w, int i, int j) {
                return sumOver(w.rows(), [&](int h) { return w.stored(i, h) * w.stored(h, j); });
            },
            nullptr, false},
        {"cyWWX", SENDERS_SENDERS,
            [](M, V w, int i, int j) {
                return sumOver(w.rows(), [&](int h) { return w.stored(h, i) * w.stored(j, h); });
            },
            nullptr, false},
        {"InWWX", SENDERS_SENDERS,
            [](M, V w, int i, int j) {
                return sumOver(w.rows(), [&](int h) { return w.stored(h, i) * w.stored(h, j); });
            },
            nullptr, false},
        {"OutWWX", SENDERS_SENDERS,
            [](M, V w, int i, int j) {
                return sumOver(w.rows(), [&](int h) { return w.stored(i, h) * w.stored(j, h); });
            },
            nullptr, false},
        // Paths through the ego itself are no closures.
        {"WXX", SENDERS_SENDERS,
            [](M c, V w, int i, int j) {
                return sumOver(c.size(),
                    [&](int h) { return h != i && tie(c, h, j) ? w.stored(i, h) : 0.0; });
            },
            nullptr, true},
        // Paths through the alter itself are no closures.
        {"XWX", RECEIVERS_RECEIVERS,
            [](M c, V w, int i, int j) {
                return sumOver(c[i].size(),
                    [&](int h) { return h != j && tie(c, i, h) ? w.stored(h, j) : 0.0; });
            },
            nullptr, true},
        {"XWX1", RECEIVERS_RECEIVERS,
            [](M c, V w, int i, int j) {
                return sumOver(c[i].size(),
                    [&](int h) { return h != j && tie(c, i, h) ? w.stored(h, j) : 0.0; });
            },
            [](M c, V w, int i, int j) {
                return sumOver(c[i].size(),
                    [&](int h) { return h != j && tie(c, i, h) ? w.stored(h, j) : 0.0; });
            },
            true},
        {"XWX2", RECEIVERS_RECEIVERS,
            [](M c, V w, int i, int j) {
                return sumOver(c[i].size(),
                    [&](int h) { return h != j && tie(c, i, h) ? w.stored(h, j) : 0.0; });
            },
            [](M c, V w, int i, int j) {
                return sumOver(c[i].size(),
                    [&](int h) { return h != j && tie(c, i, h) ? w.stored(j, h) : 0.0; });
            },
            true},
        // The triangles h -> i -> j closed by w(h, j), counted for ego i; the
        // contribution adds those that i -> j starts, i -> j -> h closed by
        // w(i, h), which count for ego j: the change of the whole network's
        // statistic.
        {"XXW", SENDERS_SENDERS,
            [](M c, V w, int i, int j) {
                return sumOver(c.size(), [&](int h) { return tie(c, h, i) ? w.stored(h, j) : 0.0; });
            },
            [](M c, V w, int i, int j) {
                return sumOver(c.size(), [&](int h) {
                    return (tie(c, h, i) ? w.stored(h, j) : 0.0) +
                        (tie(c, j, h) ? w.stored(i, h) : 0.0);
                });
            },
            false},
    };
    return rows;
}

std::vector<double> denseEgoStatistics(const DyadicRow& row, const Matrix& c, const View& w)
{
    std::vector<double> values(c.size(), 0.0);
    for (int i = 0; i < static_cast<int>(c.size()); i++)
        for (int j = 0; j < static_cast<int>(c[i].size()); j++)
            if (tie(c, i, j))
                values[i] += row.value(c, w, i, j);
    return values;
}

// The dense contribution: the row's part, or the change of the dense ego
// statistic from the network without the tie to the one with it.
double denseContribution(const DyadicRow& row, Matrix c, const View& w, int i, int j)
{
    if (row.part)
        return row.part(c, w, i, j);
    c[i][j] = 1;
    double with = denseEgoStatistics(row, c, w)[i];
    c[i][j] = 0;
    return with - denseEgoStatistics(row, c, w)[i];
}

struct RandomCase
{
    unsigned seed;
    bool oneMode;
    double density;
    double reciprocity;
};

// Two-mode networks have more events than actors, so that arrays of the
// wrong size show.
const RandomCase RANDOM_CASES[] = {{41, true, 0.2, 0.3}, {42, true, 0.45, 0.7},
    {43, true, 0.7, 0.5}, {44, false, 0.3, 0}, {45, false, 0.6, 0}};

const int N = 7;
const int M = 9;

// One random case: the network, and per shape a constant covariate and a
// changing one read at period 1 (slot 0 holds other values, so that a wrong
// slot shows). missingShare applies to the constant ones, and to the
// changing ones when changingMissing is true.
struct Filled
{
    std::unique_ptr<DyadicSetup> pSetup;
    Matrix c;
    std::vector<DenseCovariate> constant;
    std::vector<DenseCovariate> changing;
};

Filled fill(const RandomCase& randomCase, double missingShare, bool changingMissing)
{
    Filled filled;
    int m = randomCase.oneMode ? N : M;
    filled.pSetup.reset(new DyadicSetup(N, m, randomCase.oneMode));
    DyadicSetup& setup = *filled.pSetup;
    std::mt19937 rng(randomCase.seed);
    tabletest::fillRandomly(setup.current(), randomCase.density, randomCase.reciprocity, rng);
    filled.c = tabletest::denseMatrix(setup.current());
    for (Shape shape : SHAPES)
    {
        int rows = shape == RECEIVERS_RECEIVERS ? m : N;
        int columns = shape == SENDERS_SENDERS ? N : m;
        ConstantDyadicCovariate& constant = setup.constant(shape);
        filled.constant.push_back(randomCovariate(rows, columns, CONSTANT_MEAN, missingShare, rng,
            [&](int i, int j, double x) { constant.value(i, j, x); },
            [&](int i, int j) { constant.missing(i, j, true); }));
        ChangingDyadicCovariate& changing = setup.changing(shape);
        randomCovariate(rows, columns, CHANGING_MEAN, 0.2, rng,
            [&](int i, int j, double x) { changing.value(i, j, 0, x); },
            [&](int i, int j) { changing.missing(i, j, 0, true); });
        filled.changing.push_back(randomCovariate(rows, columns, CHANGING_MEAN,
            changingMissing ? missingShare : 0, rng,
            [&](int i, int j, double x) { changing.value(i, j, 1, x); },
            [&](int i, int j) { changing.missing(i, j, 1, true); }));
    }
    return filled;
}

const char* const KINDS[] = {"W", "V"};

std::string label(const DyadicRow& row, const RandomCase& randomCase, const char* kind)
{
    return std::string(row.name) + " on " + kind + ", seed " + std::to_string(randomCase.seed);
}

} // namespace

// Statistics per actor and in total against dense sums; missing pairs of
// either kind of covariate count nothing, and "XWX1" and "XWX2" share the
// statistic of "XWX".
TEST(DyadicCovariateEffectsTest, StatisticsEqualDenseSumsOnRandomNetworks)
{
    for (const RandomCase& randomCase : RANDOM_CASES)
    {
        Filled filled = fill(randomCase, 0.2, true);
        for (const DyadicRow& row : dyadicRows())
        {
            if (!randomCase.oneMode && !row.twoMode)
                continue;
            for (const char* kind : KINDS)
            {
                SCOPED_TRACE(label(row, randomCase, kind));
                bool constant = kind == std::string("W");
                std::unique_ptr<NetworkEffect> effect = filled.pSetup->effect(row.name,
                    DyadicSetup::name(kind, row.shape), constant ? 0 : 1);
                View view{constant ? &filled.constant[row.shape] : &filled.changing[row.shape],
                    true};
                std::vector<double> expected = denseEgoStatistics(row, filled.c, view);
                std::vector<double> actual = actorValues(effect->evaluationStatistic(true), N);
                double total = 0;
                for (int i = 0; i < N; i++)
                {
                    EXPECT_NEAR(actual[i], expected[i], 1e-9) << "actor " << i;
                    total += expected[i];
                }
                EXPECT_NEAR(effect->evaluationStatistic(), total, 1e-9);
            }
        }
    }
}

// A contribution is what creating the tie adds to the ego's statistic, for
// an absent and a present tie alike, wherever the two see the same values:
// a constant covariate with missing pairs, a changing one without (see the
// next test for its missing pairs).
TEST(DyadicCovariateEffectsTest, ContributionsEqualStatisticChangesOnRandomNetworks)
{
    for (const RandomCase& randomCase : RANDOM_CASES)
    {
        Filled filled = fill(randomCase, 0.2, false);
        Network& network = filled.pSetup->current();
        for (const DyadicRow& row : dyadicRows())
        {
            if (row.part || (!randomCase.oneMode && !row.twoMode))
                continue;
            for (const char* kind : KINDS)
            {
                SCOPED_TRACE(label(row, randomCase, kind));
                std::unique_ptr<NetworkEffect> effect = filled.pSetup->effect(row.name,
                    DyadicSetup::name(kind, row.shape), kind == std::string("W") ? 0 : 1);
                for (int i = 0; i < N; i++)
                {
                    for (int j = 0; j < network.m(); j++)
                    {
                        if (randomCase.oneMode && i == j)
                            continue;
                        filled.pSetup->prepare(*effect, i);
                        double contribution = effect->calculateContribution(j);
                        EXPECT_NEAR(contribution, egoChange(network, *effect, i, j), 1e-9)
                            << "ego " << i << ", alter " << j;
                    }
                }
            }
        }
    }
}

// Contributions against dense brute force where they are no change of the
// statistic: "XWX1" and "XWX2", and every effect on a changing covariate with
// missing pairs, whose stored values are simulated although the statistic
// leaves them out. A statistic is asked first: the missing pairs are left
// out only while it is computed.
TEST(DyadicCovariateEffectsTest, ContributionsEqualDenseValuesOfStoredCovariates)
{
    for (const RandomCase& randomCase : RANDOM_CASES)
    {
        Filled filled = fill(randomCase, 0.3, true);
        DyadicSetup& setup = *filled.pSetup;
        for (const DyadicRow& row : dyadicRows())
        {
            if (!randomCase.oneMode && !row.twoMode)
                continue;
            for (const char* kind : KINDS)
            {
                bool constant = kind == std::string("W");
                if (constant && !row.part)
                    continue;
                SCOPED_TRACE(label(row, randomCase, kind));
                std::unique_ptr<NetworkEffect> effect =
                    setup.effect(row.name, DyadicSetup::name(kind, row.shape), constant ? 0 : 1);
                effect->evaluationStatistic();
                View view{constant ? &filled.constant[row.shape] : &filled.changing[row.shape],
                    constant};
                for (int i = 0; i < N; i++)
                {
                    setup.prepare(*effect, i);
                    for (int j = 0; j < setup.current().m(); j++)
                    {
                        if (randomCase.oneMode && i == j)
                            continue;
                        EXPECT_NEAR(effect->calculateContribution(j),
                            denseContribution(row, filled.c, view, i, j), 1e-9)
                            << "ego " << i << ", alter " << j;
                    }
                }
            }
        }
        // The parts of "XWX1" and "XWX2" make up the contribution of "XWX".
        for (const char* kind : KINDS)
        {
            int period = kind == std::string("W") ? 0 : 1;
            std::string covariate = DyadicSetup::name(kind, RECEIVERS_RECEIVERS);
            std::unique_ptr<NetworkEffect> both = setup.effect("XWX", covariate, period);
            std::unique_ptr<NetworkEffect> first = setup.effect("XWX1", covariate, period);
            std::unique_ptr<NetworkEffect> second = setup.effect("XWX2", covariate, period);
            for (int i = 0; i < N; i++)
            {
                setup.prepare(*both, i);
                setup.prepare(*first, i);
                setup.prepare(*second, i);
                for (int j = 0; j < setup.current().m(); j++)
                    EXPECT_NEAR(both->calculateContribution(j),
                        first->calculateContribution(j) + second->calculateContribution(j), 1e-9);
            }
        }
    }
}

// The contributions of a whole ministep in one call (from the ego's row, or
// over its in-ties alone) equal the alter-by-alter ones: missing pairs of a
// constant covariate, stored values of a changing one's missing pairs.
TEST(DyadicCovariateEffectsTest, BulkContributionsEqualOwnContributions)
{
    for (const RandomCase& randomCase : RANDOM_CASES)
    {
        Filled filled = fill(randomCase, 0.3, true);
        DyadicSetup& setup = *filled.pSetup;
        for (const DyadicRow& row : dyadicRows())
        {
            if (!randomCase.oneMode && !row.twoMode)
                continue;
            for (const char* kind : KINDS)
            {
                SCOPED_TRACE(label(row, randomCase, kind));
                std::unique_ptr<NetworkEffect> effect = setup.effect(row.name,
                    DyadicSetup::name(kind, row.shape), kind == std::string("W") ? 0 : 1);
                for (int i = 0; i < N; i++)
                {
                    setup.prepare(*effect, i);
                    structuraltest::expectBulkContributions(*effect, setup.current(), i);
                }
            }
        }
    }
}

namespace
{

// Ego 0 on five actors: one contribution (alter >= 0), tie statistic
// (alter -1 - j for alter j) or statistic (alter kStatistic) of a
// covariate given as (ego, alter, value) triples and missing pairs.
struct Triple
{
    int i;
    int j;
    double value;
};

const int kStatistic = -100;

struct HandCase
{
    const char* label;
    const char* name;
    bool constant;
    std::vector<Triple> values;
    TieList missing;
    TieList ties;
    int alter;
    double expected;
};

const HandCase HAND_CASES[] = {
    {"missing pair", "X", true, {{0, 1, 2}}, {{0, 1}}, {}, 1, 0},
    {"missing pair", "X", true, {{0, 1, 2}}, {{0, 1}}, {{0, 1}}, -1 - 1, 0},
    {"missing pair simulated with its stored value", "X", false, {{0, 1, 2}}, {{0, 1}}, {}, 1,
        2 - CHANGING_MEAN},
    {"missing pair", "X", false, {{0, 1, 2}}, {{0, 1}}, {{0, 1}}, -1 - 1, 0},
    {"no value stored: minus the mean", "X", true, {}, {}, {}, 2, -CONSTANT_MEAN},
    {"alter without a tie to the ego", "XRecip", true, {{0, 1, 2}}, {}, {{2, 0}}, 1, 0},
    {"alter with a tie to the ego", "XRecip", true, {{0, 1, 2}}, {}, {{1, 0}}, 1,
        2 - CONSTANT_MEAN},
    // Closures weigh by stored values: no centring.
    {"w(0,1) w(1,2)", "WWX", true, {{0, 1, 2}, {1, 2, 3}}, {}, {}, 2, 6},
    {"w(0,1) w(1,2) is no out-star", "OutWWX", true, {{0, 1, 2}, {1, 2, 3}}, {}, {}, 2, 0},
    {"w(0,1) w(2,1)", "OutWWX", true, {{0, 1, 2}, {1, 2, 3}, {2, 1, 4}}, {}, {}, 2, 8},
    {"missing first step", "WWX", true, {{0, 1, 2}, {1, 2, 3}}, {{0, 1}}, {}, 2, 0},
    // A covariate value of a pair with itself closes nothing.
    {"w(0,0) and the tie itself", "WXX", true, {{0, 0, 5}, {0, 1, 2}}, {}, {{0, 3}, {1, 3}}, 3,
        2},
    {"w(3,3) and the tie itself", "XWX", true, {{3, 3, 5}, {1, 3, 2}}, {}, {{0, 3}, {0, 1}}, 3,
        2},
    // 1 -> 0 -> 2 closed by w(1, 2): the triangle counts once, for ego 0,
    // whose tie closes it; ego 1's contribution for 1 -> 0 prices it too.
    {"out-star part", "XXW", true, {{1, 2, 3}}, {}, {{1, 0}}, 2, 3},
    {"in-star part", "XXW", true, {{0, 3, 4}}, {}, {{2, 3}}, 2, 4},
    {"one triangle, counted once", "XXW", true, {{1, 2, 3}}, {}, {{1, 0}, {0, 2}}, kStatistic, 3},
};

} // namespace

TEST(DyadicCovariateEffectsTest, HandCountedValues)
{
    for (const HandCase& row : HAND_CASES)
    {
        SCOPED_TRACE(std::string(row.name) + ": " + row.label);
        DyadicSetup setup(5, 5, true);
        std::string covariate = DyadicSetup::name(row.constant ? "W" : "V", SENDERS_SENDERS);
        for (const Triple& triple : row.values)
        {
            if (row.constant)
                setup.constant(SENDERS_SENDERS).value(triple.i, triple.j, triple.value);
            else
                setup.changing(SENDERS_SENDERS).value(triple.i, triple.j, 1, triple.value);
        }
        for (const std::pair<int, int>& pair : row.missing)
        {
            if (row.constant)
                setup.constant(SENDERS_SENDERS).missing(pair.first, pair.second, true);
            else
                setup.changing(SENDERS_SENDERS).missing(pair.first, pair.second, 1, true);
        }
        addTies(setup.current(), row.ties);
        std::unique_ptr<NetworkEffect> effect =
            setup.effect(row.name, covariate, row.constant ? 0 : 1);
        double actual;
        if (row.alter == kStatistic)
        {
            actual = effect->evaluationStatistic();
        }
        else
        {
            setup.prepare(*effect, 0);
            actual = row.alter >= 0 ? effect->calculateContribution(row.alter)
                                    : effect->tieStatistic(-1 - row.alter);
        }
        EXPECT_NEAR(actual, row.expected, 1e-12);
    }
}

// A constant covariate is used where a changing one has the same name.
TEST(DyadicCovariateEffectsTest, ConstantCovariateWinsOverChangingOfTheSameName)
{
    DyadicSetup setup(3, 3, true);
    setup.data().createChangingDyadicCovariate("W1", setup.data().rActorSets()[0],
        setup.data().rActorSets()[0])->value(0, 1, 0, 9);
    setup.constant(SENDERS_SENDERS).value(0, 1, 2);
    std::unique_ptr<NetworkEffect> effect = setup.effect("X", "W1");
    setup.prepare(*effect, 0);
    EXPECT_NEAR(effect->calculateContribution(1), 2 - CONSTANT_MEAN, 1e-12);
}

TEST(DyadicCovariateEffectsTest, InitializeRefusesWhatTheEffectCannotWalk)
{
    struct Row
    {
        const char* label;
        bool oneMode;
        const char* name;
        std::string covariate;
        const char* message;
    };
    const Row rows[] = {
        {"no such covariate", true, "X", "nothing",
            "Dyadic covariate variable 'nothing' expected."},
        {"an actor covariate is none", true, "XXW", "age",
            "Dyadic covariate variable 'age' expected."},
        {"two-mode", false, "WWX", "W1", "Effect 'WWX' expects a one-mode network"},
        {"two-mode", false, "XXW", "W1", "Effect 'XXW' expects a one-mode network"},
        // The sums are indexed by the partners of the walks.
        {"actors x events", false, "WXX", "W0",
            "Dyadic covariate 'W0' of effect 'WXX' relates 4 x 6 actors; 4 x 4 expected"},
        {"actors x actors", false, "XWX2", "V1",
            "Dyadic covariate 'V1' of effect 'XWX2' relates 4 x 4 actors; 6 x 6 expected"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.name) + ": " + row.label);
        DyadicSetup setup(4, 6, row.oneMode);
        setup.data().createConstantCovariate("age", setup.data().rActorSets()[0]);
        try
        {
            setup.effect(row.name, row.covariate);
            ADD_FAILURE() << "no exception";
        }
        catch (const std::logic_error& error)
        {
            EXPECT_EQ(std::string(error.what()), row.message);
        }
    }
}
