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
#include "data/ChangingDyadicCovariate.h"
#include "data/ConstantCovariate.h"
#include "data/ConstantDyadicCovariate.h"
#include "effects/behavior/AltersCovariateAvAltEffect.h"
#include "effects/behavior/AltersCovariateAvRecAltEffect.h"
#include "effects/behavior/AltersCovariateAvSimEffect.h"
#include "effects/behavior/AltersCovariateAverageEffect.h"
#include "effects/behavior/AltersCovariateTotSimEffect.h"
#include "effects/behavior/AltersDist2CovariateAverageEffect.h"
#include "effects/behavior/AltersInDist2CovariateAverageEffect.h"
#include "effects/behavior/AverageAlterInDist2NCEffect.h"
#include "effects/behavior/AltersCovariateMaximumEffect.h"
#include "effects/behavior/AltersCovariateMinimumEffect.h"
#include "effects/BehaviorEffectTestSupport.h"
#include "effects/ContinuousEffect.h"
#include "effects/behavior/CovariateAndNetworkBehaviorEffect.h"
#include "effects/behavior/CovariateContrastEffect.h"
#include "effects/behavior/DyadicCovariateAvAltEffect.h"
#include "effects/behavior/IndegreeWeightedAverageGroupEffect.h"
#include "effects/behavior/InteractionCovariateEffect.h"
#include "effects/behavior/MainCovariateEffect.h"
#include "effects/NetworkBehaviorEffectTestSupport.h"
#include "effects/behavior/RecAltersCovariateAverageEffect.h"
#include "effects/behavior/SimilarityWEffect.h"
#include "effects/behavior/TotalGwdspAlterEffect.h"
#include "effects/behavior/TotalGwdspAlterNCEffect.h"
#include "effects/behavior/VarianceAlterEffect.h"
#include "effects/behavior/VarianceAlterSimilarityEffect.h"
#include "network/Network.h"

using namespace korva;
using namespace behaviortest;

namespace
{

// One name for each kind of attribute the effects can read: a constant covariate, a changing
// covariate and a second behaviour variable. CovariateFixture creates them under these names.
const char* const ATTRIBUTES[] = {"cst", "chg", "oth"};
const char* const CONSTANT_ONLY[] = {"cst"};

// The attribute as the effects should see it in one period: values (stored
// or imputed; the other behaviour variable centred on its own recomputed
// mean), missing flags at the period and at either end, and the mean that
// stands in for absent alters.
struct Attribute
{
    std::vector<double> value;
    std::vector<bool> lacks;
    // Differs from lacks for the behaviour variable only, which is observed at both ends of a
    // period; a covariate has a single flag for the period and uses it for both.
    std::vector<bool> lacksEitherEnd;
    // Stays 0 for the behaviour variable, because its values are already centred; the two
    // covariates carry the mean stored with them.
    double mean;
};

// The seed starts three separate streams: the behaviour data use it as it is, the network uses
// seed + 100, and the covariates use seed + 200.
struct CovariateCase
{
    int n;
    int observations;
    double density;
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
    // Members are initialised in the order of their declaration: setup, graph, pNetwork. The
    // network is built from graph.a, so pNetwork must stay declared after graph. The definitions
    // then read graph and the effects read pNetwork, and the two agree as long as a test changes
    // no tie.
    explicit CovariateFixture(const CovariateCase& c) :
        setup(randomSetup(c.n, c.observations, 4, 0.2, c.seed)),
        graph{randomAdjacency(c.n, c.density, c.seed + 100)},
        pNetwork(oneModeNetwork(graph.a))
    {
        setup.network("net", pNetwork.get());
        // One generator feeds the covariates, the second behaviour variable and the dyadic
        // covariates in turn, so an added or removed draw changes the data that come after it.
        std::mt19937 rng(c.seed + 200);
        std::uniform_int_distribution<int> level(0, 3);
        std::bernoulli_distribution absent(0.2);
        const int n = c.n;
        const ActorSet* pActors = setup.groupData().pActorSet("actors");

        ConstantCovariate* pConstant = setup.groupData().createConstantCovariate("cst", pActors);
        // The mean is set by hand and not computed from the values drawn below; the definitions
        // use the same 0.4 where an ego has no usable alter.
        pConstant->mean(0.4);
        for (int i = 0; i < n; i++)
        {
            constantValues.push_back(level(rng) * 0.5 - 0.5);
            constantMissing.push_back(absent(rng));
            // The value is stored for missing actors too, and it matters there: contributions
            // count the stored value of an alter whose flag is set, while many of the statistics
            // leave that alter out.
            pConstant->value(i, constantValues[i]);
            pConstant->missing(i, constantMissing[i]);
        }
        ChangingCovariate* pChanging = setup.groupData().createChangingCovariate("chg", pActors);
        pChanging->mean(-0.25);
        // One row per period and not per observation, hence one fewer than there are observations.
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
                // Actors 0 and 1 get 0 and 3 and are never missing, so each observation holds both
                // ends of the 0 to 3 scale, and count is at least 2 when it divides below.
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
            // A mean of the observations' means, not of the pooled values: observations with means
            // 2 and 2.5 give 2.25 even when one of them has fewer present actors. sum is a double,
            // so no integer division takes place.
            otherMean += sum / count / c.observations;
        }
        pOther->calculateProperties();
        // The current values are drawn apart from the observed ones, so a figure read from the
        // observations instead of the state would show up as a difference. The vector is filled
        // before its pointer is handed over, because push_back may move the storage.
        for (int i = 0; i < n; i++)
            otherCurrent.push_back(level(rng));
        setup.otherValues("oth", otherCurrent.data());

        // Dyadic covariates with zero, repeated and missing pairs.
        ConstantDyadicCovariate* pDyadic =
            setup.groupData().createConstantDyadicCovariate("dyc", pActors, pActors);
        ChangingDyadicCovariate* pChangingDyadic =
            setup.groupData().createChangingDyadicCovariate("dych", pActors, pActors);
        pDyadic->mean(0.5);
        pChangingDyadic->mean(-0.2);
        dyadic.assign(c.observations, Matrix(n, std::vector<double>(n, 0)));
        dyadicMissing.assign(c.observations, Adjacency(n, std::vector<int>(n, 0)));
        std::uniform_int_distribution<int> weight(0, 2);
        for (int o = 0; o < c.observations; o++)
            for (int i = 0; i < n; i++)
                for (int j = 0; j < n; j++)
                {
                    // Weights are 0, 0.5 or 1, with a diagonal of 0 that is never missing. Less
                    // its mean of 0.5, the constant covariate has pairs of -0.5, 0 and 0.5, so
                    // centred weights can cancel and a divisor summed from them can vanish.
                    dyadic[o][i][j] = i == j ? 0 : weight(rng) * 0.5;
                    dyadicMissing[o][i][j] = i != j && absent(rng);
                    // The constant covariate shares the matrix of observation 0, which is why
                    // dyadicRows reads slot 0 for it whatever the period.
                    if (o == 0)
                    {
                        pDyadic->value(i, j, dyadic[o][i][j]);
                        pDyadic->missing(i, j, dyadicMissing[o][i][j]);
                    }
                    pChangingDyadic->value(i, j, o, dyadic[o][i][j]);
                    pChangingDyadic->missing(i, j, o, dyadicMissing[o][i][j]);
                }

        // Similarity mean and variance are set to fixed constants, so the definitions can use the
        // same numbers without recomputing them from the data.
        setup.data().similarityMean(SIMILARITY_MEAN);
        setup.data().variance(VARIANCE);
        // The starting values lie outside the data, so the first present value replaces both.
        // Missing entries are left out, and the range that scales the similarities is therefore
        // that of the present values: lowest 0 and highest 4 give 4.
        int low = 1000;
        int high = -1;
        for (int o = 0; o < setup.observations(); o++)
            for (int i = 0; i < n; i++)
                if (!setup.missing(o, i))
                {
                    low = std::min(low, setup.observed(o, i));
                    high = std::max(high, setup.observed(o, i));
                }
        range = high - low;
    }

    static constexpr double SIMILARITY_MEAN = 0.3;
    static constexpr double VARIANCE = 1.7;

    // The last branch answers for whatever name is neither "cst" nor "chg". The dyadic and network
    // tests pass "net" and get the figures of the other behaviour variable, which their row
    // builders ignore.
    Attribute attribute(const std::string& name, int period) const
    {
        const int n = setup.n();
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
                // The value comes from the current state and is the same for each period; only the
                // missing flags depend on the period.
                a.value[i] = otherCurrent[i] - otherMean;
                a.lacks[i] = otherMissing[period][i];
                a.lacksEitherEnd[i] = otherMissing[period][i] || otherMissing[period + 1][i];
            }
        }
        return a;
    }

    // The attribute becomes the first interaction name and the network the second. setup.info
    // takes the parameter ahead of both names, while here it comes last so that it can be omitted.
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
    std::vector<std::vector<double>> changingValues;
    std::vector<std::vector<bool>> changingMissing;
    std::vector<std::vector<bool>> otherMissing;
    std::vector<int> otherCurrent;
    double otherMean = 0;
    using Matrix = std::vector<std::vector<double>>;
    // Per observation (the constant covariate is observation 0).
    std::vector<Matrix> dyadic;
    // Holds 0 or 1 for an ordered pair; Adjacency serves merely as an integer matrix here and says
    // nothing about ties.
    std::vector<Adjacency> dyadicMissing;
    double range = 0;
};

using Contribution = std::function<double(const std::vector<int>&, int, int, const Context&)>;

// A contribution d times a figure of the ego that does not read the values.
Contribution timesFigure(std::function<double(int)> figure)
{
    // Fits effects whose statistic is the ego's value times something its own step leaves alone.
    // Moving by d then changes the statistic by d times that figure, so a figure of 3 and d = -1
    // give -3.
    return [figure](const std::vector<int>&, int i, int d, const Context&) {
        return d * figure(i);
    };
}

bool same(double a, double b)
{
    // A tolerance and not ==, since values may have been centred on a computed mean. Distinct
    // attribute values in the fixture lie at least 0.5 apart, so 1e-6 does not join two of them.
    return std::fabs(a - b) < 1e-6;
}

// The sum of the terms over the neighbours that keep admits, as a total or
// a mean; 0 when none is admitted.
double figureOver(const std::vector<int>& neighbours, const std::function<bool(int)>& keep,
    const std::function<double(int)>& term, bool average)
{
    // The mean divides by the neighbours admitted, not by the degree: terms 1 and 3 admitted and 7
    // turned away give a total of 4 and a mean of 2. Returning early when none is admitted avoids
    // 0 / 0.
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
    if (count == 0)
        return 0;
    return average ? sum / count : sum;
}

// The out-neighbours' extreme over those that do not lack the attribute,
// the mean when there are none.
double extremeAlter(const Neighborhoods& g, const Attribute& a, int i, bool minimum)
{
    // An alter that lacks the attribute is left out even if its stored value is the extreme one:
    // values 1 and 3 with a lacking 7 have maximum 3. On an empty range min_element and
    // max_element return the end iterator, so the mean has to be returned before either is
    // dereferenced.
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
    // all_of is true for an empty range, so without the first test an ego with no out-neighbours
    // would count as one whose alters all lack the attribute. The two are scored differently: in
    // the endowment rows of the extremes the former gets the mean and the latter 0.
    const std::vector<int> outs = g.outs(i);
    return !outs.empty() &&
        std::all_of(outs.begin(), outs.end(), [&](int j) { return a.lacks[j]; });
}

std::vector<BehaviorRow> covariateRows(const CovariateFixture& f, const Attribute& a,
    int period)
{
    // The row functions keep copies of the graph and the attribute. The caller passes the
    // attribute as a temporary that can be gone before the rows are used, so capturing it by
    // reference would leave them reading dead storage.
    const Neighborhoods g = f.graph;
    std::vector<BehaviorRow> rows;

    // Missing values act on the evaluation value only, which drops an ego lacking the attribute at
    // either end. The endowment value and the contribution use the stored value regardless: an
    // attribute of 0.5 and a fall of 2 give -1.
    rows.push_back({"effFrom", 0,
        [a](const X& x, int i, const Context&) {
            return a.lacksEitherEnd[i] ? 0.0 : x[i] * a.value[i];
        },
        [a](const X&, const Delta& delta, int i, const Context&) {
            return delta[i] > 0 ? -delta[i] * a.value[i] : 0.0;
        },
        nullptr, timesFigure([a](int i) { return a.value[i]; })});

    for (bool minimum : {true, false})
    {
        auto extreme = [g, a, minimum](int i) { return extremeAlter(g, a, i, minimum); };
        rows.push_back({minimum ? "minXAlt" : "maxXAlt", 0,
            [extreme](const X& x, int i, const Context&) { return x[i] * extreme(i); },
            [g, a, extreme](const X&, const Delta& delta, int i, const Context&) {
                // An ego whose out-neighbours all lack the attribute scores 0 here, though the
                // evaluation value still multiplies x by the mean. An ego with no out-neighbours
                // is not caught by that test and gets minus delta times the mean.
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
        auto contrast = [g, a, c](int i) {
            const double k = g.outdeg(i);
            const double v = a.value[i];
            // A flag that is off contributes 0, so one flag clips the difference at 0 and both
            // together give its absolute value. Out-degree 4 and attribute 2.5 give 1.5 for the
            // positive form, 0 for the negative and 1.5 for the absolute one.
            return std::max(c.positive ? k - v : 0.0, c.negative ? v - k : 0.0);
        };
        rows.push_back({c.name, 0,
            [a, contrast](const X& x, int i, const Context&) {
                return a.lacksEitherEnd[i] ? 0.0 : x[i] * contrast(i);
            },
            [a, contrast](const X&, const Delta& delta, int i, const Context&) {
                // Unlike the effFrom row, the endowment value also drops an ego lacking the
                // attribute at either end. The contribution still drops nobody.
                return delta[i] <= 0 || a.lacksEitherEnd[i] ? 0.0 : -delta[i] * contrast(i);
            },
            nullptr, timesFigure(contrast)});
    }

    struct Average
    {
        const char* name;
        bool average;
        bool same;
        // 'o' out-neighbours, 'i' in-neighbours, 'r' reciprocated partners.
        char neighbours;
    };
    // Kept as a pointer and not as a copy, so the rows that use it are valid only while the
    // fixture exists.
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
        // In the same-value forms an admitted neighbour adds 1 or 0 and counts in the divisor
        // either way. Neighbours with values 1, 2 and 1 and an ego with 1 give a total of 2 and an
        // average of 2 / 3. The avAltSameX rows differ: they leave unequal neighbours out
        // altogether.
        auto figure = [a, v, neighbours](int i, std::function<bool(int)> keep) {
            return figureOver(neighbours(i), keep,
                [&](int j) { return v.same ? (same(a.value[j], a.value[i]) ? 1.0 : 0.0)
                                           : a.value[j]; },
                v.average);
        };
        // Admits the neighbours that the context does not skip and whose attribute is present. The
        // context is copied into the returned function, which therefore does not depend on the
        // caller's reference.
        auto present = [a](const Context& c) {
            return [a, c](int j) { return !skipped(c, j) && !a.lacks[j]; };
        };
        // Statistic and contribution differ in whom they count: the statistic passes present(c),
        // while the contribution admits every neighbour with its stored value. An average can thus
        // have a smaller divisor in the statistic than in the contribution.
        BehaviorRow row{v.name, 0,
            [figure, present](const X& x, int i, const Context& c) {
                return x[i] * figure(i, present(c));
            },
            nullptr, nullptr,
            timesFigure([figure](int i) { return figure(i, [](int) { return true; }); })};
        if (v.neighbours == 'r')
        {
            // The reciprocated forms filter the alters here just as their evaluation value does,
            // and the same-value ones score 0 for an ego whose behaviour is missing at the
            // period's end.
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
            // Single alters are not filtered here: once the zero cases are passed, the sum or
            // average takes all neighbours with their stored values, as the contribution does.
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

double similarityOf(double a, double b, double range)
{
    // With range 4, values 3 and 1 give 1 - 0.5 - 0.3 = 0.2. Centred and raw values serve equally,
    // since only their difference enters. The range must not be 0.
    return 1 - std::fabs(a - b) / range - CovariateFixture::SIMILARITY_MEAN;
}

// The observed values at the start of the period as the statistic
// calculator's state holds them (0 where missing).
std::vector<int> startState(const BehaviorSetup& setup, int period)
{
    std::vector<int> v(setup.n());
    for (int i = 0; i < setup.n(); i++)
        v[i] = setup.missing(period, i) ? 0 : setup.observed(period, i);
    return v;
}

// How much nearer the value v comes to the values w of the alters when it
// moves by d, each alter weighted.
double closeness(const std::vector<int>& values, int i, const std::vector<int>& alters, int d,
    const std::function<double(int)>& weight)
{
    // A positive sum means that the ego comes closer. Moving from 2 to 3 with alters at 4 and 0 of
    // weight 1 gives 2 - 1 = 1 and 2 - 3 = -1, which cancel. The result is in steps of the raw
    // scale, and the callers divide it by the range.
    double sum = 0;
    for (int j : alters)
        sum += weight(j) *
            (std::abs(values[j] - values[i]) - std::abs(values[i] + d - values[j]));
    return sum;
}

X centred(const std::vector<int>& values, double mean)
{
    X x(values.size());
    for (std::size_t i = 0; i < values.size(); i++)
        x[i] = values[i] - mean;
    return x;
}

// The alters' behaviour weighted (or filtered) by their covariate, and the
// covariate-weighted similarities.
std::vector<BehaviorRow> covariateAlterRows(const CovariateFixture& f, const Attribute& a,
    int period)
{
    const Neighborhoods g = f.graph;
    const BehaviorSetup* pSetup = &f.setup;
    const double range = f.range;
    std::vector<BehaviorRow> rows;
    struct Alter
    {
        const char* name;
        bool average;
        bool same;
        bool reciprocated;
    };
    for (const Alter& v : {Alter{"avAltAltX", true, false, false},
             Alter{"totAltAltX", false, false, false}, Alter{"avAltSameX", true, true, false},
             Alter{"totAltSameX", false, true, false},
             Alter{"avRecAltSameX", true, true, true},
             Alter{"totRecAltSameX", false, true, true}})
    {
        auto neighbours = [g, v](int i) { return v.reciprocated ? g.mutual(i) : g.outs(i); };
        // Over the qualifying neighbours that keep admits: value(j) times
        // the weight (the covariate, or 1 for the same forms and partners).
        auto figure = [a, v, neighbours](int i, std::function<bool(int)> keep,
                          std::function<double(int)> value) {
            // In the same-value forms the comparison is part of the admission test, so unequal
            // neighbours leave the divisor as well. Neighbours with attributes 1, 1 and 3 and
            // behaviour 2, -1 and 4, seen by an ego with attribute 1, give a total of 1 and an
            // average of 1 / 2.
            return figureOver(neighbours(i),
                [&](int j) { return (!v.same || same(a.value[j], a.value[i])) && keep(j); },
                [&](int j) { return value(j) * (v.same ? 1 : a.value[j]); }, v.average);
        };
        auto present = [a](const Context& c) {
            return [a, c](int j) { return !skipped(c, j) && !a.lacks[j]; };
        };
        auto all = [](int) { return true; };
        BehaviorRow row{v.name, 0,
            [figure, present](const X& x, int i, const Context& c) {
                return x[i] * figure(i, present(c), [&](int j) { return x[j]; });
            },
            nullptr, nullptr,
            [figure, all](const std::vector<int>& values, int i, int d, const Context& c) {
                // The current values are raw integers while the statistic multiplies centred ones,
                // so they are centred first. The alters do not move with the ego, which leaves its
                // step as the plain factor d.
                const X x = centred(values, c.mean);
                return d * figure(i, all, [&](int j) { return x[j]; });
            }};
        if (v.reciprocated)
        {
            row.endowmentValue = [g, v, figure, present, pSetup, period](const X& x,
                                     const Delta& delta, int i, const Context& c) {
                if (delta[i] <= 0 || g.mutual(i).empty() ||
                    (v.same && pSetup->missing(period + 1, i)))
                    return 0.0;
                return -delta[i] * figure(i, present(c), [&](int j) { return x[j]; });
            };
        }
        else
        {
            // These forms take all out-neighbours with their stored covariate once the zero cases
            // are passed, whereas the reciprocated ones above filter by present(c). Both use the
            // alters' end values.
            row.endowmentValue = [g, a, figure, all](const X& x, const Delta& delta, int i,
                                     const Context&) {
                if (delta[i] <= 0 || allOutsLack(g, a, i) || g.outs(i).empty())
                    return 0.0;
                return -delta[i] * figure(i, all, [&](int j) { return x[j]; });
            };
        }
        rows.push_back(row);
    }

    for (bool average : {true, false})
    {
        // No factor x[i] stands in front, unlike the alter rows, because the ego's value is
        // already inside the similarity. The alter's covariate weights each term, and the average
        // divides by the number of admitted alters, not by the sum of the weights.
        auto ego = [g, a, range, average](const X& x, int i, const Context& c) {
            return figureOver(g.outs(i), [&](int j) { return !skipped(c, j) && !a.lacks[j]; },
                [&](int j) { return similarityOf(x[i], x[j], range) * a.value[j]; },
                average);
        };
        // The 1 and the similarity mean drop out of a difference, leaving the change in distance
        // over the range. Two alters with covariates 3 and 2 that both come one step nearer on a
        // range of 4 give 5 / 4 in total and 5 / 8 on average. The average divides by the full
        // out-degree.
        auto change = [g, a, range, average](const std::vector<int>& values, int i, int d) {
            const std::vector<int> outs = g.outs(i);
            if (outs.empty())
                return 0.0;
            return closeness(values, i, outs, d, [&](int j) { return a.value[j]; }) / range /
                (average ? outs.size() : 1);
        };
        rows.push_back({average ? "avSimAltX" : "totSimAltX", 0, ego,
            [g, a, change, pSetup, period](const X&, const Delta& delta, int i,
                const Context&) {
                if (delta[i] <= 0 || allOutsLack(g, a, i))
                    return 0.0;
                // Works from the observed start values, with 0 for missing ones, and does not read
                // the end values in x.
                return -change(startState(*pSetup, period), i, delta[i]);
            },
            nullptr,
            [change](const std::vector<int>& values, int i, int d, const Context&) {
                return change(values, i, d);
            }});
    }

    // The first step follows the ego's out-ties in all eight names; in picks the in-neighbours of
    // the middle actor for the second. outer averages over the middle actors, inner over the
    // actors behind one of them.
    struct Distance
    {
        const char* name;
        bool in;
        bool outer;
        bool inner;
    };
    for (const Distance& v : {Distance{"avXAltDist2", false, true, true},
             Distance{"totXAltDist2", false, false, false},
             Distance{"avTXAltDist2", false, true, false},
             Distance{"totAXAltDist2", false, false, true},
             Distance{"avXInAltDist2", true, true, true},
             Distance{"totXInAltDist2", true, false, false},
             Distance{"avTXInAltDist2", true, true, false},
             Distance{"totAXInAltDist2", true, false, true}})
    {
        auto figure = [g, a, v](int i) {
            const std::vector<int> outs = g.outs(i);
            // Without out-ties, a form with an outer average falls back on the attribute's mean,
            // while the others give 0.
            if (outs.empty())
                return v.outer ? a.mean : 0.0;
            double total = 0;
            for (int c : outs)
            {
                // The ego is left out of the second step; in the in-neighbour forms it would
                // otherwise turn up behind each middle actor. Values 1 and 3 behind one middle
                // actor and 5 behind another give 4 + 5 = 9 as a plain total, 2 + 5 = 7 with inner
                // averages and 3.5 with both averages.
                double sum = 0;
                int others = 0;
                for (int h : v.in ? g.ins(c) : g.outs(c))
                    if (h != i)
                    {
                        sum += a.value[h];
                        others++;
                    }
                // A middle actor with nobody else behind it adds the attribute's mean when inner
                // averages are asked for, and 0 otherwise.
                total += v.inner ? (others > 0 ? sum / others : a.mean) : sum;
            }
            return v.outer ? total / outs.size() : total;
        };
        rows.push_back({v.name, 0,
            [figure](const X& x, int i, const Context&) { return x[i] * figure(i); }, nullptr,
            nullptr, nullptr});
    }

    struct Interaction
    {
        const char* name;
        bool similarity;
        bool average;
    };
    for (const Interaction& v :
        {Interaction{"avSimEgoX", true, true}, Interaction{"totSimEgoX", true, false},
            Interaction{"avAltEgoX", false, true}, Interaction{"totAltEgoX", false, false}})
    {
        // The plain similarity and alter statistics, contributions and
        // endowment statistics, before the ego's covariate multiplies them.
        auto inner = [g, v, range](const X& x, int i, const Context& c) {
            // The alter forms take x[i] times the total or mean over all out-neighbours. The
            // similarity forms have no such factor and leave out the alters that the context
            // skips.
            const std::vector<int> outs = g.outs(i);
            if (!v.similarity)
                return outs.empty() ? 0.0
                                    : x[i] * figureOver(outs, [](int) { return true; },
                                                 [&](int j) { return x[j]; }, v.average);
            return figureOver(outs, [&](int j) { return !skipped(c, j); },
                [&](int j) { return similarityOf(x[i], x[j], range); }, v.average);
        };
        // Evaluates inner twice, before and after moving the ego's entry in a local copy. The
        // alters' entries stay put, so the difference belongs to the ego's step alone.
        auto innerChange = [g, v, inner](const std::vector<int>& values, int i, int d,
                               const Context& c) {
            X x = centred(values, c.mean);
            const Context all{c.n, c.mean, {}};
            const double before = inner(x, i, all);
            x[i] += d;
            // The totals of similarities also take the similarity mean of
            // every out-neighbour off each step.
            const double perStep = v.similarity && !v.average
                ? g.outdeg(i) * CovariateFixture::SIMILARITY_MEAN : 0;
            // With three out-neighbours the extra term is 3 * 0.3 = 0.9, taken off for a step down
            // just as for a step up.
            return inner(x, i, all) - before - perStep;
        };
        // Start values are rebuilt by adding delta to the end values, for the alters as well as
        // the ego. An ego going from 2 to 1 beside one alter that stays at 0.5 gives 1 * 0.5 - 2 *
        // 0.5 = -0.5.
        auto innerEndowment = [g, v](const X& x, const Delta& delta, int i, const Context& c) {
            const std::vector<int> outs = g.outs(i);
            if (delta[i] <= 0 || outs.empty())
                return 0.0;
            if (!v.similarity)
                return (x[i] * figureOver(outs, [](int) { return true; },
                            [&](int j) { return x[j]; }, false) -
                           (x[i] + delta[i]) * figureOver(outs, [](int) { return true; },
                               [&](int j) { return x[j] + delta[j]; }, false)) /
                    (v.average ? outs.size() : 1);
            // The similarity forms compare bare distances, with neither range nor similarity mean:
            // the distance at the end less that at the start. An ego falling from 3 to 1 beside an
            // alter that stays at 0 gives 1 - 3 = -2.
            return figureOver(outs, [&](int j) { return !skipped(c, j); },
                [&](int j) {
                    return std::fabs(x[j] - x[i]) - std::fabs(x[j] + delta[j] - x[i] - delta[i]);
                },
                v.average);
        };
        // The ego's attribute multiplies the finished inner figure. Both statistics are 0 when it
        // is lacking at either end, while the contribution uses the stored value.
        rows.push_back({v.name, 0,
            [a, inner](const X& x, int i, const Context& c) {
                return a.lacksEitherEnd[i] ? 0.0 : a.value[i] * inner(x, i, c);
            },
            [a, innerEndowment](const X& x, const Delta& delta, int i, const Context& c) {
                return a.lacksEitherEnd[i] ? 0.0 : a.value[i] * innerEndowment(x, delta, i, c);
            },
            nullptr,
            [a, innerChange](const std::vector<int>& values, int i, int d, const Context& c) {
                return a.value[i] * innerChange(values, i, d, c);
            }});
    }
    return rows;
}

// The dyadic-covariate behaviour effects on the covariate of the given
// name; w the centred value of a pair at the period.
std::vector<BehaviorRow> dyadicRows(const CovariateFixture& f, const std::string& name,
    int period)
{
    const Neighborhoods g = f.graph;
    const double range = f.range;
    const bool constant = name == "dyc";
    const int slot = constant ? 0 : period;
    const CovariateFixture::Matrix values = f.dyadic[slot];
    const Adjacency missing = f.dyadicMissing[slot];
    const double mean = constant ? 0.5 : -0.2;
    // Pairs are read with the ego first, for in-neighbours too. With mean 0.5 a stored 0.5 becomes
    // 0 and a stored 0 becomes -0.5, so a weight can have either sign.
    auto w = [values, mean](int i, int j) { return values[i][j] - mean; };
    std::vector<BehaviorRow> rows;
    struct Weighted
    {
        const char* name;
        bool average;
        bool alterValues;
        bool outgoing;
    };
    // 0 and 2 lie on either side of the switch at 2, from which point an average can divide by the
    // sum of the weights instead of the number of neighbours.
    for (double parameter : {0.0, 2.0})
    {
        for (const Weighted& v : {Weighted{"avWAlt", true, false, true},
                 Weighted{"avWInAlt", true, false, false},
                 Weighted{"totWAlt", false, false, true},
                 Weighted{"totWInAlt", false, false, false},
                 Weighted{"avAltW", true, true, true}, Weighted{"avInAltW", true, true, false},
                 Weighted{"totAltW", false, true, true},
                 Weighted{"totInAltW", false, true, false}})
        {
            // Only the forms that use the alters' values react to the parameter; the avWAlt family
            // counts neighbours at both settings.
            const bool weighted = v.alterValues && parameter >= 2;
            auto neighbours = [g, v](int i) { return v.outgoing ? g.outs(i) : g.ins(i); };
            // The sums of u(j) w and of the divisor's terms over the
            // neighbours that keep admits.
            auto sums = [w, weighted, neighbours](int i, std::function<bool(int)> keep,
                            std::function<double(int)> u, double& divisor) {
                // Total and divisor are gathered in one pass, so both cover the same admitted
                // neighbours. The divisor is reset here, which lets a caller reuse its variable.
                double total = 0;
                divisor = 0;
                for (int j : neighbours(i))
                    if (keep(j))
                    {
                        total += u(j) * w(i, j);
                        divisor += weighted ? w(i, j) : 1;
                    }
                return total;
            };
            auto present = [missing](int i) {
                return [missing, i](int j) { return !missing[i][j]; };
            };
            rows.push_back({v.name, parameter,
                [v, neighbours, sums, present](const X& x, int i, const Context&) {
                    if (neighbours(i).empty())
                        return 0.0;
                    double divisor = 0;
                    const double total = sums(i, present(i),
                        [&](int j) { return v.alterValues ? x[j] : 1.0; }, divisor);
                    const double statistic = total * x[i];
                    // Centred weights can add up to 0, and the statistic then stays undivided,
                    // whereas the contribution below returns 0 in an average form. Weights 1 and
                    // -1 on alter values 2 and 3, with x[i] = 1, leave a statistic of -1.
                    return v.average && std::fabs(divisor) > 1e-6 ? statistic / divisor
                                                                   : statistic;
                },
                [v, neighbours, sums, present](const X& x, const Delta& delta, int i,
                    const Context&) {
                    if (delta[i] <= 0 || neighbours(i).empty())
                        return 0.0;
                    double divisor = 0;
                    const double end = sums(i, present(i),
                        [&](int j) { return v.alterValues ? x[j] : 1.0; }, divisor);
                    // This call overwrites divisor with the same number, because the divisor
                    // depends on the admitted neighbours and their weights and not on the values
                    // summed.
                    const double start = sums(i, present(i),
                        [&](int j) { return v.alterValues ? x[j] + delta[j] : 1.0; }, divisor);
                    // End product less start product, with ego and alters both moved back by their
                    // delta. In the forms without alter values the total is the same at both ends,
                    // so this comes to minus delta times that total.
                    const double statistic = end * x[i] - (x[i] + delta[i]) * start;
                    return v.average && std::fabs(divisor) > 1e-15 ? statistic / divisor
                                                                    : statistic;
                },
                nullptr,
                [v, neighbours, sums](const std::vector<int>& current, int i, int d,
                    const Context& c) {
                    if (neighbours(i).empty())
                        return 0.0;
                    double divisor = 0;
                    // Pairs flagged missing are admitted here with their stored value, while both
                    // statistics leave them out.
                    const double total = sums(i, [](int) { return true; },
                        [&](int j) { return v.alterValues ? current[j] - c.mean : 1.0; },
                        divisor);
                    if (!v.average)
                        return d * total;
                    return std::fabs(divisor) > 1e-6 ? d * total / divisor : 0.0;
                }});
        }
        const bool weighted = parameter >= 2;
        for (bool average : {true, false})
        {
            // The weighted similarity sum over the out-neighbours that keep
            // admits, divided as the flags say.
            auto similaritySum = [g, w, weighted, average](int i, std::function<bool(int)> keep,
                                     std::function<double(int)> term) {
                // k counts the admitted pairs with a non-zero weight. Weights 0.5, 0 and -0.5 make
                // the divisor 3 when neighbours are counted and 0 when weights are summed; in the
                // second case the sum is returned undivided.
                double sum = 0;
                double divisor = 0;
                int k = 0;
                for (int j : g.outs(i))
                    if (keep(j))
                    {
                        sum += term(j) * w(i, j);
                        divisor += weighted ? w(i, j) : 1;
                        k += w(i, j) != 0;
                    }
                return average && k > 0 && std::fabs(divisor) > 1e-6 ? sum / divisor : sum;
            };
            rows.push_back({average ? "avSimW" : "totSimW", parameter,
                [similaritySum, range](const X& x, int i, const Context& c) {
                    // The filter is the context's and not the flags of the pairs: a missing pair
                    // still counts with its stored weight.
                    return similaritySum(i, [&](int j) { return !skipped(c, j); },
                        [&](int j) { return similarityOf(x[i], x[j], range); });
                },
                nullptr, nullptr,
                [similaritySum, range](const std::vector<int>& current, int i, int d,
                    const Context&) {
                    // The similarity mean cancels between before and after, so it does not appear.
                    // A step from 2 to 3 towards an alter at 4, on a range of 4, gives 1 / 4
                    // before weighting.
                    return similaritySum(i, [](int) { return true; }, [&](int j) {
                        return (std::abs(current[j] - current[i]) -
                                   std::abs(current[i] + d - current[j])) /
                            range;
                    });
                }});
        }
    }
    return rows;
}

// The variance, in-degree weighted group, non-centred distance-two and
// gwdsp behaviour effects of the network.
std::vector<BehaviorRow> networkRows(const CovariateFixture& f)
{
    const Neighborhoods g = f.graph;
    const double range = f.range;
    const double var = CovariateFixture::VARIANCE;
    std::vector<BehaviorRow> rows;
    // Divides by the number of alters and not by one less, so a single alter has variance 0. The
    // values come in through a function, which lets one definition serve the end values, the
    // rebuilt start values and the current state.
    auto alterVariance = [g](int i, const std::function<double(int)>& x) {
        const std::vector<int> outs = g.outs(i);
        const double mean = figureOver(outs, [](int) { return true; }, x, true);
        return figureOver(outs, [](int) { return true; },
            [&](int j) { return (x(j) - mean) * (x(j) - mean); }, true);
    };
    // The stored variance is taken off before multiplying: an ego with one alter scores -1.7 times
    // its x. An ego without alters scores 0 and not -1.7 times x, hence the separate test.
    rows.push_back({"varAlt", 0,
        [g, var, alterVariance](const X& x, int i, const Context&) {
            return g.outs(i).empty()
                ? 0.0
                : x[i] * (alterVariance(i, [&](int j) { return x[j]; }) - var);
        },
        [g, var, alterVariance](const X& x, const Delta& delta, int i, const Context&) {
            if (delta[i] <= 0 || g.outs(i).empty())
                return 0.0;
            const double end = x[i] * (alterVariance(i, [&](int j) { return x[j]; }) - var);
            const double start = (x[i] + delta[i]) *
                (alterVariance(i, [&](int j) { return x[j] + delta[j]; }) - var);
            return end - start;
        },
        nullptr, nullptr});
    rows.push_back({"avSimVarAlt", 0,
        [g, var, range, alterVariance](const X& x, int i, const Context& c) {
            const std::vector<int> outs = g.outs(i);
            if (outs.empty())
                return 0.0;
            double similarity = 0;
            for (int j : outs)
                if (!skipped(c, j))
                    similarity += similarityOf(x[i], x[j], range);
            // The variance and the divisor cover all out-neighbours, including those left out of
            // the similarity sum, which therefore count as 0 in the average.
            return (alterVariance(i, [&](int j) { return x[j]; }) - var) * similarity /
                outs.size();
        },
        nullptr, nullptr,
        [g, var, range, alterVariance](const std::vector<int>& current, int i, int d,
            const Context& c) {
            const std::vector<int> outs = g.outs(i);
            if (outs.empty())
                return 0.0;
            // The ego's step leaves the variance among its alters as it is, so that factor is
            // fixed and only the closeness depends on d.
            return (alterVariance(i, [&](int j) { return current[j] - c.mean; }) - var) *
                closeness(current, i, outs, d, [](int) { return 1.0; }) / range / outs.size();
        },
        "endowmentStatistic not implemented for variance alter x average similarity."});

    // 0 and 3 lie on either side of 0.5: up to there the group figure is centred on the observed
    // mean, above it on the parameter.
    for (double parameter : {0.0, 3.0})
    {
        const bool centredForm = parameter <= 0.5;
        const double reference = centredForm ? 0 : parameter;
        for (bool average : {true, false})
        {
            auto figure = [g, average, centredForm, reference](const X& x, double mean) {
                // An actor counts as often as it has in-ties. Values 1 and -1 with in-degrees 3
                // and 1 give a total of 2 and an average of 0.5. In a network without ties the
                // weights add up to 0, and the average is set to 0 instead of dividing.
                double sum = 0;
                double weights = 0;
                for (int k = 0; k < g.n(); k++)
                {
                    sum += g.indeg(k) * x[k];
                    weights += g.indeg(k);
                }
                if (average)
                    sum = weights > 0 ? sum / weights : 0;
                // Adding the mean brings the figure back to the raw scale before the parameter is
                // taken off: an average of 0.5 with mean 1.5 and parameter 3 gives -1. In the
                // total form the mean is likewise added once and not per tie.
                return centredForm ? sum : sum + mean - reference;
            };
            rows.push_back({average ? "indegAvGroup" : "indegTotGroup", parameter,
                [figure](const X& x, int i, const Context& c) {
                    return x[i] * figure(x, c.mean);
                },
                [figure](const X& x, const Delta& delta, int i, const Context& c) {
                    // The group figure is taken from the end values alone; the start values of the
                    // other actors play no part.
                    return delta[i] > 0 ? -delta[i] * figure(x, c.mean) : 0.0;
                },
                nullptr,
                [g, average, centredForm, reference](const std::vector<int>& current, int i,
                    int d, const Context& c) {
                    const X x = centred(current, c.mean);
                    double e = g.indeg(i) * x[i] + d;
                    double weights = g.indeg(i);
                    for (int k = 0; k < g.n(); k++)
                    {
                        e += g.indeg(k) * x[k];
                        weights += g.indeg(k);
                    }
                    if (average)
                        e = weights > 0 ? e / weights : 0;
                    return centredForm ? d * e : d * (e + c.mean - reference);
                }});
        }
    }

    struct Distance
    {
        const char* name;
        bool average;
        bool divide;
    };
    for (const Distance& v : {Distance{"avInAltDist2_nc", true, true},
             Distance{"totInAltDist2_nc", false, false},
             Distance{"avTInAltDist2_nc", true, false},
             Distance{"totAInAltDist2_nc", false, true}})
    {
        rows.push_back({v.name, 0,
            [g, v](const X& x, int i, const Context& c) {
                const std::vector<int> outs = g.outs(i);
                if (outs.empty())
                    return 0.0;
                double total = 0;
                for (int j : outs)
                {
                    double sum = 0;
                    // Values are put back on the raw scale. The ego is an in-neighbour of j
                    // through its own out-tie, so it has to be counted as 0 here.
                    for (int h : g.ins(j))
                        sum += h == i ? 0 : x[h] + c.mean;
                    // indeg(j) includes the ego, so one is taken off. With other in-neighbours at
                    // 2 and 3, the sum 5 is divided by 3 - 1 and gives 2.5. At in-degree 1 the ego
                    // is the only one and the sum is already 0.
                    total += v.divide && g.indeg(j) > 1 ? sum / (g.indeg(j) - 1) : sum;
                }
                return (x[i] + c.mean) * total / (v.average ? outs.size() : 1);
            },
            nullptr, nullptr, nullptr});
    }

    for (double parameter : {0.0, 50.0})
    {
        const double a = std::exp(parameter / 100);
        const double b = 1 - std::exp(-parameter / 100);
        // One shared partner weighs a * (1 - b) = 1 at either parameter. At 0, b is 0 and further
        // partners add nothing. At 50, a is about 1.649 and b about 0.393, so two partners weigh
        // about 1.393.
        auto weight = [a, b](int count) { return count == 0 ? 0.0 : a * (1 - std::pow(b, count)); };
        for (bool forward : {true, false})
        {
            for (bool centredForm : {true, false})
            {
                auto count = [g, forward](int i, int j) {
                    int c = 0;
                    // Counts the actors h that the ego sends a tie to and that send one on to j
                    // or, in the other direction, receive one from j. The && yields 0 or 1, which
                    // is what gets added.
                    for (int h = 0; h < g.n(); h++)
                        c += forward ? g.a[i][h] && g.a[h][j] : g.a[i][h] && g.a[j][h];
                    return c;
                };
                const char* name = forward ? (centredForm ? "totGwdspFFAlt" : "totGwdspFFAlt_nc")
                                           : (centredForm ? "totGwdspFBAlt" : "totGwdspFBAlt_nc");
                rows.push_back({name, parameter,
                    [g, weight, count, centredForm](const X& x, int i, const Context& c) {
                        // The _nc names add the mean to the ego's value and the alters' alike; the
                        // other names leave both centred.
                        const double shift = centredForm ? 0 : c.mean;
                        double sum = 0;
                        for (int j = 0; j < g.n(); j++)
                            if (j != i)
                                sum += weight(count(i, j)) * (x[j] + shift);
                        return (x[i] + shift) * sum;
                    },
                    nullptr, nullptr, nullptr});
            }
        }
    }
    return rows;
}

// The shared check of every row on every case, attribute and period; the
// rows are made for each attribute, with the second interaction name.
template<class Attributes>
void checkAttributeRows(
    const std::function<std::vector<BehaviorRow>(CovariateFixture&, const Attribute&, int)>&
        rows,
    const Attributes& attributes, const std::string& second = "net")
{
    // The fixture is built once for a case and shared by its attributes, periods and rows. The
    // attributes come as a template type, so an array of names and a vector both fit.
    for (const CovariateCase& covariateCase : COVARIATE_CASES)
    {
        CovariateFixture fixture(covariateCase);
        for (const char* attribute : attributes)
        {
            for (int period = 0; period + 1 < fixture.setup.observations(); period++)
            {
                SCOPED_TRACE("seed " + std::to_string(covariateCase.seed) + ", " + attribute +
                    ", period " + std::to_string(period));
                // Rows are built anew for each period, because the missing flags, the changing
                // covariate and the changing dyadic matrix depend on it.
                for (const BehaviorRow& row :
                    rows(fixture, fixture.attribute(attribute, period), period))
                {
                    SCOPED_TRACE(row.name);
                    // The first interaction name is the attribute under test and the second the
                    // network, unless the caller passes another: the dyadic rows put "net" first
                    // and their covariate second.
                    const EffectInfo* pInfo =
                        fixture.setup.info(row.name, row.parameter, attribute, second);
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
    // Both observations get the same values, so no actor changes during the period. The setup
    // receives the address of the network member, so an object of this type must not be copied or
    // moved once it is built.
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

    std::unique_ptr<BehaviorEffect> effect(const std::string& name,
        const std::string& attribute = "cst", const std::string& networkName = "net")
    {
        // Creates and binds in one call, so a refusal test that goes through here need not know
        // which of the two steps throws.
        std::unique_ptr<BehaviorEffect> p =
            createBehaviorEffect(setup.pData(), setup.info(name, 0, attribute, networkName));
        setup.bind(*p);
        return p;
    }

    double contribution(const std::string& name, int ego, int d)
    {
        // A fresh effect is made for each call, so nothing preprocessed for one ego carries over
        // to the next.
        std::unique_ptr<BehaviorEffect> p = effect(name);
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
    }, ATTRIBUTES);
}

TEST(CovariateBehaviorEffectsTest, CovariateWeightedAltersDistanceTwoAndInteractions)
{
    checkAttributeRows(covariateAlterRows, ATTRIBUTES);
}

TEST(CovariateBehaviorEffectsTest, DyadicCovariateNamesAgainstDefinitions)
{
    for (const char* name : {"dyc", "dych"})
    {
        SCOPED_TRACE(name);
        // The single name "net" makes the attribute loop run once and becomes the first
        // interaction, the network; the dyadic covariate goes in as the second. The Attribute that
        // comes with "net" is not used.
        checkAttributeRows(
            [name](CovariateFixture& f, const Attribute&, int period) {
                return dyadicRows(f, name, period);
            },
            std::vector<const char*>{"net"}, name);
    }
}

TEST(CovariateBehaviorEffectsTest, VarianceGroupAndDistanceTwoNamesAgainstDefinitions)
{
    // networkRows depends on neither attribute nor period, so the same definitions are held
    // against the data of each period in turn.
    checkAttributeRows(
        [](CovariateFixture& f, const Attribute&, int) { return networkRows(f); },
        std::vector<const char*>{"net"}, "");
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
            const int period = fixture.setup.observations() - 2;
            const Attribute a = fixture.attribute(attribute, period);
            // minXAlt is used for its base class, whose figures per actor are read through the
            // cast below.
            std::unique_ptr<BehaviorEffect> pEffect =
                createBehaviorEffect(fixture.setup.pData(), fixture.info("minXAlt", attribute));
            fixture.setup.bind(*pEffect, period);
            // Preprocessing ego 0 has to make the figures of every actor available, since the loop
            // reads them all without another call.
            pEffect->preprocessEgo(0);
            const auto& e = dynamic_cast<const CovariateAndNetworkBehaviorEffect&>(*pEffect);
            const Neighborhoods& g = fixture.graph;
            auto all = [](int) { return true; };
            auto value = [&](int j) { return a.value[j]; };
            for (int i = 0; i < g.n(); i++)
            {
                const bool outs = !g.outs(i).empty();
                const bool ins = !g.ins(i).empty();
                EXPECT_NEAR(e.totalAlterValue(i), figureOver(g.outs(i), all, value, false), 1e-12);
                // An actor without out-neighbours gets the mean as its average but 0 as its total,
                // so figureOver, which returns 0 for both, cannot serve alone here.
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
                // The test for in-neighbours comes first because all_of accepts an empty range,
                // and an actor without any must not be reported as missing.
                EXPECT_EQ(e.missingInDummy(i),
                    ins && std::all_of(in.begin(), in.end(), [&](int j) { return a.lacks[j]; }));
            }
        }
    }
}

TEST(CovariateBehaviorEffectsTest, ArraysFollowTheTiesBetweenEgos)
{
    // Figures read during one ego's ministep are not reused for the next
    // ego once the ties have changed in between.
    CovariateFixture fixture(COVARIATE_CASES[0]);
    const int period = fixture.setup.observations() - 2;
    const Attribute a = fixture.attribute("cst", period);
    std::unique_ptr<BehaviorEffect> pEffect =
        createBehaviorEffect(fixture.setup.pData(), fixture.info("minXAlt", "cst"));
    fixture.setup.bind(*pEffect, period);
    const auto& e = dynamic_cast<const CovariateAndNetworkBehaviorEffect&>(*pEffect);
    const Neighborhoods& g = fixture.graph;
    // Looks for an actor that ego 0 has no tie to yet, so that adding the tie is a real change.
    // The search starts at 1 to pass over the ego itself.
    int j = 1;
    while (g.a[0][j])
        j++;
    ASSERT_LT(j, g.n());
    pEffect->preprocessEgo(0);
    // Read before the tie is added, as is the in-degree. The graph in g keeps the old ties, so the
    // new figures are built by hand from these.
    const double outTotal = e.totalAlterValue(0);
    const double inTotal = e.totalInAlterValue(j);
    const int inDegree = fixture.pNetwork->inDegree(j);

    fixture.pNetwork->setTieValue(0, j, 1);
    // Preprocessing another ego has to take in the changed tie. If the figures of the first call
    // were reused, both totals would lack its share: the value of j for actor 0 and the value of 0
    // for actor j.
    pEffect->preprocessEgo(1);
    EXPECT_NEAR(e.totalAlterValue(0), outTotal + a.value[j], 1e-12);
    EXPECT_NEAR(e.totalInAlterValue(j), inTotal + a.value[0], 1e-12);
    EXPECT_NEAR(e.averageInAlterValue(j), (inTotal + a.value[0]) / (inDegree + 1), 1e-12);
    fixture.pNetwork->setTieValue(0, j, 0);
}

TEST(CovariateBehaviorEffectsTest, HandCountedCases)
{
    // Ego 0 with covariate 2.5 and out-degree 4; its alters 1..3 share
    // value 1 twice, alter 4 lacks the covariate.
    SmallCase c({{0, 1}, {0, 2}, {0, 3}, {0, 4}, {5, 0}, {1, 0}, {2, 0}},
        {2.5, 1, 1, 3, 7, 2.5}, {false, false, false, false, true, false},
        {0, 1, 2, 3, 1, 2});
    // Out-degree 4 less 2.5 is 1.5, and d gives the sign. The negative form is clipped at 0, since
    // 2.5 lies below 4.
    EXPECT_DOUBLE_EQ(c.contribution("degPosContrX", 0, 1), 1.5);
    EXPECT_DOUBLE_EQ(c.contribution("degPosContrX", 0, -1), -1.5);
    EXPECT_DOUBLE_EQ(c.contribution("degNegContrX", 0, 1), 0);
    EXPECT_DOUBLE_EQ(c.contribution("degAbsContrX", 0, 1), 1.5);
    // Actor 5: covariate 2.5 above its out-degree 1.
    EXPECT_DOUBLE_EQ(c.contribution("degNegContrX", 5, 1), 1.5);
    // The extremes leave out alter 4; the totals count its stored 7.
    EXPECT_DOUBLE_EQ(c.contribution("minXAlt", 0, 1), 1);
    EXPECT_DOUBLE_EQ(c.contribution("maxXAlt", 0, -1), -3);
    // 1 + 1 + 3 + 7 = 12 and 12 / 4 = 3: in a contribution the lacking alter counts in the sum and
    // in the divisor.
    EXPECT_DOUBLE_EQ(c.contribution("totXAlt", 0, 1), 12);
    EXPECT_DOUBLE_EQ(c.contribution("avXAlt", 0, 1), 3);
    // In-neighbours 5, 1, 2 of ego 0; reciprocated partners 1 and 2.
    EXPECT_DOUBLE_EQ(c.contribution("avXInAlt", 0, 1), 4.5 / 3);
    // Among the in-neighbours only actor 5 has the ego's 2.5. The partners 1 and 2 both have
    // covariate 1, so their total is 2 and their share of equal values 0.
    EXPECT_DOUBLE_EQ(c.contribution("totSameXInAlt", 0, 1), 1);
    EXPECT_DOUBLE_EQ(c.contribution("totXRecAlt", 0, -1), -2);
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
    // The unequal alter stays in the divisor, so the average is 2 / 3 and not 1.
    EXPECT_NEAR(s.contribution("avSameXAlt", 0, -1), -2.0 / 3, 1e-12);
}

TEST(CovariateBehaviorEffectsTest, AttributeKindsAndMeans)
{
    // A name that is a constant covariate and a behaviour variable reads as
    // the covariate; a behaviour variable's mean is 0, a covariate's the
    // stored one.
    SmallCase c({{1, 0}}, {5, 6, 5}, {false, false, false}, {0, 2, 1});
    // 1.25 is neither 0 nor the average of 5, 6 and 5, so it shows which figure stands in for
    // absent alters.
    c.setup.groupData().pConstantCovariate("cst")->mean(1.25);
    const int otherValues[] = {1, 3, 2};
    const ActorSet* pActors = c.setup.groupData().pActorSet("actors");
    // The first pass gives the name "cst" a second meaning beside the covariate; the second
    // creates a variable whose name is not shared.
    for (const char* name : {"cst", "third"})
    {
        BehaviorLongitudinalData* pOther = c.setup.groupData().createBehaviorData(name, pActors);
        for (int o = 0; o < 2; o++)
            for (int i = 0; i < 3; i++)
                pOther->value(o, i, otherValues[i]);
        // Without actor 0 the second observation has 3 and 2 left, so its mean is 2.5 against 2 at
        // the first.
        pOther->missing(1, 0, true);
        pOther->calculateProperties();
        c.setup.otherValues(name, otherValues);
    }
    // 6 is the covariate's value; the behaviour variable of the same name would give 3 - 2.25 =
    // 0.75.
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
    // Actor 0 has no out-ties, and for a centred variable the mean that stands in is 0, not 2.25.
    EXPECT_DOUBLE_EQ(pMinimum->calculateChangeContribution(0, 1), 0);
    // Missing at the period's end counts for a behaviour variable only.
    const auto& e = dynamic_cast<const CovariateDependentBehaviorEffect&>(*pMain);
    // Actor 0 is present at the start of period 0 and missing at its end, so the two queries
    // differ; actor 1 is present at both ends.
    EXPECT_FALSE(e.missingCovariate(0, 0));
    EXPECT_TRUE(e.missingCovariateEitherEnd(0, 0));
    EXPECT_FALSE(e.missingCovariateEitherEnd(1, 0));
}

TEST(CovariateBehaviorEffectsTest, FactoryMakesTheClassOfEveryName)
{
    CovariateFixture fixture(COVARIATE_CASES[0]);
    // type_info cannot be copied, so the table holds pointers to the objects typeid refers to,
    // which last until the program ends.
    const std::vector<std::pair<std::string, const std::type_info*>> classes = {
        {"effFrom", &typeid(MainCovariateEffect)},
        {"minXAlt", &typeid(AltersCovariateMinimumEffect)},
        {"maxXAlt", &typeid(AltersCovariateMaximumEffect)},
        {"degAbsContrX", &typeid(CovariateContrastEffect)},
        {"totSameXInAlt", &typeid(AltersCovariateAverageEffect)},
        {"avXRecAlt", &typeid(RecAltersCovariateAverageEffect)},
        {"totAltSameX", &typeid(AltersCovariateAvAltEffect)},
        {"avRecAltSameX", &typeid(AltersCovariateAvRecAltEffect)},
        {"avSimAltX", &typeid(AltersCovariateAvSimEffect)},
        {"totSimAltX", &typeid(AltersCovariateTotSimEffect)},
        {"totAXAltDist2", &typeid(AltersDist2CovariateAverageEffect)},
        {"avTXInAltDist2", &typeid(AltersInDist2CovariateAverageEffect)},
        {"totSimEgoX", &typeid(InteractionCovariateEffect)},
        {"totInAltW", &typeid(DyadicCovariateAvAltEffect)},
        {"avSimW", &typeid(SimilarityWEffect)}, {"varAlt", &typeid(VarianceAlterEffect)},
        {"avSimVarAlt", &typeid(VarianceAlterSimilarityEffect)},
        {"indegTotGroup", &typeid(IndegreeWeightedAverageGroupEffect)},
        {"totAInAltDist2_nc", &typeid(AverageAlterInDist2NCEffect)},
        {"totGwdspFBAlt", &typeid(TotalGwdspAlterEffect)},
        {"totGwdspFFAlt_nc", &typeid(TotalGwdspAlterNCEffect)}};
    for (const auto& entry : classes)
    {
        // The effects are created and not bound. That is why totInAltW can be given "net" where a
        // dyadic covariate belongs: the dyadic name is looked up at binding, as the refusals
        // further down show.
        std::unique_ptr<BehaviorEffect> pEffect =
            createBehaviorEffect(fixture.setup.pData(), fixture.info(entry.first, "cst"));
        EXPECT_EQ(typeid(*pEffect), *entry.second) << entry.first;
    }
}

TEST(CovariateBehaviorEffectsTest, HandCountedNetworkAndDyadicCases)
{
    // Ego 0 -> 1 -> 2 -> 0, 0 -> 3; covariate of 3 is 2, of 1 is 3.
    SmallCase c({{0, 1}, {1, 2}, {2, 0}, {0, 3}, {3, 2}}, {1, 3, 1, 2},
        std::vector<bool>(4, false), {2, 3, 0, 4});
    // Range 4; +1 moves ego 0 (value 2) one step towards both alters, 1
    // (value 3, covariate 3) and 3 (value 4, covariate 2): (3 + 2) / 4 in
    // total, half of it on average.
    EXPECT_DOUBLE_EQ(c.contribution("totSimAltX", 0, 1), (3 * 1 + 2 * 1) / 4.0);
    EXPECT_DOUBLE_EQ(c.contribution("totSimAltX", 0, -1), (3 * -1 + 2 * -1) / 4.0);
    EXPECT_DOUBLE_EQ(c.contribution("avSimAltX", 0, 1), 5 / 8.0);
    // Actor 1 (value 3) is drawn to 2 (value 0, covariate 1) by -1 only.
    EXPECT_DOUBLE_EQ(c.contribution("totSimAltX", 1, 1), -0.25);
    // From 3 to 4 the distance to actor 2 grows by 1, and from 3 to 2 it shrinks by 1; with
    // covariate 1 and range 4 that is -0.25 and 0.25.
    EXPECT_DOUBLE_EQ(c.contribution("totSimAltX", 1, -1), 0.25);
    // Distance two over 0 -> 1 -> 2 and 0 -> 3 -> 2: covariate 1 twice.
    EXPECT_DOUBLE_EQ(c.contribution("totXAltDist2", 0, 1), 2);
    // Behind each of the two middle actors stands actor 2 alone, so the inner averages are 1 and
    // 1, their average is 1, and d = -1 turns the sign.
    EXPECT_DOUBLE_EQ(c.contribution("avXAltDist2", 0, -1), -1);

    // The gwdsp weights: 0 without shared partners, 1 for any with p = 0.
    std::unique_ptr<BehaviorEffect> pGwdsp = c.effect("totGwdspFFAlt", "net");
    const auto& gwdsp = dynamic_cast<const TotalGwdspAlterEffect&>(*pGwdsp);
    EXPECT_EQ(gwdsp.weight(0), 0);
    EXPECT_EQ(gwdsp.weight(1), 1);
    EXPECT_EQ(gwdsp.weight(4), 1);

    // "varAlt" of an ego with one alter is -d times the variance; with
    // none it is 0.
    c.setup.data().variance(2.5);
    std::unique_ptr<BehaviorEffect> pVariance = c.effect("varAlt", "net");
    pVariance->preprocessEgo(1);
    // Actor 1 has the single alter 2, so the variance is 0 and the factor 0 - 2.5; d only sets the
    // sign.
    EXPECT_DOUBLE_EQ(pVariance->calculateChangeContribution(1, 1), -2.5);
    EXPECT_DOUBLE_EQ(pVariance->calculateChangeContribution(1, -1), 2.5);

    // "avAltW" with weights summing to 0 over ego 0's alters: contribution
    // 0 and the statistic undivided; "avWAlt" divides by the number.
    ConstantDyadicCovariate* pWeights = c.setup.groupData().createConstantDyadicCovariate(
        "w", c.setup.groupData().pActorSet("actors"), c.setup.groupData().pActorSet("actors"));
    pWeights->value(0, 1, 1);
    pWeights->value(0, 3, -1);
    for (const char* name : {"avAltW", "avWAlt"})
    {
        // Parameter 2 makes avAltW divide by the sum of the weights, here 1 - 1 = 0, while avWAlt
        // still divides by its two neighbours.
        std::unique_ptr<BehaviorEffect> p = createBehaviorEffect(c.setup.pData(),
            c.setup.info(name, 2, "net", "w"));
        c.setup.bind(*p);
        p->preprocessEgo(0);
        std::vector<double> x = {1, 2, 0, 3};
        EXPECT_DOUBLE_EQ(p->calculateChangeContribution(0, 1), 0) << name;
        // For avAltW the sum is 2 * 1 + 3 * -1 = -1, times x[0] = 1. For avWAlt the weights alone
        // already add up to 0 before the division.
        EXPECT_DOUBLE_EQ(p->egoStatistic(0, x.data()),
            std::string(name) == "avAltW" ? 1 * (2 - 3) : 0) << name;
        // The two-state form binds the covariate as well.
        p->initialize(c.setup.pData(), &c.setup.state(), &c.setup.state(), 0, &c.setup.cache());
        // Preprocessing is repeated because the effect has been bound anew, and the contribution
        // is expected to come out as before.
        p->preprocessEgo(0);
        EXPECT_DOUBLE_EQ(p->calculateChangeContribution(0, 1), 0) << name;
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
    for (const char* name : {"avXAlt", "maxXAlt", "degNegContrX", "avSameXRecAlt"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(messageOf([&]() { c.effect(name, "cst", "other"); }),
            "Network 'other' expected.");
    }

    // A continuous variable is no attribute for these effects.
    c.setup.groupData().createContinuousData("score", c.setup.groupData().pActorSet("actors"));
    // The variable gets actors of the right set and stored values, so its kind is what the refusal
    // below rests on.
    const double scores[] = {0.5, 1.5};
    c.setup.state().continuousValues("score", scores);
    EXPECT_EQ(messageOf([&]() { c.effect("effFrom", "score"); }),
        "Covariate or dependent behavior variable 'score' expected.");

    // A covariate of other actors would be read by the wrong indices.
    const ActorSet* pOthers = c.setup.groupData().createActorSet("others", 3);
    c.setup.groupData().createConstantCovariate("wide", pOthers);
    EXPECT_EQ(messageOf([&]() { c.effect("effFrom", "wide"); }),
        "Covariate or dependent behavior variable 'wide' does not describe the actors of "
        "behavior variable 'beh'.");
    // And a network of other actors.
    Network twoMode(2, 3);
    // The two senders match the actors of "beh", but the three receivers do not.
    c.setup.network("bipartite", &twoMode);
    EXPECT_EQ(messageOf([&]() { c.effect("avXAlt", "cst", "bipartite"); }),
        "Network 'bipartite' does not connect the actors of behavior variable 'beh'.");

    // The reciprocated kinds need a one-mode network, found at the first
    // preprocessing.
    Network square(2, 2);
    // Two by two fits the two actors, so creation and binding succeed. Being a plain Network and
    // not a one-mode one, it is refused only at preprocessEgo.
    square.setTieValue(0, 1, 1);
    c.setup.network("square", &square);
    for (const char* name : {"avXRecAlt", "totSameXRecAlt"})
    {
        std::unique_ptr<BehaviorEffect> pEffect = c.effect(name, "cst", "square");
        EXPECT_EQ(messageOf([&]() { pEffect->preprocessEgo(0); }),
            "One-mode network expected in ***RecAltAlt***X effect");
    }

    // Network-only and dyadic refusals.
    EXPECT_EQ(messageOf([&]() { createBehaviorEffect(c.setup.pData(),
                                    c.setup.info("totGwdspFBAlt_nc", -1, "net")); }),
        "Gwdsp must have nonnegative internal effect parameter");
    for (const char* name : {"avWAlt", "totSimW"})
    {
        // Creation stands outside the checked call, which places the refusal in bind.
        std::unique_ptr<BehaviorEffect> pEffect =
            createBehaviorEffect(c.setup.pData(), c.setup.info(name, 0, "net", "nodyad"));
        EXPECT_EQ(messageOf([&]() { c.setup.bind(*pEffect); }),
            "Dyadic covariate variable 'nodyad' expected.");
    }
    EXPECT_EQ(messageOf([&]() {
        // With its four flags all false, the constructor itself throws, before any binding.
        InteractionCovariateEffect effect(c.setup.info("avSimEgoX", 0, "cst", "net"), false,
            false, false, false);
    }),
        "Invalid call to Interaction Covariate Effect");
    // The interaction's network is its second name, bound by its inner effect.
    EXPECT_EQ(messageOf([&]() { c.effect("avAltEgoX", "cst", "nonet"); }),
        "Network 'nonet' expected.");
    std::unique_ptr<BehaviorEffect> pVariance = c.effect("avSimVarAlt", "net");
    // Actor 0 has a decrease, so both endowment requests below ask about an ego that has something
    // to score.
    std::vector<int> delta = {1, 0};
    std::vector<double> x = {0.5, -0.5};
    EXPECT_EQ(messageOf([&]() { pVariance->egoEndowmentStatistic(0, delta.data(), x.data()); }),
        "endowmentStatistic not implemented for variance alter x average similarity.");
    std::unique_ptr<BehaviorEffect> pDistance = c.effect("avXAltDist2");
    // Creating and binding the effect works; only the request for the endowment statistic fails,
    // with a message that carries the effect's own name.
    EXPECT_EQ(messageOf([&]() { pDistance->egoEndowmentStatistic(0, delta.data(), x.data()); }),
        "egoEndowmentStatistic not implemented for avXAltDist2");
    // The forward gwdsp forms need the two-path table of a one-mode network.
    std::unique_ptr<BehaviorEffect> pGwdsp = createBehaviorEffect(c.setup.pData(),
        c.setup.info("totGwdspFFAlt", 0, "square"));
    // Binding accepts the square network, so the need for a one-mode one shows only at
    // preprocessing.
    c.setup.bind(*pGwdsp);
    EXPECT_EQ(messageOf([&]() { pGwdsp->preprocessEgo(0); }),
        "Effect 'totGwdspFFAlt' needs a one-mode network");

    // "effFrom" of a continuous variable belongs to the continuous effects.
    EffectInfo info("score", "effFrom", "eval", 1.0, 0, "cst", "", "");
    EffectFactory factory(c.setup.pData());
    std::unique_ptr<Effect> pMain(factory.createEffect(&info));
    // dynamic_cast on a pointer yields null for an unrelated class, so a behaviour effect made for
    // "score" would fail here. The same short name gives a MainCovariateEffect when the variable
    // is "beh".
    EXPECT_NE(dynamic_cast<ContinuousEffect*>(pMain.get()), nullptr);
}
