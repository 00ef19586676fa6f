/*
 * Checks the alter functions that combine two networks against sums worked out on dense matrices.
 * Three builders return rows that pair a way to construct a function with its definition;
 * checkRows binds the function to each random study and compares the two for each ego and alter.
 * The dense copies are made after the last change to a study's ties, because they do not follow
 * later ones. The tests at the end use small networks worked by hand, and functions whose
 * construction or binding must fail with a given message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/generic/GenericEffectTestSupport.h"
#include "effects/generic/MixedNetworkTestSupport.h"
#include "effects/generic/DoubleOutActFunction.h"
#include "effects/generic/HomCovariateMixedTwoPathFunction.h"
#include "effects/generic/InStarsTimesDegreesFunction.h"
#include "effects/generic/MixedDyadicCovThreeCyclesFunction.h"
#include "effects/generic/MixedThreeCyclesFunction.h"
#include "effects/generic/MixedThreePathFunction.h"
#include "effects/generic/MixedTwoStepFunction.h"
#include "effects/generic/OutActDistance2Function.h"
#include "effects/generic/OutActDoubleDistance2Function.h"
#include "effects/generic/SameCovariateMixedTwoPathFunction.h"
#include "effects/generic/WeightedMixedTwoPathFunction.h"
#include "network/OneModeNetwork.h"

using namespace korva;
using generictest::errorOf;
using mixedtest::MixedStudy;
using tabletest::Matrix;
using tabletest::step;
using tabletest::tied;

namespace
{

// The study's sizes under short names: A and B have N senders and N receivers, T and U have N
// senders and M receivers.
const int N = MixedStudy::N;
const int M = MixedStudy::M;

// What a definition reads: the study's dense networks, attribute and
// dyadic covariates, and its observed averages.
struct Dense
{
    // Held by reference, so the study has to stay at its address for as long as the definitions
    // are used.
    MixedStudy& study;
    std::map<std::string, Matrix> networks;

    // The matrices are copies: ties changed in the study after this are not seen, while covariates
    // and averages are still read from the study itself.
    explicit Dense(MixedStudy& s) : study(s)
    {
        for (const char* name : {"A", "B", "T", "U"})
            networks[name] = s.dense(name);
    }

    // An unknown name throws here, so a mistyped name in a row cannot pass as an empty network.
    const Matrix& operator[](const std::string& name) const
    {
        return networks.at(name);
    }

    // Comes from the observed data, not from the current ties in networks, because the functions
    // centre on the observed averages.
    double averageIn(const std::string& name) const
    {
        return study.observed(name).averageInDegree();
    }

    double averageOut(const std::string& name) const
    {
        return study.observed(name).averageOutDegree();
    }
};

int rows(const Matrix& x)
{
    return static_cast<int>(x.size());
}

// Read from the first row, so the matrix needs at least one.
int columns(const Matrix& x)
{
    return static_cast<int>(x[0].size());
}

int outDegree(const Matrix& x, int i)
{
    int d = 0;
    for (int j = 0; j < columns(x); j++)
        d += tied(x, i, j);
    return d;
}

int inDegree(const Matrix& x, int j)
{
    int d = 0;
    for (int i = 0; i < rows(x); i++)
        d += tied(x, i, j);
    return d;
}

// The sum of f(h) over every actor or event index h.
double sumH(const std::function<double(int)>& f)
{
    // One range covers both actors and events, so h can lie beyond the end of the smaller mode.
    // The terms rely on tied and step to answer no there, and should read other tables only after
    // such a test has passed.
    double sum = 0;
    for (int h = 0; h < std::max(N, M); h++)
        sum += f(h);
    return sum;
}

// The partners the ego shares with k: h with e -> h and k -> h.
int shared(const Matrix& x, int e, int k)
{
    // For k = e this would be the ego's own out-degree, which is why the callers that sum over
    // partners leave k = e out.
    return static_cast<int>(sumH([&](int h) { return tied(x, e, h) && tied(x, k, h); }));
}

double twoSteps(const Matrix& first, Direction d1, const Matrix& second, Direction d2, int e,
    int j)
{
    // An either-direction first step follows reciprocated ties.
    const Direction firstStep = d1 == EITHER_TIES ? RECIPROCATED_TIES : d1;
    // A one-way tie e -> h is no first step for EITHER_TIES, but is enough as a second step; the
    // test by hand further down shows both.
    return sumH([&](int h) { return step(first, firstStep, e, h) && step(second, d2, h, j); });
}

typedef std::function<double(const Dense& d, int e, int j)> Definition;

// One function under test. The builder is separate from the definition so that checkRows can make
// a fresh function for each study.
struct FunctionRow
{
    std::string label;
    // Returns a new object that the caller owns.
    std::function<AlterFunction*()> build;
    // The alters are 0 to alters - 1.
    int alters;
    Definition value;
    // The period the function is bound at; the rows with a changing covariate need one other than
    // 0.
    int period;
};

std::vector<FunctionRow> twoStepRows()
{
    // The direction of the first step, taken from the ego, and that of the second, which ends at
    // the alter.
    struct Pair
    {
        Direction d1;
        Direction d2;
    };
    // Combinations such as two IN_TIES steps, or EITHER_TIES followed by OUT_TIES, are missing
    // because binding refuses them; the test of failures covers those.
    const Pair pairs[] = {{OUT_TIES, OUT_TIES}, {OUT_TIES, IN_TIES}, {IN_TIES, OUT_TIES},
        {RECIPROCATED_TIES, OUT_TIES}, {OUT_TIES, RECIPROCATED_TIES}, {OUT_TIES, EITHER_TIES},
        {EITHER_TIES, RECIPROCATED_TIES}, {EITHER_TIES, EITHER_TIES}};
    std::vector<FunctionRow> result;
    for (const Pair& pair : pairs)
    {
        // The lambdas capture the pair by value, since they are called long after this loop has
        // ended.
        result.push_back({"two steps A B " + std::to_string(pair.d1) + std::to_string(pair.d2),
            [pair] { return new MixedTwoStepFunction("A", "B", pair.d1, pair.d2, 0); }, N,
            [pair](const Dense& d, int e, int j) {
                return twoSteps(d["A"], pair.d1, d["B"], pair.d2, e, j);
            },
            0});
    }
    // Square roots within 0.001 of 2, dichotomized within 0.001 of 3,
    // plain counts elsewhere.
    for (double p : {2.0, 2.0005, 3.0, 2.9995, 2.5})
    {
        // The values just beside 2 and 3 show that these are matched with a tolerance, and 2.5
        // that the range between them is a plain count. With 4 paths the expected values are 2, 2,
        // 1, 1 and 4.
        result.push_back({"two steps B A 01 p " + std::to_string(p),
            [p] { return new MixedTwoStepFunction("B", "A", OUT_TIES, IN_TIES, p); }, N,
            [p](const Dense& d, int e, int j) {
                const double c = twoSteps(d["B"], OUT_TIES, d["A"], IN_TIES, e, j);
                if (std::fabs(p - 2) < 0.001)
                    return std::sqrt(c);
                if (std::fabs(p - 3) < 0.001)
                    return c >= 1 ? 1.0 : 0.0;
                return c;
            },
            0});
    }
    // A one-mode first network with a two-mode second one, and two two-mode
    // networks.
    result.push_back({"two steps A T 00",
        [] { return new MixedTwoStepFunction("A", "T", OUT_TIES, OUT_TIES, 0); }, M,
        [](const Dense& d, int e, int j) { return twoSteps(d["A"], OUT_TIES, d["T"], OUT_TIES, e, j); },
        0});
    // Reciprocated ties exist only in a one-mode network, so A takes the first step and T leads on
    // to the events.
    result.push_back({"two steps A T 20",
        [] { return new MixedTwoStepFunction("A", "T", RECIPROCATED_TIES, OUT_TIES, 0); }, M,
        [](const Dense& d, int e, int j) {
            return twoSteps(d["A"], RECIPROCATED_TIES, d["T"], OUT_TIES, e, j);
        },
        0});
    // Out to an event through T and back against the ties of U, so the alters are actors again and
    // there are N of them.
    result.push_back({"two steps T U 01",
        [] { return new MixedTwoStepFunction("T", "U", OUT_TIES, IN_TIES, 0); }, N,
        [](const Dense& d, int e, int j) { return twoSteps(d["T"], OUT_TIES, d["U"], IN_TIES, e, j); },
        0});
    return result;
}

// The paths second: e -> h, first: h -> j whose h passes the condition.
double pathsThrough(const Matrix& first, const Matrix& second, int e, int j,
    const std::function<bool(int)>& condition)
{
    // The network named second is walked first. The condition is tested last, so a lookup in an
    // actor covariate happens only for an h that the ties have reached.
    return sumH([&](int h) { return tied(second, e, h) && tied(first, h, j) && condition(h); });
}

std::vector<FunctionRow> pathRows()
{
    std::vector<FunctionRow> result;
    // Each covariate function is built both ways, so that the handling of missing values is
    // checked on the same ties.
    for (bool excludeMissing : {false, true})
    {
        const std::string x = excludeMissing ? " excluding missing" : "";
        for (bool same : {true, false})
        {
            // The two labels differ by same, which the function is built with and the definition
            // compares against.
            result.push_back({std::string(same ? "same" : "different") + " covariate B A" + x,
                [=] {
                    return new SameCovariateMixedTwoPathFunction("B", "A", "x", same,
                        excludeMissing);
                },
                N,
                [=](const Dense& d, int e, int j) {
                    const MixedStudy& s = d.study;
                    // A missing value at the alter sets the whole sum to 0, whatever the
                    // intermediates are.
                    if (excludeMissing && s.xMissing(j))
                        return 0.0;
                    return pathsThrough(d["B"], d["A"], e, j, [&](int h) {
                        // Equality within 1e-6 is compared with same, so one expression serves
                        // both kinds. When missing values are kept, the two counts add up to the
                        // number of paths; when they are excluded, an h with a missing value drops
                        // out of both.
                        return !(excludeMissing && s.xMissing(h)) &&
                            (std::fabs(s.x(h) - s.x(e)) < 1e-6) == same;
                    });
                },
                0});
        }
        result.push_back({"same covariate T A" + x,
            [=] { return new SameCovariateMixedTwoPathFunction("T", "A", "x", true, excludeMissing); },
            M,
            [=](const Dense& d, int e, int j) {
                const MixedStudy& s = d.study;
                if (excludeMissing && s.xMissing(j))
                    return 0.0;
                return pathsThrough(d["T"], d["A"], e, j, [&](int h) {
                    return !(excludeMissing && s.xMissing(h)) && s.x(h) == s.x(e);
                });
            },
            0});
        result.push_back({"hom covariate A B" + x,
            [=] { return new HomCovariateMixedTwoPathFunction("A", "B", "x", excludeMissing); }, N,
            [=](const Dense& d, int e, int j) {
                const MixedStudy& s = d.study;
                if (excludeMissing && s.xMissing(j))
                    return 0.0;
                return pathsThrough(d["A"], d["B"], e, j, [&](int h) {
                    // The alter has to match as well: with x = 1 for e and h but 2 for j, a path
                    // counts for the same-covariate function and not here.
                    return !(excludeMissing && s.xMissing(h)) && s.x(h) == s.x(e) &&
                        s.x(j) == s.x(e);
                });
            },
            0});
        // The constant covariate on two one-mode networks, the changing one
        // at period 1, and the paths from actors through actors to events.
        struct Weighted
        {
            const char* first;
            const char* second;
            const char* covariate;
            int alters;
            int period;
        };
        // The names are string literals, so the copies captured by the lambdas stay valid after
        // the loop. Period 1 goes with "wc", the changing covariate.
        for (Weighted w : {Weighted{"A", "B", "w", N, 0}, Weighted{"B", "A", "wc", N, 1},
                 Weighted{"T", "A", "w", M, 0}})
        {
            result.push_back({std::string("weighted ") + w.first + " " + w.second + " " +
                    w.covariate + x,
                [=] {
                    return new WeightedMixedTwoPathFunction(w.first, w.second, w.covariate,
                        excludeMissing);
                },
                w.alters,
                [=](const Dense& d, int e, int j) {
                    const mixedtest::DenseDyadic& c = d.study.dyadic(w.covariate);
                    return sumH([&](int h) {
                        const bool path = tied(d[w.second], e, h) && tied(d[w.first], h, j);
                        // The weight belongs to the step e -> h alone, not to h -> j. It is looked
                        // up only once the path exists, which keeps h inside the covariate's
                        // table; a missing cell adds 0 when those are excluded.
                        return path && !(excludeMissing && c.missing[e][h]) ? c.centred[e][h] : 0;
                    });
                },
                w.period});
        }
    }
    // 0 and 1 both stand for the plain degree, 2 for its root and -1 for the inverse.
    for (double p : {0.0, 2.0, -1.0, 1.0})
    {
        for (const char* first : {"A", "T"})
        {
            // The comparison is made on a string, because comparing the bare pointers would not
            // compare the letters.
            const std::string second = first == std::string("A") ? "B" : "U";
            result.push_back({"in-stars times degrees " + std::string(first) + " p " +
                    std::to_string(p),
                [=] { return new InStarsTimesDegreesFunction(first, second, p); }, N,
                [=](const Dense& d, int e, int j) {
                    return sumH([&](int h) {
                        // Only partners shared by ego and alter count, each weighted by how many
                        // ties it receives in the second network.
                        if (!tied(d[first], e, h) || !tied(d[first], j, h))
                            return 0.0;
                        const int degree = inDegree(d[second], h);
                        // The 1 added to the degree keeps the inverse finite when nobody sends to
                        // h. A degree of 3 adds 3, about 1.73 or 0.25, depending on p.
                        return p == 2 ? std::sqrt(degree) : p == -1 ? 1.0 / (degree + 1) : degree;
                    });
                },
                0});
        }
    }
    // 2 asks for the root form; 0 and 1.5 both lie below it and must give the plain one.
    for (double p : {0.0, 2.0, 1.5})
    {
        for (bool change : {false, true})
        {
            for (const char* first : {"A", "T"})
            {
                const std::string second = first == std::string("A") ? "B" : "U";
                result.push_back({"double out-activity " + std::string(first) + " p " +
                        std::to_string(p) + (change ? " change" : ""),
                    [=] { return new DoubleOutActFunction(first, second, p, change); },
                    first == std::string("A") ? N : M,
                    [=](const Dense& d, int e, int j) {
                        const Matrix& a = d[first];
                        const Matrix& b = d[second];
                        // The tie in the second network is a condition for any value: without it
                        // both forms give 0.
                        if (!tied(b, e, j))
                            return 0.0;
                        const int r = static_cast<int>(
                            sumH([&](int h) { return tied(a, e, h) && tied(b, e, h); }));
                        // The powers follow from the plain values: with r alters tied in both
                        // networks, each given r or sqrt(r), the sum over them is r^2 or r^1.5.
                        const double power = p >= 2 ? 1.5 : 2;
                        if (!change)
                            return p >= 2 ? std::sqrt(r) : r;
                        // What the tie e -> j of the first network adds to r^power.
                        const int without = tied(a, e, j) ? r - 1 : r;
                        // without leaves the tie to j out of r, so the result is the same whether
                        // or not that tie is there now: a single shared tie gives 1 - 0 = 1, and
                        // so does adding the first one.
                        return std::pow(without + 1, power) - std::pow(without, power);
                    },
                    0});
            }
        }
    }
    return result;
}

// The sum over the selected h of their degrees in the network (square
// roots with root) less c; with average divided by their number.
double centredDegrees(const Matrix& x, bool in, bool root, double c, bool average,
    const std::function<bool(int)>& selected)
{
    // The caller passes c on the scale of the degrees, already as a root when root is set. Degrees
    // 4 and 1 with c = 1.5 give 5 - 3 = 2, or 1 as an average.
    double sum = 0;
    int count = 0;
    for (int h = 0; h < std::max(N, M); h++)
    {
        // Tested before the degree is worked out, so only an h that the condition accepts is
        // looked up.
        if (!selected(h))
            continue;
        const int d = in ? inDegree(x, h) : outDegree(x, h);
        sum += (root ? std::sqrt(d) : d) - c;
        count++;
    }
    // With nobody selected the sum is still 0, and returning it avoids dividing 0 by 0.
    return average && count > 0 ? sum / count : sum;
}

// The degree functions: first network A or T, second network B (or A
// where the first is T).
std::vector<FunctionRow> degreeRows()
{
    std::vector<FunctionRow> result;
    struct Networks
    {
        const char* first;
        const char* second;
    };
    for (Networks k : {Networks{"A", "B"}, Networks{"T", "A"}})
    {
        // Copied into strings so that the lambdas below own the names they capture.
        const std::string first = k.first;
        const std::string second = k.second;
        const std::string pair = first + " " + second;
        // Roots begin at 2 in both distance functions, so 3 has to behave like 2 and not like 1.
        for (double p : {1.0, 2.0, 3.0})
        {
            for (bool average : {false, true})
            {
                for (bool inDegreeFlag : {false, true})
                {
                    // Derived from the other flags in place of a further loop: the incoming first
                    // step is tried with averaged out-degrees of A. It cannot be tried with T,
                    // where an actor receives no ties.
                    const bool firstIn = first == "A" && average && !inDegreeFlag;
                    if (first == "T" && inDegreeFlag)
                        continue;  // h is an event, no receiver of the second network
                    result.push_back({"out-activity at distance two " + pair + " p " +
                            std::to_string(p) + (average ? " average" : "") +
                            (inDegreeFlag ? " in" : "") + (firstIn ? " first in" : ""),
                        [=] {
                            return new OutActDistance2Function(first, second, p, firstIn,
                                inDegreeFlag, average);
                        },
                        N,
                        [=](const Dense& d, int e, int) {
                            const bool root = p >= 2;
                            double c = inDegreeFlag ? d.averageIn(second) : d.averageOut(second);
                            // Here the average is rooted along with the degrees, unlike in the
                            // double-distance rows below.
                            c = root ? std::sqrt(c) : c;
                            return centredDegrees(d[second], inDegreeFlag, root, c, average,
                                [&](int h) {
                                    // Picks the ego's receivers, or its senders when the first
                                    // step is reversed.
                                    return firstIn ? tied(d[first], h, e) : tied(d[first], e, h);
                                });
                        },
                        0});
                }
                for (bool inDegreeFlag : {false, true})
                {
                    result.push_back({"out-activity at double distance two " + pair + " p " +
                            std::to_string(p) + (average ? " average" : "") +
                            (inDegreeFlag ? " in" : ""),
                        [=] {
                            return new OutActDoubleDistance2Function(first, second, p,
                                inDegreeFlag, average);
                        },
                        N,
                        [=](const Dense& d, int e, int) {
                            const bool root = p >= 2;
                            // The average stays unrooted, because the root applies to the number
                            // of shared partners and not to the degree.
                            const double c =
                                inDegreeFlag ? d.averageIn(second) : d.averageOut(second);
                            double sum = 0;
                            double total = 0;
                            for (int k = 0; k < N; k++)
                            {
                                // The ego shares every receiver with itself and would otherwise
                                // enter with its own degree.
                                if (k == e)
                                    continue;
                                const int n = shared(d[first], e, k);
                                const double weight = root ? std::sqrt(n) : n;
                                const int deg = inDegreeFlag ? inDegree(d[second], k) :
                                                               outDegree(d[second], k);
                                // With n = 4, a degree of 3 and c = 1, actor k adds 8, or 4 with
                                // roots. If it is the only such k, the average is 2 in both forms.
                                sum += (deg - c) * weight;
                                total += weight;
                            }
                            // When the ego shares no partner with anyone the weights add up to 0,
                            // and the sum, also 0, is returned undivided.
                            return average && total > 0 ? sum / total : sum;
                        },
                        0});
                }
            }
        }
        // Two choices are coded in one number: 2 and 4 take roots, and 3 and above centre. 2.5
        // does neither, so it must give the plain form of 1.
        for (double p : {1.0, 2.0, 2.5, 3.0, 4.0})
        {
            for (bool average : {false, true})
            {
                for (bool alterIn : {true, false})
                {
                    if (first == "T" && !alterIn)
                        continue;  // an event sends no ties
                    // In-degrees are used only in the rows that sum over the alter's senders, so
                    // both kinds of degree occur without another loop.
                    const bool inDegreeFlag = alterIn && !average;
                    result.push_back({"three-paths " + pair + " p " + std::to_string(p) +
                            (average ? " average" : "") + (alterIn ? " alter in" : "") +
                            (inDegreeFlag ? " in" : ""),
                        [=] {
                            return new MixedThreePathFunction(first, second, p, alterIn,
                                inDegreeFlag, average);
                        },
                        first == "T" ? M : N,
                        [=](const Dense& d, int e, int j) {
                            const bool root = p == 2 || p == 4;
                            double c = 0;
                            // Below 3, c stays 0 and the degrees enter as they are.
                            if (p >= 3)
                            {
                                c = inDegreeFlag ? d.averageIn(second) : d.averageOut(second);
                                c = root ? std::sqrt(c) : c;
                            }
                            return centredDegrees(d[second], inDegreeFlag, root, c, average,
                                [&](int h) {
                                    // The ego's own tie with the alter is left out. That is the
                                    // only way in which the value depends on e.
                                    return h != e &&
                                        (alterIn ? tied(d[first], h, j) : tied(d[first], j, h));
                                });
                        },
                        0});
                }
                // Averages are defined for the uncentred forms only, and the constructor refuses
                // them at 3, as the test of failures shows.
                if (average && p >= 3)
                    continue;
                result.push_back({"three-cycles " + pair + " p " + std::to_string(p) +
                        (average ? " average" : ""),
                    [=] { return new MixedThreeCyclesFunction(first, second, p, average); },
                    N,
                    [=](const Dense& d, int e, int j) {
                        const bool root = p == 2 || p == 4;
                        const korva::NetworkLongitudinalData& observed = d.study.observed(first);
                        double c = 0;
                        if (p >= 3)
                        {
                            // A receiver with d senders has d * (d - 1) ordered pairs of them,
                            // which is what the difference averages. With 5 for the squares, 2 for
                            // the degrees and m = 7, c is 3 / 6 = 0.5.
                            c = (observed.averageSquaredInDegree() - observed.averageInDegree()) /
                                (observed.m() - 1);
                            c = root ? std::sqrt(c) : c;
                        }
                        auto f = [&](int n) { return root ? std::sqrt(n) : n; };
                        double sum = 0;
                        double normalizer = 0;
                        for (int k = 0; k < N; k++)
                        {
                            if (k == e)
                                continue;
                            const int n = shared(d[first], e, k);
                            // Every other actor counts here, tied to the alter or not. As averages
                            // occur only with c = 0, the averaged value lies between 0 and 1.
                            normalizer += f(n);
                            // The centre comes off for each k tied to j, even one who shares
                            // nothing with the ego: with c = 0.5, counts of 4 and 0 give 3.5 - 0.5
                            // = 3.
                            if (tied(d[second], k, j))
                                sum += f(n) - c;
                        }
                        return average && normalizer > 0 ? sum / normalizer : sum;
                    },
                    0});
            }
        }
        // Every weighting of the shared partners; 0, 7 and 4.5 as described.
        for (double p : {0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 4.5})
        {
            for (bool average : {false, true})
            {
                // The covariate has to span actors by the receivers of the first network, so T
                // needs "wt"; with "w" the binding fails.
                const std::string covariate = first == "A" ? "w" : "wt";
                result.push_back({"dyadic three-cycles " + pair + " p " + std::to_string(p) +
                        (average ? " average" : ""),
                    [=] {
                        return new MixedDyadicCovThreeCyclesFunction(first, second, covariate, p,
                            average);
                    },
                    N,
                    [=](const Dense& d, int e, int j) {
                        const std::vector<std::vector<double>>& w =
                            d.study.dyadic(covariate).centred;
                        // 4, 5 and 6 are the roots of 1, 2 and 3. 0 and 7 match no condition and
                        // give the plain count of shared partners; 4.5 lies in the root range
                        // without a weight and gives its root.
                        const bool root = p >= 4 && p <= 6;
                        const bool byEgo = p == 1 || p == 3 || p == 4 || p == 6;
                        const bool byPartner = p == 2 || p == 3 || p == 5 || p == 6;
                        double sum = 0;
                        double normalizer = 0;
                        for (int k = 0; k < N; k++)
                        {
                            if (k == e)
                                continue;
                            const double weights = sumH([&](int h) {
                                // Both ties are tested before the weights are read, which keeps h
                                // inside the covariate's rows.
                                if (!tied(d[first], e, h) || !tied(d[first], k, h))
                                    return 0.0;
                                return (byEgo ? w[e][h] : 1) * (byPartner ? w[k][h] : 1);
                            });
                            // Centred weights can be negative, and so can their sum, whose root is
                            // then not a number. That is the expected value here, and checkRows
                            // compares it as such.
                            const double ek = root ? std::sqrt(weights) : weights;
                            normalizer += ek;
                            if (tied(d[second], k, j))
                                sum += ek;
                        }
                        // Tested against 0 and not for being positive, since a negative total of
                        // centred weights still divides.
                        return average && normalizer != 0 ? sum / normalizer : sum;
                    },
                    0});
            }
        }
    }
    return result;
}

struct RandomCase
{
    unsigned seed;
    double density;
    // An ego whose ties in every network are removed, or -1.
    int isolate;
};

// From sparse to dense. The ego cut off in the second case brings in empty sums and the averages
// with nothing to divide by.
const RandomCase RANDOM_CASES[] = {{91, 0.25, -1}, {92, 0.5, 2}, {93, 0.7, -1}};

// Every row's values equal its definition for every ego and alter on each
// random case; somewhere they are not all 0.
void checkRows(const std::vector<FunctionRow>& rowsToCheck)
{
    // The studies are allocated one by one because each Dense keeps a reference to its study,
    // which would break if the growing vector moved it.
    std::vector<std::unique_ptr<MixedStudy>> studies;
    std::vector<Dense> denses;
    for (const RandomCase& randomCase : RANDOM_CASES)
    {
        studies.emplace_back(new MixedStudy(randomCase.seed, randomCase.density));
        MixedStudy& study = *studies.back();
        if (randomCase.isolate >= 0)
        {
            for (const char* name : {"A", "B", "T", "U"})
            {
                Network& network = study.current(name);
                // Only the ties that the ego sends are removed, so others may still send to it.
                // The diagonal of a one-mode network is left alone.
                for (int j = 0; j < network.m(); j++)
                    if (!network.isOneMode() || j != randomCase.isolate)
                        network.setTieValue(randomCase.isolate, j, 0);
            }
        }
        // Comes after the removal, since the matrices are copied here.
        denses.emplace_back(study);
    }
    for (const FunctionRow& row : rowsToCheck)
    {
        int nonzero = 0;
        for (std::size_t c = 0; c < studies.size(); c++)
        {
            SCOPED_TRACE(row.label + ", seed " + std::to_string(RANDOM_CASES[c].seed));
            MixedStudy& study = *studies[c];
            // A new function for each study, freed before the next one is built.
            std::unique_ptr<AlterFunction> function(row.build());
            study.bind(*function, row.period);
            for (int e = 0; e < N; e++)
            {
                for (int j = 0; j < row.alters; j++)
                {
                    // The definition is evaluated for every pair, including an alter equal to the
                    // ego, so neither side may treat that case specially.
                    const double expected = row.value(denses[c], e, j);
                    const double actual = study.value(*function, e, j);
                    // A value that is not a number also counts as nonzero, as it differs from 0.
                    nonzero += expected != 0;
                    // Such a value is not equal even to itself, so the comparison by distance
                    // would fail although both sides agree.
                    if (std::isnan(expected))
                        EXPECT_TRUE(std::isnan(actual)) << "ego " << e << ", alter " << j;
                    else
                        EXPECT_NEAR(actual, expected, 1e-9) << "ego " << e << ", alter " << j;
                }
            }
        }
        // Guards against rows that agree merely because their ties or covariates never produce a
        // value.
        EXPECT_GT(nonzero, 0) << row.label << ": every value 0";
    }
}

} // namespace

// Covers the direction pairs, the parameter forms and the mixtures of one-mode and two-mode
// networks on random ties.
TEST(MixedAlterFunctionTest, TwoStepCountsFollowTheirDirectionPairs)
{
    checkRows(twoStepRows());
}

TEST(MixedAlterFunctionTest, PathsThroughAttributesAndDyadicWeightsEqualDenseSums)
{
    checkRows(pathRows());
}

TEST(MixedAlterFunctionTest, DegreeAndCycleFunctionsEqualDenseSums)
{
    checkRows(degreeRows());
}

// Counts of 4 and 0 on small networks worked by hand: ego 0 reaches 5
// through 1, 2, 3 and 4.
TEST(MixedAlterFunctionTest, TwoStepCountsInSquareRootsAndAsIndicators)
{
    // Density 0 leaves the networks empty, so the ties set below are the only ones.
    MixedStudy study(1, 0);
    for (int h = 1; h <= 4; h++)
    {
        study.current("A").setTieValue(0, h, 1);
        study.current("B").setTieValue(h, 5, 1);
    }
    struct Case
    {
        double p;
        double atFive;
        double atSix;
    };
    // The same four paths read in three ways: an indicator of 1, the root 2 and the count 4. Actor
    // 6 is not reached and gives 0 in each.
    for (Case c : {Case{3, 1, 0}, Case{2.0005, 2, 0}, Case{0, 4, 0}})
    {
        MixedTwoStepFunction function("A", "B", OUT_TIES, OUT_TIES, c.p);
        study.bind(function);
        EXPECT_EQ(study.value(function, 0, 5), c.atFive) << c.p;
        EXPECT_EQ(study.value(function, 0, 6), c.atSix) << c.p;
    }
    // The count as an integer is not dichotomized; square roots have none.
    // (The integer interface is a private base: a C-style cast reaches it.)
    MixedTwoStepFunction indicator("A", "B", OUT_TIES, OUT_TIES, 3);
    study.bind(indicator);
    // The result is dropped: the call sets the function to ego 0, which intValue needs because it
    // is given only the alter.
    study.value(indicator, 0, 5);
    EXPECT_EQ(((IntAlterFunction&) indicator).intValue(5), 4);
    MixedTwoStepFunction root("A", "B", OUT_TIES, OUT_TIES, 2);
    study.bind(root);
    study.value(root, 0, 5);
    EXPECT_EQ(errorOf<std::logic_error>([&] { ((IntAlterFunction&) root).intValue(5); }),
        "Square roots are not integer values");
}

// An intermediate reached by a one-way tie of the first network is no
// step of an either-direction first step; a mutual one is, and from it an
// alter tied in both directions in the second network counts once.
TEST(MixedAlterFunctionTest, EitherDirectionStepsByHand)
{
    MixedStudy study(1, 0);
    Network& a = study.current("A");
    Network& b = study.current("B");
    // Makes 0 -> 1 one-way and the pair 0 and 2 mutual; in the second network 1 leads to 3, 2 and
    // 4 are tied both ways, and 5 sends to 2.
    a.setTieValue(0, 1, 1);
    a.setTieValue(0, 2, 1);
    a.setTieValue(2, 0, 1);
    b.setTieValue(1, 3, 1);
    b.setTieValue(2, 4, 1);
    b.setTieValue(4, 2, 1);
    b.setTieValue(5, 2, 1);
    MixedTwoStepFunction function("A", "B", EITHER_TIES, EITHER_TIES, 0);
    study.bind(function);
    // Actor 3 can be reached only through 1, which is not a first step.
    EXPECT_EQ(study.value(function, 0, 3), 0);
    EXPECT_EQ(study.value(function, 0, 4), 1);
    // The second step accepts the tie 5 -> 2 although it points back towards the intermediate.
    EXPECT_EQ(study.value(function, 0, 5), 1);
}

// r = 3 ties of ego 0 in both networks, among them the one to the alter 1;
// alter 4 is tied in the second network only, alter 5 in neither.
TEST(MixedAlterFunctionTest, DoubleOutActivityChangesByHand)
{
    MixedStudy study(1, 0);
    for (int j : {1, 2, 3})
        study.current("A").setTieValue(0, j, 1);
    for (int j : {1, 2, 3, 4})
        study.current("B").setTieValue(0, j, 1);
    struct Case
    {
        double p;
        double present;
        double absent;
    };
    // For p = 0 the changes are 9 - 4 = 5 at a tie already present and 16 - 9 = 7 at a new one.
    // For p = 2 they use the power 1.5, where 4 becomes 8.
    for (Case c : {Case{0, 5, 7}, Case{2, 3 * std::sqrt(3.0) - 2 * std::sqrt(2.0),
                                      4 * 2 - 3 * std::sqrt(3.0)}})
    {
        DoubleOutActFunction function("A", "B", c.p, true);
        study.bind(function);
        EXPECT_DOUBLE_EQ(study.value(function, 0, 1), c.present) << c.p;
        EXPECT_DOUBLE_EQ(study.value(function, 0, 4), c.absent) << c.p;
        // The value is 0 although r is 3, since the tie to alter 5 is missing in the second
        // network.
        EXPECT_EQ(study.value(function, 0, 5), 0) << c.p;
    }
}

TEST(MixedAlterFunctionTest, FailuresNameTheirCause)
{
    MixedStudy study(1, 0.3);
    // Takes ownership before binding, so the function is freed when bind throws. Catching the base
    // class lets one helper serve errors of different types.
    auto bindError = [&](AlterFunction* pFunction) {
        std::unique_ptr<AlterFunction> function(pFunction);
        return errorOf<std::exception>([&] { study.bind(*function); });
    };
    const std::string directions = "MixedTwoStepFunction expects different direction parameters";
    // T ends at events, while an outgoing step in U starts from actors, so the two steps do not
    // meet.
    EXPECT_EQ(bindError(new MixedTwoStepFunction("T", "U", OUT_TIES, OUT_TIES, 0)), directions);
    EXPECT_EQ(bindError(new MixedTwoStepFunction("A", "B", IN_TIES, IN_TIES, 0)), directions);
    EXPECT_EQ(bindError(new MixedTwoStepFunction("A", "B", EITHER_TIES, OUT_TIES, 0)), directions);
    // A number that is none of the directions used here is refused with the same message.
    EXPECT_EQ(bindError(new MixedTwoStepFunction("A", "B", static_cast<Direction>(7), OUT_TIES, 0)),
        directions);
    EXPECT_EQ(bindError(new MixedTwoStepFunction("A", "nope", OUT_TIES, OUT_TIES, 0)),
        "Network 'nope' expected.");
    // Neither network exists; the message names the first one, so that one is looked up first.
    EXPECT_EQ(bindError(new InStarsTimesDegreesFunction("none", "nope", 0)),
        "Network 'none' expected.");
    EXPECT_EQ(bindError(new SameCovariateMixedTwoPathFunction("A", "B", "y", true, false)),
        "Covariate or dependent behavior variable 'y' expected.");
    EXPECT_EQ(bindError(new WeightedMixedTwoPathFunction("A", "B", "y", false)),
        "Dyadic covariate variable 'y' expected.");
    // T leads to events and A to actors, so no receiver could be tied in both networks.
    EXPECT_EQ(bindError(new DoubleOutActFunction("T", "A", 0, true)),
        "doubleOutAct cannot be used for two-mode networks with different second modes.");

    // A network in the state without observed data.
    OneModeNetwork loose(N, false);
    // The state knows this network but the data do not, so looking it up succeeds and asking for
    // its observed averages fails.
    study.state().pNetwork("loose", &loose);
    EXPECT_EQ(bindError(new OutActDistance2Function("A", "loose", 1, false, false, false)),
        "Network data for loose expected.");
    EXPECT_EQ(bindError(new OutActDoubleDistance2Function("A", "loose", 1, false, false)),
        "Network data for loose expected.");
    EXPECT_EQ(bindError(new MixedThreePathFunction("A", "loose", 1, true, false, false)),
        "Network data for loose expected.");
    // Placed first here, because this function centres on the averages of its first network and
    // not of its second.
    EXPECT_EQ(bindError(new MixedThreeCyclesFunction("loose", "A", 1, false)),
        "Network data for loose expected.");

    // Thrown by the constructor, so no study is needed; the next check shows that 2 is still
    // accepted.
    EXPECT_EQ(errorOf<std::logic_error>([] { MixedThreeCyclesFunction("A", "B", 3, true); }),
        "sharedTo_Av can only have parameters 1 or 2");
    EXPECT_NO_THROW(MixedThreeCyclesFunction("A", "B", 2, true));

    // "w" has a column for each actor, while the receivers of T are events.
    EXPECT_EQ(bindError(new MixedDyadicCovThreeCyclesFunction("T", "A", "w", 1, false)),
        "Networks combined with dyadic covariate of incorrect second dimension.");
    OneModeNetwork larger(N + 1, false);
    study.state().pNetwork("larger", &larger);
    // The same network under two names: the pair fits together, so the last check below gets past
    // the comparison of actor sets and fails on the covariate.
    study.state().pNetwork("larger2", &larger);
    // The second network's senders index the first one's shared partners.
    EXPECT_EQ(bindError(new MixedThreeCyclesFunction("A", "larger", 1, false)),
        "Two networks combined with different actor sets.");
    EXPECT_EQ(bindError(new MixedDyadicCovThreeCyclesFunction("A", "larger", "w", 1, false)),
        "Two networks combined with different actor sets.");
    EXPECT_EQ(bindError(new MixedDyadicCovThreeCyclesFunction("larger", "larger2", "w", 1, false)),
        "Networks combined with dyadic covariate of incorrect first dimension.");
}
