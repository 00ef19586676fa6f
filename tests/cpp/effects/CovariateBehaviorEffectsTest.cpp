// The behaviour effects of an actor attribute, alone or over a network: every
// short name on a constant covariate, a changing covariate and another
// behaviour variable with missing values, through the shared behaviour-effect
// check against definitions written out over the adjacency matrix, and the
// cases and refusals worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

#include "data/ChangingCovariate.h"
#include "data/ConstantCovariate.h"
#include "effects/AltersCovariateAverageEffect.h"
#include "effects/AltersCovariateMaximumEffect.h"
#include "effects/AltersCovariateMinimumEffect.h"
#include "effects/BehaviorEffectTestSupport.h"
#include "effects/CovariateAndNetworkBehaviorEffect.h"
#include "effects/CovariateContrastEffect.h"
#include "effects/MainCovariateEffect.h"
#include "effects/NetworkBehaviorEffectTestSupport.h"
#include "effects/RecAltersCovariateAverageEffect.h"
#include "network/Network.h"

using namespace korva;
using namespace behaviortest;

namespace
{

// Attribute names handed to the fixture and to the effects. Anything other than "cst" and "chg"
// takes the behaviour-variable branch in CovariateFixture::attribute, so a further covariate needs
// a branch of its own there.
const char* const ATTRIBUTES[] = {"cst", "chg", "oth"};

// The attribute as the effects should see it in one period: values (stored
// or imputed; the other behaviour variable centred on its own recomputed
// mean), missing flags at the period and at either end, and the mean that
// stands in for absent alters.
struct Attribute
{
    std::vector<double> value;
    std::vector<bool> lacks;
    // Equal to lacks for the two covariates. For the behaviour variable it also covers the
    // observation that ends the period.
    std::vector<bool> lacksEitherEnd;
    double mean;
};

// The size and seed of one random data set. With m observations there are m - 1 periods, so
// observations must be at least 2 for a case to check anything.
struct CovariateCase
{
    int n;
    int observations;
    double density;
    // Used as it stands for the behaviour data, plus 100 for the network and plus 200 for the
    // attributes, so that each part is drawn from its own stream.
    unsigned seed;
};

const CovariateCase COVARIATE_CASES[] = {
    {8, 3, 0.3, 21},
    {9, 2, 0.45, 22},
    {10, 4, 0.25, 23},
};

// A behaviour setup with a random network "net", a constant covariate "cst"
// and a changing covariate "chg" with missing entries and a stored mean,
// and a second behaviour variable "oth" whose current values the state
// holds. Covariate values repeat, so that the same-value variants count.
class CovariateFixture
{
public:
    // The members are initialised in the order of their declaration, so graph has to stay declared
    // before pNetwork, which is built from its matrix. The definitions read graph and the effects
    // read the network, and both must describe the same ties.
    explicit CovariateFixture(const CovariateCase& c) :
        setup(randomSetup(c.n, c.observations, 4, 0.2, c.seed)),
        graph{randomAdjacency(c.n, c.density, c.seed + 100)},
        pNetwork(oneModeNetwork(graph.a))
    {
        setup.network("net", pNetwork.get());
        // One generator serves all the attributes, so adding, removing or reordering a draw
        // changes all the data that follow it.
        std::mt19937 rng(c.seed + 200);
        std::uniform_int_distribution<int> level(0, 3);
        std::bernoulli_distribution absent(0.2);
        const int n = c.n;
        const ActorSet* pActors = setup.groupData().pActorSet("actors");

        ConstantCovariate* pConstant = setup.groupData().createConstantCovariate("cst", pActors);
        // A stored mean that is not the average of the drawn values and equals none of them: those
        // are -0.5, 0, 0.5 and 1. A result that falls back on the mean can therefore be told from
        // one that reads a value.
        pConstant->mean(0.4);
        for (int i = 0; i < n; i++)
        {
            constantValues.push_back(level(rng) * 0.5 - 0.5);
            constantMissing.push_back(absent(rng));
            // Flagged actors get a value as well, because the contributions count the stored value
            // of an alter even when it is marked missing.
            pConstant->value(i, constantValues[i]);
            pConstant->missing(i, constantMissing[i]);
        }
        ChangingCovariate* pChanging = setup.groupData().createChangingCovariate("chg", pActors);
        pChanging->mean(-0.25);
        // One row per period, not per observation: three observations give two rows.
        changingValues.assign(c.observations - 1, std::vector<double>(n));
        changingMissing.assign(c.observations - 1, std::vector<bool>(n));
        for (int p = 0; p + 1 < c.observations; p++)
        {
            for (int i = 0; i < n; i++)
            {
                changingValues[p][i] = level(rng) - 1.0;
                changingMissing[p][i] = absent(rng);
                pChanging->value(i, p, changingValues[p][i]);
                pChanging->missing(i, p, changingMissing[p][i]);
            }
        }
        BehaviorLongitudinalData* pOther = setup.groupData().createBehaviorData("oth", pActors);
        otherMissing.assign(c.observations, std::vector<bool>(n));
        for (int o = 0; o < c.observations; o++)
        {
            double sum = 0;
            int count = 0;
            for (int i = 0; i < n; i++)
            {
                // Actors 0 and 1 hold 0 and 3 in each observation and are never missing. The
                // observed range is thus always 0 to 3, and count is at least 2 when the sum is
                // divided by it.
                const int v = i < 2 ? i * 3 : level(rng);
                otherMissing[o][i] = i >= 2 && absent(rng);
                pOther->value(o, i, v);
                pOther->missing(o, i, otherMissing[o][i]);
                if (!otherMissing[o][i])
                {
                    sum += v;
                    count++;
                }
            }
            // Adds up the mean of the observations' means, not the mean of all values pooled. With
            // two observations whose means are 1.5 and 2 it gives 0.75 + 1 = 1.75, however many
            // values each has.
            otherMean += sum / count / c.observations;
        }
        // Comes after all values and flags are stored, as the mean expected above covers every
        // observation.
        pOther->calculateProperties();
        // The current values are drawn afresh rather than taken from an observation, so an effect
        // that read the observed data instead of the state would give other results. The vector is
        // complete before its data pointer is passed on, since push_back may move the elements.
        for (int i = 0; i < n; i++)
            otherCurrent.push_back(level(rng));
        setup.otherValues("oth", otherCurrent.data());
    }

    // Builds the expected view of one attribute from the fixture's own copies, without asking the
    // data objects. The period must be below observations - 1, because the behaviour variable also
    // reads the flags at period + 1.
    Attribute attribute(const std::string& name, int period) const
    {
        const int n = setup.n();
        // The mean starts at 0 and stays there for the behaviour variable, whose values are
        // already centred.
        Attribute a{std::vector<double>(n), std::vector<bool>(n), std::vector<bool>(n), 0};
        for (int i = 0; i < n; i++)
        {
            if (name == "cst")
            {
                a.value[i] = constantValues[i];
                a.lacks[i] = a.lacksEitherEnd[i] = constantMissing[i];
                a.mean = 0.4;
            }
            else if (name == "chg")
            {
                a.value[i] = changingValues[period][i];
                a.lacks[i] = a.lacksEitherEnd[i] = changingMissing[period][i];
                a.mean = -0.25;
            }
            else
            {
                // The current values do not depend on the period; for this attribute only the
                // missing flags do.
                a.value[i] = otherCurrent[i] - otherMean;
                a.lacks[i] = otherMissing[period][i];
                a.lacksEitherEnd[i] = otherMissing[period][i] || otherMissing[period + 1][i];
            }
        }
        return a;
    }

    // Names "net" for effects that use no network too, so one call serves all rows. Note that the
    // parameter comes last here but second in setup.info.
    const EffectInfo* info(const std::string& name, const std::string& attribute,
        double parameter = 0)
    {
        return setup.info(name, parameter, attribute, "net");
    }

    BehaviorSetup setup;
    Neighborhoods graph;
    std::unique_ptr<OneModeNetwork> pNetwork;
    std::vector<double> constantValues;
    std::vector<bool> constantMissing;
    // Indexed by period and then actor, whereas otherMissing is indexed by observation and then
    // actor.
    std::vector<std::vector<double>> changingValues;
    std::vector<std::vector<bool>> changingMissing;
    std::vector<std::vector<bool>> otherMissing;
    std::vector<int> otherCurrent;
    double otherMean = 0;
};

using Contribution = std::function<double(const std::vector<int>&, int, int, const Context&)>;

// A contribution d times a figure of the ego that does not read the values.
Contribution timesFigure(std::function<double(int)> figure)
{
    // The figure is captured by value because the returned function outlives this call. A figure
    // of 1.5 with d = -1 gives -1.5.
    return [figure](const std::vector<int>&, int i, int d, const Context&) {
        return d * figure(i);
    };
}

// Distinct values of one attribute lie at least 0.5 apart, so the tolerance only absorbs the
// rounding that centring can bring and never merges two levels.
bool same(double a, double b)
{
    return std::fabs(a - b) < 1e-6;
}

// The sum of the terms over the neighbours that keep admits, as a total or
// a mean; 0 when none is admitted.
double figureOver(const std::vector<int>& neighbours, const std::function<bool(int)>& keep,
    const std::function<double(int)>& term, bool average)
{
    // The mean divides by the number admitted, not by the number of neighbours. For values 1, 2
    // and 7 with the last one left out, the total is 3 and the mean 1.5.
    double sum = 0;
    int count = 0;
    for (int j : neighbours)
    {
        if (keep(j))
        {
            sum += term(j);
            count++;
        }
    }
    // Avoids dividing zero by zero. The attribute's mean is not used here; a caller that expects
    // it for an actor without neighbours has to choose it itself.
    if (count == 0)
        return 0;
    return average ? sum / count : sum;
}

// The out-neighbours' extreme over those that do not lack the attribute,
// the mean when there are none.
double extremeAlter(const Neighborhoods& g, const Attribute& a, int i, bool minimum)
{
    // For alters with values 1, 1, 3 and a flagged 7, the minimum is 1 and the maximum 3. The mean
    // is returned both when there are no out-ties and when all alters are flagged.
    std::vector<double> values;
    for (int j : g.outs(i))
        if (!a.lacks[j])
            values.push_back(a.value[j]);
    if (values.empty())
        return a.mean;
    return minimum ? *std::min_element(values.begin(), values.end())
                   : *std::max_element(values.begin(), values.end());
}

bool allOutsLack(const Neighborhoods& g, const Attribute& a, int i)
{
    const std::vector<int> outs = g.outs(i);
    // std::all_of is true for an empty range, so without the first test an actor with no out-ties
    // would count as one whose alters all lack the attribute.
    return !outs.empty() &&
        std::all_of(outs.begin(), outs.end(), [&](int j) { return a.lacks[j]; });
}

// Writes each effect out as a statistic, an endowment statistic and, where given, a contribution.
// The functions hold copies of the attribute and the graph, because the caller passes a temporary
// Attribute that may be gone by the time the rows are run; capturing it by reference could leave
// them dangling.
std::vector<BehaviorRow> covariateRows(const CovariateFixture& f, const Attribute& a,
    int period)
{
    const Neighborhoods g = f.graph;
    std::vector<BehaviorRow> rows;

    rows.push_back({"effFrom", 0,
        [a](const X& x, int i, const Context&) {
            // The statistic drops an ego flagged at either end of the period, while the
            // contribution below uses its stored value regardless.
            return a.lacksEitherEnd[i] ? 0.0 : x[i] * a.value[i];
        },
        [a](const X&, const Delta& delta, int i, const Context&) {
            // Only a positive delta counts, and the result equals the contribution of a change d =
            // -delta: delta 2 with value 0.5 gives -1.
            return delta[i] > 0 ? -delta[i] * a.value[i] : 0.0;
        },
        nullptr, timesFigure([a](int i) { return a.value[i]; })});

    for (bool minimum : {true, false})
    {
        // Captures minimum by value, since the row is used after the loop has moved on.
        auto extreme = [g, a, minimum](int i) { return extremeAlter(g, a, i, minimum); };
        rows.push_back({minimum ? "minXAlt" : "maxXAlt", 0,
            [extreme](const X& x, int i, const Context&) { return x[i] * extreme(i); },
            [g, a, extreme](const X&, const Delta& delta, int i, const Context&) {
                // An ego whose alters all lack the attribute gives 0 here, although its extreme is
                // the mean and enters the statistic above. An ego without out-ties does use the
                // mean: with "cst" and a delta of 1 it gives -0.4.
                return delta[i] < 1 || allOutsLack(g, a, i) ? 0.0 : -delta[i] * extreme(i);
            },
            nullptr, nullptr});
    }

    struct Contrast
    {
        const char* name;
        bool positive;
        bool negative;
    };
    for (const Contrast& c : {Contrast{"degAbsContrX", true, true},
             Contrast{"degPosContrX", true, false}, Contrast{"degNegContrX", false, true}})
    {
        // Each enabled side is cut off at 0. Out-degree 4 and value 2.5 give 1.5 for the positive
        // and the absolute contrast and 0 for the negative one. With both sides on, the larger of
        // the two differences is the absolute difference.
        auto contrast = [g, a, c](int i) {
            const double k = g.outdeg(i);
            const double v = a.value[i];
            return std::max(c.positive ? k - v : 0.0, c.negative ? v - k : 0.0);
        };
        rows.push_back({c.name, 0,
            [a, contrast](const X& x, int i, const Context&) {
                return a.lacksEitherEnd[i] ? 0.0 : x[i] * contrast(i);
            },
            [a, contrast](const X&, const Delta& delta, int i, const Context&) {
                // Unlike the endowment figure of "effFrom", this one also tests the ego's missing
                // flags.
                return delta[i] <= 0 || a.lacksEitherEnd[i] ? 0.0 : -delta[i] * contrast(i);
            },
            nullptr, timesFigure(contrast)});
    }

    struct Average
    {
        const char* name;
        bool average;
        // Counts the neighbours that share the ego's value in place of summing their values, so
        // the averaged form is a proportion.
        bool same;
        // 'o' out-neighbours, 'i' in-neighbours, 'r' reciprocated partners.
        char neighbours;
    };
    // Held as a pointer, unlike the copied graph and attribute, so these rows must not outlive the
    // fixture they were made from.
    const BehaviorSetup* pSetup = &f.setup;
    for (const Average& v : {Average{"avXAlt", true, false, 'o'},
             Average{"totXAlt", false, false, 'o'}, Average{"avXInAlt", true, false, 'i'},
             Average{"totXInAlt", false, false, 'i'}, Average{"avSameXAlt", true, true, 'o'},
             Average{"totSameXAlt", false, true, 'o'},
             Average{"avSameXInAlt", true, true, 'i'},
             Average{"totSameXInAlt", false, true, 'i'}, Average{"avXRecAlt", true, false, 'r'},
             Average{"totXRecAlt", false, false, 'r'},
             Average{"avSameXRecAlt", true, true, 'r'},
             Average{"totSameXRecAlt", false, true, 'r'}})
    {
        auto neighbours = [g, v](int i) {
            return v.neighbours == 'o' ? g.outs(i) : v.neighbours == 'i' ? g.ins(i) : g.mutual(i);
        };
        // The one formula behind all twelve names. The keep predicate is left to the caller
        // because the statistic and the contribution admit different neighbours. The inner
        // function may capture by reference, as it is used only during this call.
        auto figure = [a, v, neighbours](int i, std::function<bool(int)> keep) {
            return figureOver(neighbours(i), keep,
                [&](int j) { return v.same ? (same(a.value[j], a.value[i]) ? 1.0 : 0.0)
                                           : a.value[j]; },
                v.average);
        };
        // Admits a neighbour that the context does not skip and that has the attribute at the
        // start of the period.
        auto present = [a](const Context& c) {
            return [a, c](int j) { return !skipped(c, j) && !a.lacks[j]; };
        };
        // The statistic leaves out absent neighbours, while the contribution counts them all with
        // their stored values. For alters 1, 1, 3 and a flagged 7, the contribution of "totXAlt"
        // per unit is 12, but the statistic multiplies the ego's value by 5 at most.
        BehaviorRow row{v.name, 0,
            [figure, present](const X& x, int i, const Context& c) {
                return x[i] * figure(i, present(c));
            },
            nullptr, nullptr,
            timesFigure([figure](int i) { return figure(i, [](int) { return true; }); })};
        if (v.neighbours == 'r')
        {
            // The reciprocated kinds leave absent partners out of the endowment figure too. The
            // same-value kinds also give 0 when the ego's own behaviour is missing at the end of
            // the period.
            row.endowmentValue = [g, v, figure, present, pSetup, period](const X&,
                                     const Delta& delta, int i, const Context& c) {
                if (delta[i] <= 0 || g.mutual(i).empty() ||
                    (v.same && pSetup->missing(period + 1, i)))
                    return 0.0;
                return -delta[i] * figure(i, present(c));
            };
        }
        else
        {
            // Here the figure again covers all neighbours, flagged ones included, as in the
            // contribution. The flags matter only through the test that gives 0 when all
            // out-neighbours are flagged.
            row.endowmentValue = [g, a, neighbours, figure](const X&, const Delta& delta,
                                     int i, const Context&) {
                if (delta[i] < 1 || neighbours(i).empty() || allOutsLack(g, a, i))
                    return 0.0;
                return -delta[i] * figure(i, [](int) { return true; });
            };
        }
        rows.push_back(row);
    }
    return rows;
}

// The shared check of every row on every case, attribute and period.
void checkAttributeRows(
    const std::function<std::vector<BehaviorRow>(CovariateFixture&, const Attribute&, int)>&
        rows)
{
    // Each case gets one fixture, shared by all its attributes and periods; the expected Attribute
    // is built anew for each pair.
    for (const CovariateCase& covariateCase : COVARIATE_CASES)
    {
        CovariateFixture fixture(covariateCase);
        for (const char* attribute : ATTRIBUTES)
        {
            for (int period = 0; period + 1 < fixture.setup.observations(); period++)
            {
                SCOPED_TRACE("seed " + std::to_string(covariateCase.seed) + ", " + attribute +
                    ", period " + std::to_string(period));
                // The Attribute passed here is a temporary, which is why the rows have to own what
                // they read.
                for (const BehaviorRow& row :
                    rows(fixture, fixture.attribute(attribute, period), period))
                {
                    SCOPED_TRACE(row.name);
                    const EffectInfo* pInfo = fixture.info(row.name, attribute, row.parameter);
                    checkContributions(fixture.setup, row, pInfo, period);
                    checkStatistics(fixture.setup, row, pInfo, period);
                }
            }
        }
    }
}

// A hand-made case: actors 0..n-1, the given ties in "net", the constant
// covariate "cst" with values and missing flags (mean 0), behaviour values
// in two observations.
struct SmallCase
{
    // Each tie is a pair of sender and receiver. The number of actors comes from values, and
    // missing needs at least as many entries as covariate. Both observations hold the same values
    // and no behaviour value is missing.
    SmallCase(const std::vector<std::pair<int, int>>& ties, const std::vector<double>& covariate,
        const std::vector<bool>& missing, const std::vector<int>& values) :
        setup(Values{values, values}, Flags(2, std::vector<bool>(values.size(), false))),
        network(static_cast<int>(values.size()), false)
    {
        for (const auto& tie : ties)
            network.setTieValue(tie.first, tie.second, 1);
        setup.network("net", &network);
        ConstantCovariate* p =
            setup.groupData().createConstantCovariate("cst", setup.groupData().pActorSet("actors"));
        for (std::size_t i = 0; i < covariate.size(); i++)
        {
            p->value(static_cast<int>(i), covariate[i]);
            p->missing(static_cast<int>(i), missing[i]);
        }
    }

    // Returns an effect that is bound to the data but not yet preprocessed. The refusal tests rely
    // on this split, because some errors are expected here and others only at preprocessEgo.
    std::unique_ptr<BehaviorEffect> effect(const std::string& name,
        const std::string& attribute = "cst", const std::string& networkName = "net")
    {
        std::unique_ptr<BehaviorEffect> p =
            createBehaviorEffect(setup.pData(), setup.info(name, 0, attribute, networkName));
        setup.bind(*p);
        return p;
    }

    double contribution(const std::string& name, int ego, int d)
    {
        std::unique_ptr<BehaviorEffect> p = effect(name);
        // Has to come before the contribution is asked for, because the alter figures are made
        // ready in the preprocessing.
        p->preprocessEgo(ego);
        return p->calculateChangeContribution(ego, d);
    }

    BehaviorSetup setup;
    OneModeNetwork network;
};

} // namespace

TEST(CovariateBehaviorEffectsTest, CovariateAndAlterCovariateNamesAgainstDefinitions)
{
    checkAttributeRows([](CovariateFixture& f, const Attribute& a, int period) {
        return covariateRows(f, a, period);
    });
}

TEST(CovariateBehaviorEffectsTest, PreprocessedArraysOfEveryActor)
{
    for (const CovariateCase& covariateCase : COVARIATE_CASES)
    {
        CovariateFixture fixture(covariateCase);
        for (const char* attribute : ATTRIBUTES)
        {
            SCOPED_TRACE(std::string(attribute) + ", seed " +
                std::to_string(covariateCase.seed));
            // The last period, so the changing covariate is read from its final row: period 2 for
            // the case with four observations, period 0 for the one with two.
            const int period = fixture.setup.observations() - 2;
            const Attribute a = fixture.attribute(attribute, period);
            std::unique_ptr<BehaviorEffect> pEffect =
                createBehaviorEffect(fixture.setup.pData(), fixture.info("minXAlt", attribute));
            fixture.setup.bind(*pEffect, period);
            // A single call for ego 0, after which the figures of all actors are compared. This
            // holds the effect to preparing the whole arrays and not just the entry of the ego.
            pEffect->preprocessEgo(0);
            // Any effect of this base class would do to reach the accessors. A cast to a reference
            // throws if the factory returns something else, so a wrong class fails the test.
            const auto& e = dynamic_cast<const CovariateAndNetworkBehaviorEffect&>(*pEffect);
            const Neighborhoods& g = fixture.graph;
            auto all = [](int) { return true; };
            auto value = [&](int j) { return a.value[j]; };
            for (int i = 0; i < g.n(); i++)
            {
                const bool outs = !g.outs(i).empty();
                const bool ins = !g.ins(i).empty();
                // An actor with no out-ties has total 0 but average equal to the mean, hence the
                // choice in the next check.
                EXPECT_NEAR(e.totalAlterValue(i), figureOver(g.outs(i), all, value, false), 1e-12);
                EXPECT_NEAR(e.averageAlterValue(i),
                    outs ? figureOver(g.outs(i), all, value, true) : a.mean, 1e-12);
                EXPECT_NEAR(e.minimumAlterValue(i), extremeAlter(g, a, i, true), 1e-12);
                EXPECT_NEAR(e.maximumAlterValue(i), extremeAlter(g, a, i, false), 1e-12);
                EXPECT_EQ(e.missingDummy(i), allOutsLack(g, a, i));
                EXPECT_NEAR(e.totalInAlterValue(i), figureOver(g.ins(i), all, value, false),
                    1e-12);
                EXPECT_NEAR(e.averageInAlterValue(i),
                    ins ? figureOver(g.ins(i), all, value, true) : a.mean, 1e-12);
                const std::vector<int> in = g.ins(i);
                EXPECT_EQ(e.missingInDummy(i),
                    ins && std::all_of(in.begin(), in.end(), [&](int j) { return a.lacks[j]; }));
            }
        }
    }
}

TEST(CovariateBehaviorEffectsTest, HandCountedCases)
{
    // Ego 0 with covariate 2.5 and out-degree 4; its alters 1..3 share
    // value 1 twice, alter 4 lacks the covariate.
    SmallCase c({{0, 1}, {0, 2}, {0, 3}, {0, 4}, {5, 0}, {1, 0}, {2, 0}},
        {2.5, 1, 1, 3, 7, 2.5}, {false, false, false, false, true, false},
        {0, 1, 2, 3, 1, 2});
    EXPECT_DOUBLE_EQ(c.contribution("degPosContrX", 0, 1), 1.5);
    EXPECT_DOUBLE_EQ(c.contribution("degPosContrX", 0, -1), -1.5);
    // The covariate minus the out-degree is 2.5 - 4 = -1.5, which is cut off at 0.
    EXPECT_DOUBLE_EQ(c.contribution("degNegContrX", 0, 1), 0);
    EXPECT_DOUBLE_EQ(c.contribution("degAbsContrX", 0, 1), 1.5);
    // Actor 5: covariate 2.5 above its out-degree 1.
    EXPECT_DOUBLE_EQ(c.contribution("degNegContrX", 5, 1), 1.5);
    // The extremes leave out alter 4; the totals count its stored 7.
    EXPECT_DOUBLE_EQ(c.contribution("minXAlt", 0, 1), 1);
    EXPECT_DOUBLE_EQ(c.contribution("maxXAlt", 0, -1), -3);
    EXPECT_DOUBLE_EQ(c.contribution("totXAlt", 0, 1), 12);
    // The flagged alter counts in the divisor as well: (1 + 1 + 3 + 7) / 4 = 3.
    EXPECT_DOUBLE_EQ(c.contribution("avXAlt", 0, 1), 3);
    // In-neighbours 5, 1, 2 of ego 0; reciprocated partners 1 and 2.
    EXPECT_DOUBLE_EQ(c.contribution("avXInAlt", 0, 1), 4.5 / 3);
    // Of the senders 5, 1 and 2 only actor 5 shares the value 2.5.
    EXPECT_DOUBLE_EQ(c.contribution("totSameXInAlt", 0, 1), 1);
    EXPECT_DOUBLE_EQ(c.contribution("totXRecAlt", 0, -1), -2);
    // Neither partner has the value 2.5, so the share is 0 out of 2.
    EXPECT_DOUBLE_EQ(c.contribution("avSameXRecAlt", 0, 1), 0);
    // Actor 1's one out-neighbour, 0, has another value.
    EXPECT_DOUBLE_EQ(c.contribution("totSameXAlt", 1, 1), 0);
    // Actor 4 has no out-ties: extremes and average at the mean (0), the
    // in-alter average over its one in-neighbour.
    EXPECT_DOUBLE_EQ(c.contribution("minXAlt", 4, 1), 0);
    EXPECT_DOUBLE_EQ(c.contribution("avXAlt", 4, 1), 0);
    EXPECT_DOUBLE_EQ(c.contribution("avXInAlt", 4, -1), -2.5);
    EXPECT_DOUBLE_EQ(c.contribution("effFrom", 3, -1), -3);

    // Three out-neighbours, two of the ego's value.
    SmallCase s({{0, 1}, {0, 2}, {0, 3}}, {1, 1, 2, 1}, std::vector<bool>(4, false),
        {0, 1, 2, 1});
    EXPECT_DOUBLE_EQ(s.contribution("totSameXAlt", 0, 1), 2);
    // The divisor is all three out-neighbours, not the two that match.
    EXPECT_NEAR(s.contribution("avSameXAlt", 0, -1), -2.0 / 3, 1e-12);
}

TEST(CovariateBehaviorEffectsTest, AttributeKindsAndMeans)
{
    // A name that is a constant covariate and a behaviour variable reads as
    // the covariate; a behaviour variable's mean is 0, a covariate's the
    // stored one.
    SmallCase c({{1, 0}}, {5, 6, 5}, {false, false, false}, {0, 2, 1});
    // Set before any effect is created, and different from all the covariate's values, so the
    // fallback checked below is unmistakable.
    c.setup.groupData().pConstantCovariate("cst")->mean(1.25);
    const int otherValues[] = {1, 3, 2};
    const ActorSet* pActors = c.setup.groupData().pActorSet("actors");
    for (const char* name : {"cst", "third"})
    {
        BehaviorLongitudinalData* pOther = c.setup.groupData().createBehaviorData(name, pActors);
        for (int o = 0; o < 2; o++)
            for (int i = 0; i < 3; i++)
                pOther->value(o, i, otherValues[i]);
        // Takes actor 0 out of the second observation's mean, which becomes (3 + 2) / 2 = 2.5,
        // while the first stays (1 + 3 + 2) / 3 = 2.
        pOther->missing(1, 0, true);
        pOther->calculateProperties();
        c.setup.otherValues(name, otherValues);
    }
    // Reading the behaviour variable of the same name would give 3 - 2.25 = 0.75 instead.
    EXPECT_DOUBLE_EQ(c.contribution("effFrom", 1, 1), 6);
    // Actor 0 has no out-ties: its minimum is the stored mean.
    EXPECT_DOUBLE_EQ(c.contribution("minXAlt", 0, 1), 1.25);

    // As an attribute on its own the behaviour variable is centred on the
    // mean of its observations' means, (2 + 2.5) / 2.
    std::unique_ptr<BehaviorEffect> pMain = c.effect("effFrom", "third");
    pMain->preprocessEgo(0);
    EXPECT_DOUBLE_EQ(pMain->calculateChangeContribution(0, 1), 1 - 2.25);
    std::unique_ptr<BehaviorEffect> pMinimum = c.effect("minXAlt", "third");
    pMinimum->preprocessEgo(0);
    EXPECT_DOUBLE_EQ(pMinimum->calculateChangeContribution(0, 1), 0);
    // Missing at the period's end counts for a behaviour variable only.
    const auto& e = dynamic_cast<const CovariateDependentBehaviorEffect&>(*pMain);
    // The flag sits at observation 1, so it is not seen at the start of period 0 but is seen when
    // both ends are asked for. Actor 1 is the control without a flag.
    EXPECT_FALSE(e.missingCovariate(0, 0));
    EXPECT_TRUE(e.missingCovariateEitherEnd(0, 0));
    EXPECT_FALSE(e.missingCovariateEitherEnd(1, 0));
}

TEST(CovariateBehaviorEffectsTest, FactoryMakesTheClassOfEveryName)
{
    CovariateFixture fixture(COVARIATE_CASES[0]);
    // Holds pointers because std::type_info objects cannot be copied.
    const std::vector<std::pair<std::string, const std::type_info*>> classes = {
        {"effFrom", &typeid(MainCovariateEffect)},
        {"minXAlt", &typeid(AltersCovariateMinimumEffect)},
        {"maxXAlt", &typeid(AltersCovariateMaximumEffect)},
        {"degAbsContrX", &typeid(CovariateContrastEffect)},
        {"totSameXInAlt", &typeid(AltersCovariateAverageEffect)},
        {"avXRecAlt", &typeid(RecAltersCovariateAverageEffect)}};
    for (const auto& entry : classes)
    {
        std::unique_ptr<BehaviorEffect> pEffect =
            createBehaviorEffect(fixture.setup.pData(), fixture.info(entry.first, "cst"));
        // Comparing typeid demands the exact class; a dynamic_cast would also accept a class
        // derived from it.
        EXPECT_EQ(typeid(*pEffect), *entry.second) << entry.first;
    }
}

TEST(CovariateBehaviorEffectsTest, Refusals)
{
    SmallCase c({{0, 1}}, {1, 2}, {false, false}, {0, 1});
    for (const char* name : {"effFrom", "avXAlt", "minXAlt", "degPosContrX", "totXRecAlt"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(messageOf([&]() { c.effect(name, "nothing"); }),
            "Covariate or dependent behavior variable 'nothing' expected.");
    }
    // "effFrom" is not in this list, since its figure uses the attribute alone. The attribute
    // named here is valid, so the message can only concern the network.
    for (const char* name : {"avXAlt", "maxXAlt", "degNegContrX", "avSameXRecAlt"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(messageOf([&]() { c.effect(name, "cst", "other"); }),
            "Network 'other' expected.");
    }

    // A continuous variable is no attribute for these effects.
    c.setup.groupData().createContinuousData("score", c.setup.groupData().pActorSet("actors"));
    const double scores[] = {0.5, 1.5};
    // The variable has current values in the state, so it is refused for its kind and not for want
    // of data.
    c.setup.state().continuousValues("score", scores);
    EXPECT_EQ(messageOf([&]() { c.effect("effFrom", "score"); }),
        "Covariate or dependent behavior variable 'score' expected.");

    // A covariate of other actors would be read by the wrong indices.
    const ActorSet* pOthers = c.setup.groupData().createActorSet("others", 3);
    // The name is found this time, so the message is about the actor set, which has three actors
    // where the behaviour variable has two.
    c.setup.groupData().createConstantCovariate("wide", pOthers);
    EXPECT_EQ(messageOf([&]() { c.effect("effFrom", "wide"); }),
        "Covariate or dependent behavior variable 'wide' does not describe the actors of "
        "behavior variable 'beh'.");
    // And a network of other actors.
    Network twoMode(2, 3);
    c.setup.network("bipartite", &twoMode);
    EXPECT_EQ(messageOf([&]() { c.effect("avXAlt", "cst", "bipartite"); }),
        "Network 'bipartite' does not connect the actors of behavior variable 'beh'.");

    // The reciprocated kinds need a one-mode network, found at the first
    // preprocessing.
    Network square(2, 2);
    // With two senders and two receivers the sizes fit, so creating the effect must succeed. It is
    // a plain Network and not a OneModeNetwork, which is what the preprocessing objects to.
    square.setTieValue(0, 1, 1);
    c.setup.network("square", &square);
    for (const char* name : {"avXRecAlt", "totSameXRecAlt"})
    {
        // Created outside messageOf, so an error raised this early would fail the test instead of
        // passing for the expected one.
        std::unique_ptr<BehaviorEffect> pEffect = c.effect(name, "cst", "square");
        EXPECT_EQ(messageOf([&]() { pEffect->preprocessEgo(0); }),
            "One-mode network expected in ***RecAltAlt***X effect");
    }

    // "effFrom" of a continuous variable belongs to the continuous effects.
    EffectInfo info("score", "effFrom", "eval", 1.0, 0, "cst", "", "");
    EffectFactory factory(c.setup.pData());
    // The delete frees the effect should the factory return one instead of throwing.
    EXPECT_EQ(messageOf([&]() { delete factory.createEffect(&info); }),
        "Effect 'effFrom' of continuous variable 'score' is not available yet.");
}
