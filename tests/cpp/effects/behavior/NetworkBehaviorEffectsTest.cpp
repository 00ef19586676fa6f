/*
 * Checks network-dependent behaviour effects against brute-force formulas written directly from
 * the ties and values. Row builders pair an effect name with closures for its ego statistic and,
 * where given, its endowment value, endowment error and change contribution; checkOnEveryCase
 * turns these into checks on seeded random networks. NetworkSetup ties the two sides together,
 * since the production effects and the formulas must see the same adjacency, observed range and
 * similarity mean. The closures copy the graph, so a row does not depend on the arguments of the
 * function that built it. The later tests use small hand-made networks for class selection, cached
 * aggregates, binding to one or two states, and error messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "data/ContinuousLongitudinalData.h"
#include "effects/behavior/AverageAlterCcEffect.h"
#include "effects/behavior/AverageAlterDist2Effect.h"
#include "effects/behavior/AverageAlterEffect.h"
#include "effects/behavior/AverageAlterInDist2Effect.h"
#include "effects/behavior/AverageInAlterEffect.h"
#include "effects/behavior/AverageReciprocatedAlterEffect.h"
#include "effects/behavior/AverageSimilarityInDist2Effect.h"
#include "effects/ContinuousEffect.h"
#include "effects/BehaviorEffectTestSupport.h"
#include "effects/behavior/DenseTriadsBehaviorEffect.h"
#include "effects/behavior/DenseTriadsSimilarityEffect.h"
#include "effects/behavior/IndegreeEffect.h"
#include "effects/behavior/IsolateEffect.h"
#include "effects/behavior/MaxAlterEffect.h"
#include "effects/NetworkBehaviorEffectTestSupport.h"
#include "effects/behavior/NetworkDependentBehaviorEffect.h"
#include "effects/behavior/OutdegreeEffect.h"
#include "effects/behavior/PopularityAlterEffect.h"
#include "effects/behavior/ReciprocalDegreeBehaviorEffect.h"
#include "effects/behavior/ReciprocatedSimilarityEffect.h"
#include "effects/behavior/SimilarityEffect.h"
#include "effects/behavior/SimilarityIndegreeEffect.h"

using namespace korva;
using namespace behaviortest;

namespace
{

// An empty list gives 0, so callers guard against emptiness only where they divide by the number
// of actors.
double sumOver(const std::vector<int>& actors, const std::function<double(int)>& f)
{
    double sum = 0;
    for (int j : actors)
        sum += f(j);
    return sum;
}

// Drops the actors that the context marks as skipped and keeps the order of the rest. Averages
// that divide by the size of this list therefore divide by the neighbours actually used, not by
// the degree.
std::vector<int> kept(const std::vector<int>& actors, const Context& c)
{
    std::vector<int> result;
    for (int j : actors)
        if (!skipped(c, j))
            result.push_back(j);
    return result;
}

// The statistic x_i times a (total or average) over the given neighbours.
BehaviorRow alterRow(const char* name, const Neighborhoods& g, bool average, bool popularity)
{
    // The captures are by value because the returned row keeps this closure after alterRow has
    // ended.
    auto ego = [g, average, popularity](const X& x, int i, const Context&) {
        const std::vector<int> outs = g.outs(i);
        if (outs.empty())
            return 0.0;
        const double sum =
            sumOver(outs, [&](int j) { return (popularity ? g.indeg(j) : 1) * x[j]; });
        // The average divides by the number of out-neighbours even when the terms carry in-degree
        // weights. With x_i = 2 and two alters of values 1 and -0.5 and in-degrees 2 and 1, the
        // weighted sum is 1.5, so the total form gives 3 and the average form 1.5.
        return x[i] * sum / (average ? outs.size() : 1);
    };
    auto endowment = [g, average](const X& x, const Delta& delta, int i, const Context&) {
        const std::vector<int> outs = g.outs(i);
        // A positive delta means that the ego's value was higher at the start of the period than
        // at its end. Egos that rose or stayed level add nothing to the endowment statistic.
        if (delta[i] <= 0 || outs.empty())
            return 0.0;
        const double end = sumOver(outs, [&](int j) { return x[j]; });
        const double start = sumOver(outs, [&](int j) { return x[j] + delta[j]; });
        // End product minus start product, where a start value is x + delta for ego and alters
        // alike. With x_i = 1, delta_i = 1 and one alter with x = 2, delta = 1, this is 1 * 2 - 2
        // * 3 = -4.
        return (x[i] * end - (x[i] + delta[i]) * start) / (average ? outs.size() : 1);
    };
    return {name, 0, ego, endowment, nullptr, nullptr};
}

// Both the ego and its alters centred by the mean of all current values.
BehaviorRow alterCcRow(const char* name, const Neighborhoods& g, bool average)
{
    auto ego = [g, average](const X& x, int i, const Context&) {
        const std::vector<int> outs = g.outs(i);
        if (outs.empty())
            return 0.0;
        // The mean covers every actor, the ego included, and is taken afresh from the values
        // passed in. Subtracting it cancels any shift that all the values share.
        double b = 0;
        for (double value : x)
            b += value;
        b /= x.size();
        const double sum = sumOver(outs, [&](int j) { return x[j] - b; });
        return (x[i] - b) * sum / (average ? outs.size() : 1);
    };
    // The mean is that of the values before the step and stays fixed while the ego moves, so the
    // result is linear in d. For values {0, 1, 2, 1} the mean is 1; an ego whose one out-neighbour
    // holds 2 gets 1 for a step up and -1 for a step down.
    auto contribution = [g, average](const std::vector<int>& values, int i, int d,
                            const Context&) {
        const std::vector<int> outs = g.outs(i);
        if (outs.empty())
            return 0.0;
        double a = 0;
        for (int value : values)
            a += value;
        a /= values.size();
        return d * sumOver(outs, [&](int j) { return values[j] - a; }) /
            (average ? outs.size() : 1);
    };
    return {name, 0, ego, nullptr, nullptr, contribution};
}

// x_i times the total (average) of the neighbours that are not missing.
BehaviorRow neighbourRow(const char* name, std::function<std::vector<int>(int)> neighbours,
    bool average, bool withEndowment)
{
    auto ego = [neighbours, average](const X& x, int i, const Context& c) {
        // Missing neighbours leave both the sum and the divisor. With three neighbours of which
        // one is missing, the average is over two, and with all of them missing the statistic is
        // 0.
        const std::vector<int> present = kept(neighbours(i), c);
        if (present.empty())
            return 0.0;
        return x[i] * sumOver(present, [&](int j) { return x[j]; }) /
            (average ? present.size() : 1);
    };
    // The contribution is built from the same ego closure, so the statistic and its change cannot
    // drift apart when the formula is edited.
    BehaviorRow row{name, 0, ego, nullptr, nullptr, changeOf(ego)};
    if (withEndowment)
    {
        // Unlike the ego statistic, the endowment sums over all neighbours without consulting the
        // context, and the average divides by their full number.
        row.endowmentValue = [neighbours, average](const X& x, const Delta& delta, int i,
                                 const Context&) {
            const std::vector<int> all = neighbours(i);
            if (delta[i] <= 0 || all.empty())
                return 0.0;
            const double end = sumOver(all, [&](int j) { return x[j]; });
            const double start = sumOver(all, [&](int j) { return x[j] + delta[j]; });
            return (x[i] * end - (x[i] + delta[i]) * start) / (average ? all.size() : 1);
        };
    }
    return row;
}

// The list must not be empty: min_element and max_element would return the end iterator, which may
// not be dereferenced. The callers in maxRow return 0 for an ego without out-ties before they get
// here.
double extremeOf(const std::vector<int>& actors, const std::function<double(int)>& f,
    bool minimum)
{
    std::vector<double> values;
    for (int j : actors)
        values.push_back(f(j));
    return minimum ? *std::min_element(values.begin(), values.end())
                   : *std::max_element(values.begin(), values.end());
}

BehaviorRow maxRow(const char* name, const Neighborhoods& g, bool minimum)
{
    return {name, 0,
        [g, minimum](const X& x, int i, const Context&) {
            const std::vector<int> outs = g.outs(i);
            return outs.empty() ? 0.0
                                : x[i] * extremeOf(outs, [&](int j) { return x[j]; }, minimum);
        },
        [g, minimum](const X& x, const Delta& delta, int i, const Context&) {
            const std::vector<int> outs = g.outs(i);
            if (delta[i] <= 0 || outs.empty())
                return 0.0;
            // The extremes at the end and at the start are searched separately, so they may belong
            // to different alters. With end values 1 and 3 and deltas 2 and 0, the maximum gives 3
            // - 3 = 0 and the minimum 1 - 3 = -2.
            return extremeOf(outs, [&](int j) { return x[j]; }, minimum) -
                extremeOf(outs, [&](int j) { return x[j] + delta[j]; }, minimum);
        },
        nullptr, nullptr};
}

// x_i times a property of i in the network.
BehaviorRow degreeRow(const char* name, std::function<double(int)> degree, bool withEndowment)
{
    BehaviorRow row{name, 0,
        [degree](const X& x, int i, const Context&) { return degree(i) * x[i]; }, nullptr,
        nullptr, nullptr};
    if (withEndowment)
    {
        row.endowmentValue = [degree](const X&, const Delta& delta, int i, const Context&) {
            // The degree is the same at both ends, so end minus start reduces to degree * (x - (x
            // + delta)). A fall of 2 at degree 3 gives -6.
            return delta[i] > 0 ? -delta[i] * degree(i) : 0.0;
        };
    }
    return row;
}

std::vector<BehaviorRow> alterAndDegreeRows(const Neighborhoods& g)
{
    auto ins = [g](int i) { return g.ins(i); };
    auto mutual = [g](int i) { return g.mutual(i); };
    // Builds the degree function for the two popularity names: the mean or the total in-degree of
    // the ego's out-neighbours. Out-neighbours with in-degrees 2 and 5 give 3.5 or 7; an ego
    // without out-ties gets 0, which also avoids a division by zero.
    auto popularity = [g](bool average) {
        return [g, average](int i) {
            const std::vector<int> o = g.outs(i);
            if (o.empty())
                return 0.0;
            return sumOver(o, [&](int j) { return g.indeg(j); }) / (average ? o.size() : 1);
        };
    };
    // The _gmm names take the same formulas as the plain ones. What sets them apart is the state
    // whose network they bind, which SecondStateNetworkForTheGmmForms checks separately.
    return {
        alterRow("avAlt", g, true, false),
        alterRow("totAlt", g, false, false),
        alterRow("avAltPop", g, true, true),
        alterRow("totAltPop", g, false, true),
        alterRow("avAlt_gmm", g, true, false),
        alterRow("totAlt_gmm", g, false, false),
        alterCcRow("avAlt_cc", g, true),
        alterCcRow("totAlt_cc", g, false),
        neighbourRow("avInAlt", ins, true, true),
        neighbourRow("totInAlt", ins, false, true),
        neighbourRow("avRecAlt", mutual, true, false),
        neighbourRow("totRecAlt", mutual, false, false),
        maxRow("maxAlt", g, false),
        maxRow("minAlt", g, true),
        maxRow("maxAlt_gmm", g, false),
        maxRow("minAlt_gmm", g, true),
        degreeRow("popAlt", popularity(true), false),
        degreeRow("totPopAlt", popularity(false), false),
        degreeRow("isolate", [g](int i) { return g.indeg(i) == 0 ? 1.0 : 0.0; }, false),
        degreeRow("outIsolate", [g](int i) { return g.outdeg(i) == 0 ? 1.0 : 0.0; }, false),
        degreeRow("indeg", [g](int i) { return g.indeg(i); }, true),
        degreeRow("outdeg", [g](int i) { return g.outdeg(i); }, true),
        degreeRow("recipDeg", [g](int i) { return g.mutual(i).size(); }, false),
    };
}

// The parameters of one random scenario. The entries of NETWORK_CASES are filled by position, so
// the field order matters.
struct NetworkCase
{
    int n;
    int observations;
    // Upper end of the behaviour scale, from which NetworkSetup starts its search for the lowest
    // observed value.
    int top;
    double missingProbability;
    double density;
    // Seeds the behaviour values directly and the network with 100 added, so seed 11 draws its
    // ties from seed 111 and the two draws do not share a seed.
    unsigned seed;
};

// Fixed seeds keep the runs repeatable. The cases vary size, number of observations, scale,
// missingness and density together; a new case needs at least two different observed values,
// because the similarity formulas divide by their range.
const NetworkCase NETWORK_CASES[] = {
    {8, 3, 4, 0.2, 0.3, 11},
    {9, 3, 3, 0.25, 0.45, 12},
    {7, 2, 2, 0.3, 0.2, 13},
    {10, 4, 6, 0.15, 0.35, 14},
};

// A behaviour setup with a random network under "net".
struct NetworkSetup
{
    // The members are initialised in the order of their declaration, not of this list. The graph
    // has to be declared before pNetwork, which is built from its adjacency matrix.
    explicit NetworkSetup(const NetworkCase& c) :
        setup(randomSetup(c.n, c.observations, c.top, c.missingProbability, c.seed)),
        graph{randomAdjacency(c.n, c.density, c.seed + 100)},
        pNetwork(oneModeNetwork(graph.a))
    {
        // The setup receives a plain pointer while pNetwork keeps ownership, so the fixture must
        // outlive every effect bound through this setup.
        setup.network("net", pNetwork.get());
        // Puts the same constant into the data that the formulas subtract, so both sides centre
        // similarities alike.
        setup.data().similarityMean(SIMILARITY_MEAN);
        // The two bounds start at opposite ends of the scale, so that observed values pull them
        // inwards to the true extremes. Missing values are passed over, and all observations
        // count, not just the current one.
        int low = c.top;
        int high = 0;
        for (int o = 0; o < setup.observations(); o++)
            for (int i = 0; i < setup.n(); i++)
                if (!setup.missing(o, i))
                {
                    low = std::min(low, setup.observed(o, i));
                    high = std::max(high, setup.observed(o, i));
                }
        // The observed spread, which can be smaller than the scale: values between 1 and 4 on a
        // scale up to 6 give 3.
        range = high - low;
    }

    static constexpr double SIMILARITY_MEAN = 0.35;
    BehaviorSetup setup;
    double range = 0;
    Neighborhoods graph;
    std::unique_ptr<OneModeNetwork> pNetwork;
};

// Expected by the rows with alter popularity among the out- or in-neighbours, which have this
// error in place of an endowment value.
const char POPULARITY_ENDOWMENT_ERROR[] =
    "endowmentStatistic not implemented foraverage similarity x popularity alter effect and "
    "total similarity x popularity alter effect.";

// Selects one variant of similarityRow. The table in similarityRows fills it by position, so
// reordering the fields would silently change the meaning of every row there.
struct SimilarityFlags
{
    bool average;
    // Weights each term by the alter's in-degree.
    bool alterPopularity;
    // Multiplies the finished sum or average by the ego's in-degree.
    bool egoPopularity;
    // Lets alters above the ego count with their distance. Together with lower this makes the
    // absolute distance.
    bool higher;
    bool lower;
    // Takes effect only in the two-sided variants; the one-sided rows set it without any change to
    // their result.
    bool centring;
};

// The similarity terms of the ego to its out-neighbours that are not
// missing: each weight * (1 - distance / range - similarity mean), where the
// one-sided variants count only the distance to alters above (below) and
// drop the similarity mean.
BehaviorRow similarityRow(const char* name, double parameter, const NetworkSetup& f,
    SimilarityFlags s)
{
    // Local copies for the closures below, which capture by value. Using f inside them would
    // require copying the fixture, which its unique_ptr member forbids.
    const Neighborhoods g = f.graph;
    const double range = f.range;
    const double mean = NetworkSetup::SIMILARITY_MEAN;
    const bool twoSided = s.higher && s.lower;
    // The argument is alter minus ego. For 2 the higher and two-sided forms give 2 and the lower
    // form 0; for -2 the lower and two-sided forms give 2 and the higher form 0.
    auto distance = [s](double b) {
        return s.higher && b > 0 ? b : (s.lower && b < 0 ? -b : 0.0);
    };
    auto ego = [=](const X& x, int i, const Context& c) {
        const std::vector<int> alters = kept(g.outs(i), c);
        double sum = 0;
        for (int j : alters)
        {
            const double weight = s.alterPopularity ? g.indeg(j) : 1;
            // With range 4, mean 0.35 and an alter 2 above the ego, the centred two-sided term is
            // 1 - 0.5 - 0.35 = 0.15. An alter on the side that does not count has distance 0 and
            // so adds the full weight, not nothing.
            sum += weight *
                (1 - distance(x[j] - x[i]) / range - (twoSided && s.centring ? mean : 0));
        }
        // Divides by the alters that are not missing, whatever their popularity weights. Without
        // such alters the sum stays at 0.
        if (s.average && !alters.empty())
            sum /= alters.size();
        return s.egoPopularity ? sum * g.indeg(i) : sum;
    };
    BehaviorRow row{name, parameter, ego, nullptr, nullptr, nullptr};
    // The totals of both sides also take the similarity mean of every
    // out-neighbour off each step.
    auto change = changeOf(ego);
    const bool meanPerStep = !s.average && twoSided && s.centring;
    // The amount taken off does not depend on the direction of the step and counts missing
    // out-neighbours too. With out-degree 3 and mean 0.35, both d = 1 and d = -1 lose 1.05.
    row.contribution = [=](const std::vector<int>& values, int i, int d, const Context& c) {
        return change(values, i, d, c) - (meanPerStep ? g.outdeg(i) * mean : 0);
    };
    // These rows expect an error for the endowment statistic, so the early return leaves
    // endowmentValue unset.
    if (s.alterPopularity)
    {
        row.endowmentError = POPULARITY_ENDOWMENT_ERROR;
        return row;
    }
    // A missing ego, one that did not fall, or one without out-ties contributes nothing.
    row.endowmentValue = [=](const X& x, const Delta& delta, int i, const Context& c) {
        if (skipped(c, i) || delta[i] <= 0 || g.outs(i).empty())
            return 0.0;
        const std::vector<int> alters = kept(g.outs(i), c);
        double growth = 0;
        // Adds end distance minus start distance in units of the behaviour, not divided by the
        // range. The start distance is taken between x_j + delta_j and x_i + delta_i: for x_i = 0,
        // delta_i = 1, x_j = 2 and delta_j = 0 the term is 2 - 1 = 1.
        for (int j : alters)
            growth += distance(x[j] - x[i]) - distance(x[j] + delta[j] - x[i] - delta[i]);
        return s.average && !alters.empty() ? growth / alters.size() : growth;
    };
    return row;
}

// Centred similarity, which needs a range above 0. Values 1 and 3 at range 4 give 1 - 0.5 - 0.35 =
// 0.15. Only the difference of the two values enters, so a shift common to both has no effect.
double similarityOf(double a, double b, double range)
{
    return 1 - std::fabs(a - b) / range - NetworkSetup::SIMILARITY_MEAN;
}

// Similarity to the in-neighbours (or the reciprocated neighbours) that are
// not missing.
BehaviorRow neighbourSimilarityRow(const char* name, const NetworkSetup& f, bool in,
    bool average, bool popularity)
{
    const Neighborhoods g = f.graph;
    const double range = f.range;
    auto neighbours = [g, in](int i) { return in ? g.ins(i) : g.mutual(i); };
    auto ego = [=](const X& x, int i, const Context& c) {
        const std::vector<int> alters = kept(neighbours(i), c);
        double sum = 0;
        // The in-degree weight enters the sum but not the divisor. Similarities 0.1 and 0.4 with
        // in-degrees 2 and 1 add up to 0.6, which averages to 0.3 over the two alters.
        for (int j : alters)
            sum += (popularity ? g.indeg(j) : 1) * similarityOf(x[i], x[j], range);
        return average && !alters.empty() ? sum / alters.size() : sum;
    };
    BehaviorRow row{name, 0, ego, nullptr, nullptr, changeOf(ego)};
    // Three kinds of endowment expectation: an error for in-neighbours with popularity, a value
    // for plain in-neighbours, and neither for reciprocated neighbours.
    if (in && popularity)
    {
        row.endowmentError = POPULARITY_ENDOWMENT_ERROR;
    }
    else if (in)
    {
        row.endowmentValue = [=](const X& x, const Delta& delta, int i, const Context& c) {
            if (skipped(c, i) || delta[i] < 1 || g.ins(i).empty())
                return 0.0;
            double change = 0;
            // Similarity at the end minus similarity at the start, over the neighbours that are
            // not missing. The similarity mean occurs in both terms and cancels.
            for (int h : kept(g.ins(i), c))
                change += similarityOf(x[i], x[h], range) -
                    similarityOf(x[i] + delta[i], x[h] + delta[h], range);
            // Divides by the whole in-degree, while the ego statistic divides by the neighbours
            // that are present. With four in-neighbours and one of them missing, three terms are
            // divided by 4. The check for an empty list above keeps the divisor from being 0.
            return average ? change / g.indeg(i) : change;
        };
    }
    return row;
}

std::vector<BehaviorRow> similarityRows(const NetworkSetup& f)
{
    // The avSim_gmm name appears with parameters 0, 1 and 2: the first two expect the centred
    // formula, the last one the formula without the similarity mean.
    return {
        similarityRow("avSim", 0, f, {true, false, false, true, true, true}),
        similarityRow("totSim", 0, f, {false, false, false, true, true, true}),
        similarityRow("avAttHigher", 0, f, {true, false, false, true, false, true}),
        similarityRow("totAttHigher", 0, f, {false, false, false, true, false, true}),
        similarityRow("avAttLower", 0, f, {true, false, false, false, true, true}),
        similarityRow("totAttLower", 0, f, {false, false, false, false, true, true}),
        similarityRow("avSimPopAlt", 0, f, {true, true, false, true, true, true}),
        similarityRow("totSimPopAlt", 0, f, {false, true, false, true, true, true}),
        similarityRow("avSimPopEgo", 0, f, {true, false, true, true, true, true}),
        similarityRow("avSim_gmm", 0, f, {true, false, false, true, true, true}),
        similarityRow("avSim_gmm", 1, f, {true, false, false, true, true, true}),
        similarityRow("avSim_gmm", 2, f, {true, false, false, true, true, false}),
        neighbourSimilarityRow("avInSim", f, true, true, false),
        neighbourSimilarityRow("totInSim", f, true, false, false),
        neighbourSimilarityRow("avInSimPopAlt", f, true, true, true),
        neighbourSimilarityRow("totInSimPopAlt", f, true, false, true),
        neighbourSimilarityRow("avSimRecip", f, false, true, false),
        neighbourSimilarityRow("totSimRecip", f, false, false, false),
        neighbourSimilarityRow("avSimRecPop", f, false, true, true),
        neighbourSimilarityRow("totSimRecPop", f, false, false, true),
    };
}

// Works on its own copy, so the caller's list is unchanged, and an actor that is not in the list
// makes no difference. It takes the ego out of its out-neighbours' neighbour lists, where the ego
// would otherwise count as its own alter at distance two.
std::vector<int> without(std::vector<int> actors, int i)
{
    actors.erase(std::remove(actors.begin(), actors.end(), i), actors.end());
    return actors;
}

// The ego's value times the total of each out-neighbour's sum (or mean)
// over its other out- (or in-) neighbours.
BehaviorRow distanceTwoRow(const char* name, const Neighborhoods& g, bool in, bool average,
    bool divide)
{
    return {name, 0,
        [=](const X& x, int i, const Context&) {
            const std::vector<int> outs = g.outs(i);
            if (outs.empty())
                return 0.0;
            double sum = 0;
            for (int j : outs)
            {
                const std::vector<int> others = without(in ? g.ins(j) : g.outs(j), i);
                const double total = sumOver(others, [&](int h) { return x[h]; });
                // Here divide acts within each out-neighbour and average across them. If one
                // alter's two others total 4 and a second alter's single other totals 3, dividing
                // gives 2 + 3 = 5 and not dividing gives 7; averaging then halves either figure.
                sum += divide && !others.empty() ? total / others.size() : total;
            }
            // Out-neighbours with no other neighbours add 0 to the sum but still count in this
            // divisor.
            return x[i] * sum / (average ? outs.size() : 1);
        },
        nullptr, nullptr, nullptr};
}

// Similarity to the mean of each out-neighbour's other in-neighbours.
BehaviorRow similarityDistanceTwoRow(const char* name, const NetworkSetup& f, bool average)
{
    const Neighborhoods g = f.graph;
    const double range = f.range;
    return {name, 0,
        [=](const X& x, int i, const Context&) {
            const std::vector<int> outs = g.outs(i);
            if (outs.empty())
                return 0.0;
            double sum = 0;
            for (int j : outs)
            {
                const std::vector<int> others = without(g.ins(j), i);
                // An out-neighbour chosen by the ego alone has no mean to compare with and is left
                // out of the sum, which also avoids dividing by zero. It still counts in the
                // average below.
                if (!others.empty())
                    sum += similarityOf(x[i],
                        sumOver(others, [&](int h) { return x[h]; }) / others.size(), range);
            }
            return average ? sum / outs.size() : sum;
        },
        nullptr, nullptr, nullptr};
}

std::vector<BehaviorRow> distanceTwoRows(const NetworkSetup& f)
{
    const Neighborhoods& g = f.graph;
    // The first flag picks out- or in-neighbours at the second step, and the four names of each
    // direction run through the combinations of average and divide: both, neither, average alone,
    // divide alone.
    return {
        distanceTwoRow("avAltDist2", g, false, true, true),
        distanceTwoRow("totAltDist2", g, false, false, false),
        distanceTwoRow("avTAltDist2", g, false, true, false),
        distanceTwoRow("totAAltDist2", g, false, false, true),
        distanceTwoRow("avInAltDist2", g, true, true, true),
        distanceTwoRow("totInAltDist2", g, true, false, false),
        distanceTwoRow("avTInAltDist2", g, true, true, false),
        distanceTwoRow("totAInAltDist2", g, true, false, true),
        similarityDistanceTwoRow("avInSimDist2", f, true),
        similarityDistanceTwoRow("totInSimDist2", f, false),
    };
}

// The pairs {j, k} that make a dense triad with i: at least five of the six
// ties among the three (all six for type 6).
std::vector<std::pair<int, int>> denseTriads(const Neighborhoods& g, int i, int type)
{
    std::vector<std::pair<int, int>> result;
    // Starting k after j lists each unordered pair once.
    for (int j = 0; j < g.n(); j++)
        for (int k = j + 1; k < g.n(); k++)
        {
            if (j == i || k == i)
                continue;
            const int ties = g.a[i][j] + g.a[j][i] + g.a[i][k] + g.a[k][i] + g.a[j][k] +
                g.a[k][j];
            // For type 5 a complete triad with six ties qualifies as well, so the type 6 pairs are
            // a subset of the type 5 pairs.
            if (ties >= type)
                result.emplace_back(j, k);
        }
    return result;
}

std::vector<BehaviorRow> denseTriadRows(const NetworkSetup& f)
{
    const Neighborhoods g = f.graph;
    const double range = f.range;
    std::vector<BehaviorRow> rows;
    struct Parameter
    {
        double value;
        int type;
    };
    // The value goes to the effect and the type to the formula. The fractional entries expect the
    // part after the point to be dropped: 5.9 behaves as 5 and 6.5 as 6.
    for (Parameter p : {Parameter{5, 5}, Parameter{6, 6}, Parameter{5.9, 5}, Parameter{6.5, 6}})
    {
        const int type = p.type;
        rows.push_back({"behDenseTriads", p.value,
            [=](const X& x, int i, const Context&) {
                return denseTriads(g, i, type).size() * x[i];
            },
            nullptr, nullptr, nullptr});
        // A triad counts only if neither partner is missing; one missing partner removes both
        // similarity terms. An actor who belongs to several of the ego's triads is added once for
        // each of them.
        auto similarity = [=](const X& x, int i, const Context& c) {
            double sum = 0;
            for (const std::pair<int, int>& triad : denseTriads(g, i, type))
                if (!skipped(c, triad.first) && !skipped(c, triad.second))
                    sum += similarityOf(x[i], x[triad.first], range) +
                        similarityOf(x[i], x[triad.second], range);
            return sum;
        };
        rows.push_back({"simDenseTriads", p.value, similarity, nullptr, nullptr,
            changeOf(similarity)});
    }
    return rows;
}

// The shared behaviour-effect check of every row on every random case.
void checkOnEveryCase(const std::function<std::vector<BehaviorRow>(const NetworkSetup&)>& rows)
{
    for (const NetworkCase& networkCase : NETWORK_CASES)
    {
        // Names the seed in any failure message, which identifies the random case to rerun.
        SCOPED_TRACE("seed " + std::to_string(networkCase.seed));
        NetworkSetup fixture(networkCase);
        for (const BehaviorRow& row : rows(fixture))
        {
            // The row's name and parameter select the effect, and its closures give the expected
            // values, so each row is checked against the setup it was built from.
            checkBehaviorEffect(fixture.setup, row,
                fixture.setup.info(row.name, row.parameter, "net"));
        }
    }
}

} // namespace

TEST(NetworkBehaviorEffectsTest, AlterAndDegreeNamesAgainstBruteForce)
{
    // The lambda only adapts the argument, since these rows need the graph but neither the range
    // nor the similarity mean.
    checkOnEveryCase([](const NetworkSetup& f) { return alterAndDegreeRows(f.graph); });
}

TEST(NetworkBehaviorEffectsTest, SimilarityNamesAgainstBruteForce)
{
    checkOnEveryCase(similarityRows);
}

TEST(NetworkBehaviorEffectsTest, DistanceTwoAndDenseTriadNamesAgainstBruteForce)
{
    checkOnEveryCase(distanceTwoRows);
    checkOnEveryCase(denseTriadRows);
}

TEST(NetworkBehaviorEffectsTest, SimilarityChangeOfOneStep)
{
    // The change of -|b - a| when b grows by one.
    const EffectInfo info("beh", "avInSimDist2", "eval", 1.0, 0, "net", "", "");
    // The effect is never bound to data or a state here, so changesim has to work from its two
    // arguments alone.
    const AverageSimilarityInDist2Effect effect(&info, true);
    for (double v : {-1.5, 0.0, 2.0})
    {
        // The means lie at the value, exactly one step above, within the step, below, and beyond
        // it. For v = 0 a mean of 0 gives -1, 0.25 gives -0.75 + 0.25 = -0.5, and 3 gives -2 + 3 =
        // 1.
        for (double m : {v, v + 1, v + 0.25, v - 0.5, v + 3, v + 1.5})
        {
            EXPECT_DOUBLE_EQ(effect.changesim(m, v), -std::fabs(v + 1 - m) + std::fabs(v - m))
                << m << " " << v;
        }
    }
}

TEST(NetworkBehaviorEffectsTest, DenseTriadConfigurations)
{
    // Ego 0 with partners 1 and 2; each case lists its ties.
    struct Case
    {
        std::vector<std::pair<int, int>> ties;
        int type5;
        int type6;
    };
    // All six ties, then two cases with one tie absent (2 to 1, and 0 to 2), then four ties. The
    // five-tie cases qualify for type 5 but not for type 6, wherever the gap is.
    const Case cases[] = {
        {{{0, 1}, {1, 0}, {0, 2}, {2, 0}, {1, 2}, {2, 1}}, 1, 1},
        {{{0, 1}, {1, 0}, {0, 2}, {2, 0}, {1, 2}}, 1, 0},
        {{{0, 1}, {1, 0}, {1, 2}, {2, 1}, {2, 0}}, 1, 0},
        {{{0, 1}, {1, 0}, {1, 2}, {2, 0}}, 0, 0},
    };
    for (const Case& c : cases)
    {
        BehaviorSetup setup({{0, 1, 2, 1}, {1, 2, 0, 1}}, Flags(2, std::vector<bool>(4, false)));
        OneModeNetwork network(4, false);
        for (const std::pair<int, int>& tie : c.ties)
            network.setTieValue(tie.first, tie.second, 1);
        setup.network("net", &network);
        for (int type : {5, 6})
        {
            std::unique_ptr<BehaviorEffect> pEffect = networkEffect(setup, "behDenseTriads", type);
            DenseTriadsBehaviorEffect& rEffect = dynamic_cast<DenseTriadsBehaviorEffect&>(*pEffect);
            // Egos in turn, without a reset between them.
            for (int round = 0; round < 2; round++)
            {
                // Actor 3 has no ties and must count 0 directly after ego 0. The second round then
                // shows that neither query leaves marks behind that alter the next count.
                EXPECT_EQ(rEffect.denseTriadCount(0), type == 5 ? c.type5 : c.type6);
                EXPECT_EQ(rEffect.denseTriadCount(3), 0);
            }
        }
    }

    BehaviorSetup setup = randomSetup(4, 2, 2, 0, 41);
    OneModeNetwork network(4, false);
    setup.network("net", &network);
    // Values on both sides of the accepted pair. 4.9 must fail rather than be rounded up to 5, in
    // line with 5.9 being taken as 5 in denseTriadRows.
    for (double parameter : {7.0, 4.9, 0.0, -5.0})
    {
        for (const char* name : {"behDenseTriads", "simDenseTriads"})
        {
            EXPECT_EQ(messageOf([&]() { networkEffect(setup, name, parameter); }),
                "Parameter value 5 or 6 expected.")
                << name << " " << parameter;
        }
    }
    // A two-mode network fails at the first use, in both kinds; a two-state
    // binding sizes the marks as well.
    Network twoMode(4, 4);
    twoMode.setTieValue(0, 1, 1);
    setup.state().pNetwork("net", &twoMode);
    for (const char* name : {"behDenseTriads", "simDenseTriads"})
    {
        std::unique_ptr<BehaviorEffect> pEffect = networkEffect(setup, name, 6);
        pEffect->preprocessEgo(0);
        EXPECT_EQ(messageOf([&]() { pEffect->calculateChangeContribution(0, 1); }),
            "One-mode network expected in DenseTriadsBehaviorEffect");
    }
    // Goes back to the one-mode network and completes the triad of actors 0, 1 and 2 with all six
    // ties.
    setup.state().pNetwork("net", &network);
    network.setTieValue(0, 1, 1);
    network.setTieValue(1, 0, 1);
    network.setTieValue(0, 2, 1);
    network.setTieValue(2, 0, 1);
    network.setTieValue(1, 2, 1);
    network.setTieValue(2, 1, 1);
    std::unique_ptr<BehaviorEffect> pEffect =
        createBehaviorEffect(setup.pData(), setup.info("behDenseTriads", 6, "net"));
    // Both state arguments are the same object, so this goes through the two-state form of
    // initialize without changing which network is seen.
    pEffect->initialize(setup.pData(), &setup.state(), &setup.state(), 0, &setup.cache());
    pEffect->preprocessEgo(0);
    // One complete triad times a step of -1.
    EXPECT_EQ(pEffect->calculateChangeContribution(0, -1), -1);
}

TEST(NetworkBehaviorEffectsTest, FactoryMakesTheClassOfEveryName)
{
    NetworkSetup fixture(NETWORK_CASES[0]);
    const std::vector<std::pair<std::string, const std::type_info*>> classes = {
        {"avAlt", &typeid(AverageAlterEffect)}, {"totAltPop", &typeid(AverageAlterEffect)},
        {"avAlt_gmm", &typeid(AverageAlterEffect)}, {"avAlt_cc", &typeid(AverageAlterCcEffect)},
        {"totInAlt", &typeid(AverageInAlterEffect)},
        {"avRecAlt", &typeid(AverageReciprocatedAlterEffect)},
        {"minAlt", &typeid(MaxAlterEffect)}, {"maxAlt_gmm", &typeid(MaxAlterEffect)},
        {"popAlt", &typeid(PopularityAlterEffect)}, {"outIsolate", &typeid(IsolateEffect)},
        {"indeg", &typeid(IndegreeEffect)}, {"outdeg", &typeid(OutdegreeEffect)},
        {"recipDeg", &typeid(ReciprocalDegreeBehaviorEffect)},
        {"totAttLower", &typeid(SimilarityEffect)}, {"avSim_gmm", &typeid(SimilarityEffect)},
        {"totInSimPopAlt", &typeid(SimilarityIndegreeEffect)},
        {"avSimRecPop", &typeid(ReciprocatedSimilarityEffect)},
        {"avTAltDist2", &typeid(AverageAlterDist2Effect)},
        {"totAInAltDist2", &typeid(AverageAlterInDist2Effect)},
        {"totInSimDist2", &typeid(AverageSimilarityInDist2Effect)},
        {"simDenseTriads", &typeid(DenseTriadsSimilarityEffect)}};
    for (const auto& entry : classes)
    {
        // Parameter 5 is passed to every name because the dense-triad effect accepts nothing but 5
        // or 6.
        std::unique_ptr<BehaviorEffect> pEffect =
            createBehaviorEffect(fixture.setup.pData(), fixture.setup.info(entry.first, 5, "net"));
        // typeid on the dereferenced pointer yields the dynamic type, so a class derived from the
        // expected one would not pass.
        EXPECT_EQ(typeid(*pEffect), *entry.second) << entry.first;
    }
    // The GMM forms alone bind the second state's network.
    for (const char* name : {"avAlt_gmm", "totAlt_gmm", "maxAlt_gmm", "minAlt_gmm", "avSim_gmm"})
    {
        std::unique_ptr<BehaviorEffect> pEffect =
            createBehaviorEffect(fixture.setup.pData(), fixture.setup.info(name, 0, "net"));
        // The cast to a reference throws std::bad_cast if the effect is not network-dependent, so
        // a wrong class fails here rather than being passed over.
        EXPECT_TRUE(dynamic_cast<NetworkDependentBehaviorEffect&>(*pEffect).useSecondState())
            << name;
    }
    for (const char* name : {"avAlt", "totAlt", "maxAlt", "minAlt", "avSim"})
    {
        std::unique_ptr<BehaviorEffect> pEffect =
            createBehaviorEffect(fixture.setup.pData(), fixture.setup.info(name, 0, "net"));
        EXPECT_FALSE(dynamic_cast<NetworkDependentBehaviorEffect&>(*pEffect).useSecondState())
            << name;
    }
}

TEST(NetworkBehaviorEffectsTest, NamesSharedWithContinuousVariables)
{
    // A discrete variable gets the behaviour class, or nothing for the names
    // that only continuous variables have.
    NetworkSetup fixture(NETWORK_CASES[0]);
    EffectFactory factory(fixture.setup.pData());
    for (const char* name : {"indegSqrt", "outdegSqrt", "outInBalance"})
    {
        // A null result is the expected answer for these names on a discrete variable, not an
        // exception.
        EXPECT_EQ(factory.createEffect(fixture.setup.info(name, 0, "net")), nullptr) << name;
    }

    // A continuous variable gets the continuous classes of the same names.
    Data data(2);
    const ActorSet* pActors = data.createActorSet("actors", 3);
    data.createContinuousData("score", pActors);
    EffectFactory continuousFactory(&data);
    for (const char* name : {"indeg", "outdeg", "avAlt", "maxAlt", "minAlt", "recipDeg",
             "indegSqrt", "outdegSqrt", "outInBalance"})
    {
        // The variable name "score" refers to continuous data, and that alone must lead the
        // factory to the other family of classes for names such as "indeg".
        EffectInfo info("score", name, "eval", 1.0, 0, "net", "", "");
        std::unique_ptr<Effect> pEffect(continuousFactory.createEffect(&info));
        // A null effect also casts to null, so this fails both when nothing was created and when
        // the class is of the wrong kind.
        EXPECT_NE(dynamic_cast<ContinuousEffect*>(pEffect.get()), nullptr) << name;
    }
}

TEST(NetworkBehaviorEffectsTest, PreprocessedAggregatesOfEveryActor)
{
    // A two-mode network with fewer receivers than senders, as well as the
    // one-mode case: one entry per sender, one in-total per receiver.
    for (bool twoMode : {false, true})
    {
        SCOPED_TRACE(twoMode ? "two-mode" : "one-mode");
        BehaviorSetup setup = randomSetup(9, 2, 4, 0.2, 21);
        // In the two-mode case the receivers are the first six actors. The matrix keeps nine
        // columns, but every loop over receivers stops at m, so the rest is never used.
        const int m = twoMode ? 6 : 9;
        Adjacency a = randomAdjacency(9, 0.4, 22);
        std::unique_ptr<Network> pNetwork(twoMode ? new Network(9, m) : new OneModeNetwork(9, false));
        for (int i = 0; i < 9; i++)
            for (int j = 0; j < m; j++)
                if (a[i][j])
                    pNetwork->setTieValue(i, j, 1);
        setup.network("net", pNetwork.get());
        std::unique_ptr<BehaviorEffect> pEffect = networkEffect(setup, "totAlt");
        NetworkDependentBehaviorEffect& rEffect =
            dynamic_cast<NetworkDependentBehaviorEffect&>(*pEffect);
        // One call for a single ego; the loops below then read the figures of every actor, which
        // must not be limited to ego 3.
        rEffect.preprocessEgo(3);

        const std::vector<double> x = setup.centredCurrent();
        const std::vector<int>& v = setup.current();
        for (int i = 0; i < 9; i++)
        {
            double total = 0;
            int counts[3] = {0, 0, 0};
            int popularity[3] = {0, 0, 0};
            for (int j = 0; j < m; j++)
            {
                if (!a[i][j])
                    continue;
                total += x[j];
                int indegree = 0;
                for (int h = 0; h < 9; h++)
                    indegree += a[h][j];
                // Slot 0 is for alters above actor i, 1 for those below and 2 for equals. If i has
                // value 2 and alters of values 3 and 2 with in-degrees 4 and 1, counts become {1,
                // 0, 1} and popularity {4, 0, 1}.
                const int k = v[j] > v[i] ? 0 : (v[j] < v[i] ? 1 : 2);
                counts[k]++;
                popularity[k] += indegree;
            }
            EXPECT_NEAR(rEffect.totalAlterValue(i), total, 1e-12) << i;
            EXPECT_EQ(rEffect.numberAlterHigher(i), counts[0]) << i;
            EXPECT_EQ(rEffect.numberAlterLower(i), counts[1]) << i;
            EXPECT_EQ(rEffect.numberAlterEqual(i), counts[2]) << i;
            EXPECT_EQ(rEffect.numberAlterHigherPop(i), popularity[0]) << i;
            EXPECT_EQ(rEffect.numberAlterLowerPop(i), popularity[1]) << i;
            EXPECT_EQ(rEffect.numberAlterEqualPop(i), popularity[2]) << i;
        }
        for (int j = 0; j < m; j++)
        {
            double total = 0;
            // Sums over all nine senders even when there are six receivers, because the in-totals
            // are indexed by receiver but take their values from the senders.
            for (int h = 0; h < 9; h++)
                total += a[h][j] * x[h];
            EXPECT_NEAR(rEffect.totalInAlterValue(j), total, 1e-12) << j;
        }

        // The aggregates follow the values the simulation changes.
        setup.current()[0] += 1;
        // The second preprocessEgo is what makes the aggregates take up the changed value. The
        // expected total is recomputed from the raw values and the setup's mean.
        rEffect.preprocessEgo(0);
        double total = 0;
        for (int h = 0; h < 9; h++)
            total += a[h][1] * (setup.current()[h] - setup.mean());
        EXPECT_NEAR(rEffect.totalInAlterValue(1), total, 1e-12);
        setup.current()[0] -= 1;
    }
}

TEST(NetworkBehaviorEffectsTest, AggregatesFollowTheTiesBetweenEgos)
{
    // Figures read during one ego's ministep are not reused for the next
    // ego once the ties have changed in between.
    BehaviorSetup setup = randomSetup(9, 2, 4, 0.2, 23);
    OneModeNetwork network(9, false);
    network.setTieValue(0, 1, 1);
    setup.network("net", &network);
    std::unique_ptr<BehaviorEffect> pEffect = networkEffect(setup, "totAlt");
    NetworkDependentBehaviorEffect& rEffect =
        dynamic_cast<NetworkDependentBehaviorEffect&>(*pEffect);
    const std::vector<double> x = setup.centredCurrent();
    // Reading the figures right after this call gives them a chance to be stored, which the change
    // of ties below relies on to be a real test.
    rEffect.preprocessEgo(0);
    EXPECT_NEAR(rEffect.totalAlterValue(0), x[1], 1e-12);
    EXPECT_NEAR(rEffect.totalInAlterValue(2), 0, 1e-12);
    // The three counts split the out-neighbours by value, so their sum is the out-degree whatever
    // values the random setup drew.
    EXPECT_EQ(rEffect.numberAlterHigher(0) + rEffect.numberAlterLower(0) +
        rEffect.numberAlterEqual(0), 1);

    network.setTieValue(0, 2, 1);
    network.setTieValue(3, 1, 1);
    // The figures read next belong to actors 0 and 2, not to the new ego 5, so they have to be
    // renewed for everyone.
    rEffect.preprocessEgo(5);
    EXPECT_NEAR(rEffect.totalAlterValue(0), x[1] + x[2], 1e-12);
    EXPECT_NEAR(rEffect.totalInAlterValue(2), x[0], 1e-12);
    EXPECT_EQ(rEffect.numberAlterHigher(0) + rEffect.numberAlterLower(0) +
        rEffect.numberAlterEqual(0), 2);
    // Actor 1 now has in-ties from 0 and 3 and actor 2 has one from 0, so the in-degrees of ego
    // 0's alters sum to 2 + 1 = 3.
    EXPECT_EQ(rEffect.numberAlterHigherPop(0) + rEffect.numberAlterLowerPop(0) +
        rEffect.numberAlterEqualPop(0), 3);
}

TEST(NetworkBehaviorEffectsTest, SecondStateNetworkForTheGmmForms)
{
    // Ego 0 has out-ties to 1 and 2 in the first network, to 3 in the second.
    BehaviorSetup setup({{0, 1, 2, 3}, {1, 1, 2, 3}}, Flags(2, std::vector<bool>(4, false)));
    OneModeNetwork first(4, false);
    first.setTieValue(0, 1, 1);
    first.setTieValue(0, 2, 1);
    OneModeNetwork second(4, false);
    second.setTieValue(0, 3, 1);
    setup.network("net", &first);
    State secondState;
    // Both states use the same values, so a difference between a plain name and its _gmm form can
    // come only from the network. The state is given a pointer into the setup's own vector.
    secondState.behaviorValues("beh", setup.current().data());
    secondState.pNetwork("net", &second);

    const double mean = setup.mean();
    const std::vector<int>& v = setup.current();
    struct Case
    {
        const char* name;
        const Network* pBound;
        double contribution;
    };
    // For a step of +1 the contribution equals the alter term itself: the total, mean or extreme
    // of the centred values of ego 0's out-neighbours in the network that the name binds.
    const Case cases[] = {
        {"totAlt", &first, (v[1] - mean) + (v[2] - mean)},
        {"totAlt_gmm", &second, v[3] - mean},
        {"avAlt", &first, ((v[1] - mean) + (v[2] - mean)) / 2},
        {"avAlt_gmm", &second, v[3] - mean},
        {"maxAlt", &first, std::max(v[1], v[2]) - mean},
        {"maxAlt_gmm", &second, v[3] - mean},
        {"minAlt_gmm", &second, v[3] - mean},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<BehaviorEffect> pEffect =
            createBehaviorEffect(setup.pData(), setup.info(c.name, 0, "net"));
        pEffect->initialize(setup.pData(), &setup.state(), &secondState, 0, &setup.cache());
        // Compares addresses, so a copy of the right network would not pass.
        EXPECT_EQ(dynamic_cast<NetworkDependentBehaviorEffect&>(*pEffect).pNetwork(), c.pBound);
        pEffect->preprocessEgo(0);
        EXPECT_NEAR(pEffect->calculateChangeContribution(0, 1), c.contribution, 1e-12);
    }
    // Without the network in the second state the GMM form cannot bind.
    State noNetwork;
    // This state has the behaviour values but no "net", which leaves the missing network as the
    // cause of the error.
    noNetwork.behaviorValues("beh", setup.current().data());
    std::unique_ptr<BehaviorEffect> pEffect =
        createBehaviorEffect(setup.pData(), setup.info("avAlt_gmm", 0, "net"));
    EXPECT_EQ(messageOf([&]() {
        pEffect->initialize(setup.pData(), &setup.state(), &noNetwork, 0, &setup.cache());
    }),
        "Network 'net' expected.");
}

TEST(NetworkBehaviorEffectsTest, BindingFailures)
{
    BehaviorSetup setup = randomSetup(5, 2, 3, 0, 31);
    std::unique_ptr<BehaviorEffect> pEffect =
        createBehaviorEffect(setup.pData(), setup.info("avAlt", 0, "net"));
    // No network has been registered under "net" at this point, so the effect can be created and
    // fails when it is bound.
    EXPECT_EQ(messageOf([&]() { setup.bind(*pEffect); }), "Network 'net' expected.");

    // A network on other actors would make the aggregates read past the
    // values: refused, in both forms of initialize.
    OneModeNetwork larger(6, false);
    Network wider(5, 7);
    // The first network has one actor too many on its single side; the second has five matching
    // senders but seven receivers. Either mismatch has to be refused.
    for (const Network* pNetwork : {static_cast<const Network*>(&larger),
             static_cast<const Network*>(&wider)})
    {
        setup.state().pNetwork("net", pNetwork);
        const std::string expected =
            "Network 'net' does not connect the actors of behavior variable 'beh'.";
        EXPECT_EQ(messageOf([&]() { setup.bind(*pEffect); }), expected);
        EXPECT_EQ(messageOf([&]() {
            pEffect->initialize(setup.pData(), &setup.state(), &setup.state(), 0,
                &setup.cache());
        }),
            expected);
    }

    // The reciprocated kinds need a one-mode network.
    Network twoMode(5, 5);
    // Five senders and five receivers satisfy the size check, so binding succeeds and the error
    // appears only once reciprocity is needed. The tie gives ego 0 an out-neighbour.
    twoMode.setTieValue(0, 1, 1);
    setup.state().pNetwork("net", &twoMode);
    std::vector<double> x = setup.centredCurrent();
    struct Case
    {
        const char* name;
        const char* className;
    };
    for (const Case& c : {Case{"recipDeg", "ReciprocalDegreeBehaviorEffect"},
             Case{"avRecAlt", "AverageReciprocatedAlterEffect"},
             Case{"totSimRecip", "ReciprocatedSimilarityEffect"}})
    {
        std::unique_ptr<BehaviorEffect> pReciprocal =
            createBehaviorEffect(setup.pData(), setup.info(c.name, 0, "net"));
        setup.bind(*pReciprocal);
        pReciprocal->preprocessEgo(0);
        const std::string expected = std::string("One-mode network expected in ") + c.className;
        EXPECT_EQ(messageOf([&]() { pReciprocal->calculateChangeContribution(0, 1); }), expected);
        // The statistic must raise the same error as the contribution, as either may be the first
        // to use the network.
        EXPECT_EQ(messageOf([&]() { pReciprocal->evaluationStatistic(x.data()); }), expected);
    }
}

TEST(NetworkBehaviorEffectsTest, ExtremeAltersFarFromTheMean)
{
    // Values far apart put every centred value of the low actors below
    // -1000 and of the high one above +1000: the extremes are the alters'
    // own values, not a bound.
    BehaviorSetup setup({{0, 0, 5000}, {0, 0, 5000}}, Flags(2, std::vector<bool>(3, false)));
    // The mean is 5000 / 3, so the centred values are about -1666.67 for actors 0 and 1 and
    // 3333.33 for actor 2. Actor 2 has two equal alters and actor 0 has one, which is why maxAlt
    // and minAlt share the same expected results.
    OneModeNetwork network(3, false);
    network.setTieValue(2, 0, 1);
    network.setTieValue(2, 1, 1);
    network.setTieValue(0, 2, 1);
    setup.network("net", &network);
    const double low = -5000.0 / 3;
    const double high = 5000 - 5000.0 / 3;
    std::vector<double> x = setup.centredCurrent();
    for (const char* name : {"maxAlt", "minAlt"})
    {
        SCOPED_TRACE(name);
        std::unique_ptr<BehaviorEffect> pEffect = networkEffect(setup, name);
        pEffect->preprocessEgo(2);
        EXPECT_NEAR(pEffect->calculateChangeContribution(2, 1), low, 1e-9);
        // A step down gives the alters' extreme with its sign reversed.
        EXPECT_NEAR(pEffect->calculateChangeContribution(2, -1), -low, 1e-9);
        pEffect->preprocessEgo(0);
        EXPECT_NEAR(pEffect->calculateChangeContribution(0, 1), high, 1e-9);
        // Egos 0 and 2 each contribute high * low, and ego 1 has no out-ties and adds 0. The sum
        // is about -11.1 million, hence the wider tolerance.
        EXPECT_NEAR(pEffect->evaluationStatistic(x.data()), 2 * high * low, 1e-6);
    }
}
