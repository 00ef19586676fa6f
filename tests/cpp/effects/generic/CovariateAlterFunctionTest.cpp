/*
 * Checks alter functions that combine a network with an actor attribute. For the broad tests the
 * expected value is computed a second time, by plain loops over the network as a dense matrix, and
 * compared at every ego and alter of random studies; rows pair a function's factory with that
 * definition. Probe is the usual path to a value: it binds the function through an effect, moves
 * the setup to the ego and reads the contribution. The later tests use small studies with values
 * worked out by hand for thresholds, category limits, missing values, the ego's own tie and
 * refused input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/BehaviorLongitudinalData.h"
#include "data/ChangingCovariate.h"
#include "data/ConstantCovariate.h"
#include "effects/CovariateDependentNetworkEffect.h"
#include "effects/CovariateEffectTestSupport.h"
#include "effects/generic/GenericEffectTestSupport.h"
#include "effects/generic/CovariateDegreeFunction.h"
#include "effects/generic/CovariateDistance2AlterNetworkFunction.h"
#include "effects/generic/CovariateDistance2EgoAltSameNetworkFunction.h"
#include "effects/generic/CovariateDistance2EgoAltSimNetworkFunction.h"
#include "effects/generic/CovariateDistance2InAlterNetworkFunction.h"
#include "effects/generic/CovariateDistance2SimilarityNetworkFunction.h"
#include "effects/generic/DifferentCovariateInStarFunction.h"
#include "effects/generic/DifferentCovariateOutStarFunction.h"
#include "effects/generic/DoubleCovariateCatFunction.h"
#include "effects/generic/DoubleEqualCovariateFunction.h"
#include "effects/generic/EqualCovariatePredicate.h"
#include "effects/generic/GenericNetworkEffect.h"
#include "effects/generic/MissingCovariatePredicate.h"
#include "effects/generic/SameCovariateInStarFunction.h"
#include "effects/generic/SameCovariateInTiesFunction.h"
#include "effects/generic/SameCovariateOutStarFunction.h"
#include "effects/generic/SameCovariateOutTiesFunction.h"
#include "effects/generic/SameCovariateTwoPathFunction.h"
#include "model/EffectInfo.h"
#include "model/tables/TableTestSupport.h"
#include "network/Network.h"

using namespace korva;
using covariatetest::CovariateSetup;
using covariatetest::randomAttributes;
using covariatetest::RandomAttributes;
using covariatetest::Seen;
using generictest::errorOf;
using structuraltest::addTies;
using tabletest::Matrix;

namespace
{

// The means the covariates give actors without alters; a behaviour
// variable, centred already, gives 0.
const double CONSTANT_MEAN = 0.7;
// Neither mean is 0 and they differ, so falling back to 0 or to the other covariate's mean would
// show in the compared values.
const double CHANGING_MEAN = -0.4;

// A function bound as a generic effect of "net" binds it, for the period.
class Probe
{
public:
    // Binding happens here, so a failed lookup or a refused attribute throws from the constructor.
    // leffect is already built by then, so it is destroyed and pFunction goes with it.
    Probe(CovariateSetup& setup, AlterFunction* pFunction, int period = 0) :
        lsetup(setup),
        linfo("net", "generic", "eval", 1, 0, "", "", ""),
        leffect(&linfo, pFunction)
    {
        leffect.initialize(&setup.data(), &setup.state(), period, &setup.cache());
    }

    // Prepares the ego anew at each call, so egos and alters can be asked in any order.
    double value(int ego, int alter)
    {
        lsetup.prepare(leffect, ego);
        return leffect.calculateContribution(alter);
    }

private:
    CovariateSetup& lsetup;
    // Declared before leffect, whose constructor is given its address.
    EffectInfo linfo;
    GenericNetworkEffect leffect;
};

// An attribute as seen, with the mean it gives actors without alters.
struct Attribute
{
    std::string name;
    Seen seen;
    double mean;

    double x(int i) const
    {
        return seen.x[i];
    }

    // With the flag off nothing counts as lacking, and a missing actor takes part with its stored
    // value in seen.x.
    bool lacks(bool excludeMissing, int i) const
    {
        return excludeMissing && seen.missing[i];
    }
};

// Strict here and in different(), so a difference of exactly 1e-6 satisfies neither; !equal() and
// different() are therefore not interchangeable.
bool equal(double a, double b)
{
    return std::fabs(a - b) < 1e-6;
}

bool different(double a, double b)
{
    return std::fabs(a - b) > 1e-6;
}

// The attribute kinds on a random network, seen at period 0 (the changing
// covariate and the behaviour variable, with its missing flags of that
// observation, also at period 1), with about a fifth of the values missing.
struct RandomStudy
{
    RandomAttributes random;
    std::vector<Attribute> attributes;
    // Parallel to attributes: entry k is the period at which attribute k has to be bound.
    std::vector<int> periods;

    explicit RandomStudy(unsigned seed) :
        random(randomAttributes(9, seed, true, 0.4))
    {
        // The same constants go into the data and into the attributes below, so the functions and
        // their definitions fall back to one mean.
        Data& data = random.pSetup->data();
        data.pConstantCovariate("cst")->mean(CONSTANT_MEAN);
        data.pChangingCovariate("chg")->mean(CHANGING_MEAN);
        attributes = {{"cst", random.seen["cst"], CONSTANT_MEAN},
            {"chg", random.seen["chg"], CHANGING_MEAN}, {"beh", random.seen["beh"], 0},
            {"chg", random.seenNext["chg"], CHANGING_MEAN}, {"beh", random.seen["beh"], 0}};
        // The current behaviour values do not depend on the period, unlike their missing flags, so
        // the last entry keeps the values and exchanges the flags alone.
        attributes.back().seen.missing = random.seenNext["beh"].missing;
        periods = {0, 0, 0, 1, 1};
    }

    CovariateSetup& setup()
    {
        return *random.pSetup;
    }
};

// A function of an attribute, built with its exclude-missing flag, and its
// value for ego e and alter j on the tie values c.
struct FunctionRow
{
    const char* label;
    // Returns a new function that the caller must hand to an owner, such as the effect inside a
    // Probe.
    std::function<AlterFunction*(const std::string& attribute, bool excludeMissing)> build;
    std::function<double(const Matrix& c, const Attribute& a, bool excludeMissing, int e,
        int j)>
        value;
};

// The number of h passing the condition and the missing test.
double countH(const Matrix& c, const Attribute& a, bool excludeMissing,
    const std::function<bool(int)>& condition)
{
    int count = 0;
    // The missing test comes first, so the condition is not asked about an actor left out; the
    // boolean adds 0 or 1.
    for (int h = 0; h < static_cast<int>(c.size()); h++)
        count += !a.lacks(excludeMissing, h) && condition(h);
    return count;
}

// A missing alter gives 0 even when the ties summed are the ego's. Incoming ties are read down
// column k of c and outgoing ones along row k, and ofEgo decides whose k it is.
double degreeSum(const Matrix& c, const Attribute& a, bool excludeMissing, int j, int e,
    bool in, bool ofEgo)
{
    if (a.lacks(excludeMissing, j))
        return 0;
    const int k = ofEgo ? e : j;
    double sum = 0;
    for (int h = 0; h < static_cast<int>(c.size()); h++)
        if ((in ? c[h][k] : c[k][h]) && !a.lacks(excludeMissing, h))
            sum += a.x(h);
    return sum;
}

// Counts the senders to j that match the ego, or with same false those that do not. The ego itself
// is added only when it sends no tie, as it would otherwise be counted twice: two matching senders
// and an ego without the tie give 3.
double inTies(const Matrix& c, const Attribute& a, bool g, int e, int j, bool same,
    bool countEgo, bool root)
{
    if (a.lacks(g, e))
        return 0;
    double x = countH(c, a, g, [&](int h) { return c[h][j] && equal(a.x(h), a.x(e)) == same; });
    if (same && countEgo && !c[e][j])
        x++;
    return root ? std::sqrt(x) : x;
}

const std::vector<FunctionRow>& functionRows()
{
    typedef const Matrix& M;
    typedef const Attribute& A;
    static const std::vector<FunctionRow> rows = {
        {"degree in-ties of alter",
            [](const std::string& x, bool g) {
                // After the exclude-missing flag come incoming, ties of the ego, and square root;
                // the four degree rows go through the combinations of the first two.
                return new CovariateDegreeFunction("net", x, g, true, false, false);
            },
            [](M c, A a, bool g, int e, int j) { return degreeSum(c, a, g, j, e, true, false); }},
        {"degree out-ties of alter",
            [](const std::string& x, bool g) {
                return new CovariateDegreeFunction("net", x, g, false, false, false);
            },
            [](M c, A a, bool g, int e, int j) { return degreeSum(c, a, g, j, e, false, false); }},
        {"degree in-ties of ego",
            [](const std::string& x, bool g) {
                return new CovariateDegreeFunction("net", x, g, true, true, false);
            },
            [](M c, A a, bool g, int e, int j) { return degreeSum(c, a, g, j, e, true, true); }},
        {"degree out-ties of ego",
            [](const std::string& x, bool g) {
                return new CovariateDegreeFunction("net", x, g, false, true, false);
            },
            [](M c, A a, bool g, int e, int j) { return degreeSum(c, a, g, j, e, false, true); }},
        {"same in-stars",
            [](const std::string& x, bool g) { return new SameCovariateInStarFunction("net", x, g); },
            [](M c, A a, bool g, int e, int j) {
                // Exclude missing looks at the alter and at h but not at the ego, whose stored
                // value is compared even when it is missing.
                return a.lacks(g, j) ? 0 : countH(c, a, g, [&](int h) {
                    return c[e][h] && c[j][h] && equal(a.x(h), a.x(e));
                });
            }},
        {"different in-stars",
            [](const std::string& x, bool g) {
                // The last flag decides whether h must differ from the alter as well; false asks
                // for a difference from the ego alone.
                return new DifferentCovariateInStarFunction("net", x, g, false);
            },
            [](M c, A a, bool g, int e, int j) {
                return a.lacks(g, j) ? 0 : countH(c, a, g, [&](int h) {
                    return c[e][h] && c[j][h] && different(a.x(h), a.x(e));
                });
            }},
        {"all-different in-stars",
            [](const std::string& x, bool g) {
                return new DifferentCovariateInStarFunction("net", x, g, true);
            },
            [](M c, A a, bool g, int e, int j) {
                return a.lacks(g, j) ? 0 : countH(c, a, g, [&](int h) {
                    // With ego 1 and alter 3, an h of value 2 counts, while an h of value 3 fails
                    // the second test although it differs from the ego.
                    return c[e][h] && c[j][h] && different(a.x(h), a.x(e)) &&
                        different(a.x(h), a.x(j));
                });
            }},
        {"same out-stars",
            [](const std::string& x, bool g) { return new SameCovariateOutStarFunction("net", x, g); },
            [](M c, A a, bool g, int e, int j) {
                return a.lacks(g, j) ? 0 : countH(c, a, g, [&](int h) {
                    return c[h][e] && c[h][j] && equal(a.x(h), a.x(e));
                });
            }},
        {"all-different out-stars",
            [](const std::string& x, bool g) {
                return new DifferentCovariateOutStarFunction("net", x, g, true);
            },
            [](M c, A a, bool g, int e, int j) {
                return a.lacks(g, j) ? 0 : countH(c, a, g, [&](int h) {
                    return c[h][e] && c[h][j] && different(a.x(h), a.x(e)) &&
                        different(a.x(h), a.x(j));
                });
            }},
        {"same two-paths",
            [](const std::string& x, bool g) {
                // The third argument true counts middle actors like the ego, false the others;
                // exclude missing comes last here.
                return new SameCovariateTwoPathFunction("net", x, true, g);
            },
            [](M c, A a, bool g, int e, int j) {
                return a.lacks(g, j) ? 0 : countH(c, a, g, [&](int h) {
                    return c[e][h] && c[h][j] && equal(a.x(h), a.x(e));
                });
            }},
        {"other two-paths",
            [](const std::string& x, bool g) {
                return new SameCovariateTwoPathFunction("net", x, false, g);
            },
            [](M c, A a, bool g, int e, int j) {
                return a.lacks(g, j) ? 0 : countH(c, a, g, [&](int h) {
                    // Written as !equal and not as different, so a pair exactly 1e-6 apart counts
                    // as other here, unlike in the stars.
                    return c[e][h] && c[h][j] && !equal(a.x(h), a.x(e));
                });
            }},
        {"same out-ties",
            [](const std::string& x, bool g) {
                return new SameCovariateOutTiesFunction("net", x, true, g);
            },
            [](M c, A a, bool g, int e, int j) {
                // The missing test is on the ego, not on the alter as in the stars and two-paths,
                // because the alter's own value is not used.
                return a.lacks(g, e) ? 0 : countH(c, a, g, [&](int h) {
                    return c[j][h] && equal(a.x(h), a.x(e));
                });
            }},
        {"same in-ties counting the ego",
            [](const std::string& x, bool g) {
                // Parameter 1 asks for the plain count, where 2 in the next row asks for its
                // square root; the flag before it is for counting the ego.
                return new SameCovariateInTiesFunction("net", x, true, true, 1, g);
            },
            [](M c, A a, bool g, int e, int j) { return inTies(c, a, g, e, j, true, true, false); }},
        {"same in-ties, square root",
            [](const std::string& x, bool g) {
                return new SameCovariateInTiesFunction("net", x, true, false, 2, g);
            },
            [](M c, A a, bool g, int e, int j) { return inTies(c, a, g, e, j, true, false, true); }},
        {"other in-ties",
            [](const std::string& x, bool g) {
                // The count-the-ego flag is set but does not change the count of others, as
                // inTies() adds the ego for same alone.
                return new SameCovariateInTiesFunction("net", x, false, true, 0, g);
            },
            [](M c, A a, bool g, int e, int j) {
                return inTies(c, a, g, e, j, false, true, false);
            }},
    };
    return rows;
}

// The attribute over the alters of actor i: out-alters or in-alters.
struct Alters
{
    double total = 0;
    double average = 0;
    // True when there are alters and all were left out; an actor without alters has the mean as
    // average and is not missing.
    bool missing = false;
    int degree = 0;
};

Alters alters(const Matrix& c, const Attribute& a, bool excludeMissing, int i, bool outgoing)
{
    Alters result;
    int counted = 0;
    for (int h = 0; h < static_cast<int>(c.size()); h++)
    {
        if (!(outgoing ? c[i][h] : c[h][i]))
            continue;
        // Counted before the missing test, so degree covers the alters left out while total and
        // average do not. With values 2 and 4 and one missing, degree is 3, total 6 and average 3.
        result.degree++;
        if (a.lacks(excludeMissing, h))
            continue;
        result.total += a.x(h);
        counted++;
    }
    result.average = counted ? result.total / counted : a.mean;
    result.missing = result.degree > 0 && counted == 0;
    return result;
}

// With range 4 and similarity mean 0.2, the values 1 and 3 give 1 - 0.5 - 0.2 = 0.3.
double similarity(const Attribute& a, double x, double y)
{
    return 1 - std::fabs(x - y) / a.seen.range - a.seen.similarityMean;
}

// The ego's similarity to the average over the alter's alters but itself.
double egoSimilarity(const Matrix& c, const Attribute& a, bool g, int e, int j, bool outgoing)
{
    Alters s = alters(c, a, g, j, outgoing);
    if (g && s.missing)
        return 0;
    // A tie of whatever value takes the ego out, unlike the averages below, which ask for the
    // value 1.
    if (outgoing ? c[j][e] : c[e][j])
    {
        s.degree--;
        s.total -= a.x(e);
    }
    // When the ego was the sole alter no degree is left and the mean stands in, which also avoids
    // dividing by 0.
    return similarity(a, a.x(e), s.degree <= 0 ? a.mean : s.total / s.degree);
}

double egoShare(const Matrix& c, const Attribute& a, bool g, int e, int j, bool outgoing,
    bool indicator)
{
    // The flag is passed as false to get the full degree: an alter without ties gives 0 at once. A
    // missing ego gives 0 with and without the flag.
    const Alters s = alters(c, a, false, j, outgoing);
    if (s.degree == 0 || a.seen.missing[e])
        return 0;
    int counted = 0;
    int matches = 0;
    for (int h = 0; h < static_cast<int>(c.size()); h++)
    {
        // The ego is skipped among the alter's alters, since it would match itself.
        if (h == e || !(outgoing ? c[j][h] : c[h][j]) || a.lacks(g, h))
            continue;
        counted++;
        // Compared exactly, not within 1e-6 as in the star and tie counts.
        matches += a.x(h) == a.x(e);
    }
    // One match among two others gives 1 as an indicator and 0.5 as a share; no others at all give
    // 0 in both forms.
    if (indicator)
        return matches > 0;
    return counted ? static_cast<double>(matches) / counted : 0;
}

double alterAverage(const Matrix& c, const Attribute& a, bool g, int e, int j, bool total,
    bool withoutEgo)
{
    const Alters s = alters(c, a, g, j, true);
    if (g && s.missing)
        return 0;
    const double b = total ? s.total : s.average;
    // The ego's own part is removed only for a tie of value exactly 1; a tie of value 2 leaves the
    // result as it was.
    if (!withoutEgo || c[j][e] != 1)
        return b;
    // With the ego as the only alter nothing remains, and the mean is returned for the total too.
    if (s.degree < 2)
        return a.mean;
    // Average times degree restores the sum: values 1 (the ego) and 5 have average 3, and (3 * 2 -
    // 1) / 1 = 5.
    return total ? b - a.x(e) : (b * s.degree - a.x(e)) / (s.degree - 1);
}

double inAlterAverage(const Matrix& c, const Attribute& a, bool g, int e, int j, bool total)
{
    const Alters s = alters(c, a, g, j, false);
    if (g && s.missing)
        return 0;
    const double b = total ? s.total : s.average;
    if (c[e][j] != 1)
        return b;
    // No degree test for the total, unlike in alterAverage(): an ego of value 2 as sole sender
    // leaves 2 - 2 = 0, where the average falls back to the mean.
    if (total)
        return b - a.x(e);
    return s.degree < 2 ? a.mean : (b * s.degree - a.x(e)) / (s.degree - 1);
}

const std::vector<FunctionRow>& distanceTwoRows()
{
    typedef const Matrix& M;
    typedef const Attribute& A;
    static const std::vector<FunctionRow> rows = {
        {"average of out-alters, parameter 2",
            [](const std::string& x, bool g) {
                // Parameter 2 leaves the ego out of the alter's alters and parameter 1 keeps it;
                // this is withoutEgo in alterAverage().
                return new CovariateDistance2AlterNetworkFunction("net", x, 2, g, false);
            },
            [](M c, A a, bool g, int e, int j) { return alterAverage(c, a, g, e, j, false, true); }},
        {"total of out-alters, parameter 2",
            [](const std::string& x, bool g) {
                return new CovariateDistance2AlterNetworkFunction("net", x, 2, g, true);
            },
            [](M c, A a, bool g, int e, int j) { return alterAverage(c, a, g, e, j, true, true); }},
        {"average of out-alters, parameter 1",
            [](const std::string& x, bool g) {
                return new CovariateDistance2AlterNetworkFunction("net", x, 1, g, false);
            },
            [](M c, A a, bool g, int e, int j) {
                return alterAverage(c, a, g, e, j, false, false);
            }},
        {"average of in-alters",
            [](const std::string& x, bool g) {
                return new CovariateDistance2InAlterNetworkFunction("net", x, g, false);
            },
            [](M c, A a, bool g, int e, int j) { return inAlterAverage(c, a, g, e, j, false); }},
        {"total of in-alters",
            [](const std::string& x, bool g) {
                return new CovariateDistance2InAlterNetworkFunction("net", x, g, true);
            },
            [](M c, A a, bool g, int e, int j) { return inAlterAverage(c, a, g, e, j, true); }},
        {"similarity of averages",
            [](const std::string& x, bool g) {
                return new CovariateDistance2SimilarityNetworkFunction("net", x, g);
            },
            [](M c, A a, bool g, int e, int j) {
                // Both averages run over out-alters, the ego's and the alter's, with no correction
                // for a tie between the two.
                const Alters se = alters(c, a, g, e, true);
                const Alters sj = alters(c, a, g, j, true);
                return g && (se.missing || sj.missing) ? 0 :
                                                         similarity(a, se.average, sj.average);
            }},
        {"ego similarity to out-alters",
            [](const std::string& x, bool g) {
                return new CovariateDistance2EgoAltSimNetworkFunction("net", x, g, true);
            },
            [](M c, A a, bool g, int e, int j) { return egoSimilarity(c, a, g, e, j, true); }},
        {"ego similarity to in-alters",
            [](const std::string& x, bool g) {
                return new CovariateDistance2EgoAltSimNetworkFunction("net", x, g, false);
            },
            [](M c, A a, bool g, int e, int j) { return egoSimilarity(c, a, g, e, j, false); }},
        {"share of out-alters like the ego",
            [](const std::string& x, bool g) {
                return new CovariateDistance2EgoAltSameNetworkFunction("net", x, g, true, 1);
            },
            [](M c, A a, bool g, int e, int j) { return egoShare(c, a, g, e, j, true, false); }},
        {"any in-alter like the ego",
            [](const std::string& x, bool g) {
                // The parameter 0.4 goes with the indicator form, and the 1 in the row above with
                // the share.
                return new CovariateDistance2EgoAltSameNetworkFunction("net", x, g, false, 0.4);
            },
            [](M c, A a, bool g, int e, int j) { return egoShare(c, a, g, e, j, false, true); }},
    };
    return rows;
}

void expectRowsOnRandomStudies(const std::vector<FunctionRow>& rows)
{
    for (unsigned seed : {11u, 12u})
    {
        RandomStudy study(seed);
        const Matrix c = tabletest::denseMatrix(study.setup().current());
        const int n = static_cast<int>(c.size());
        for (std::size_t k = 0; k < study.attributes.size(); k++)
        {
            const Attribute& a = study.attributes[k];
            for (const FunctionRow& row : rows)
            {
                for (bool g : {false, true})
                {
                    SCOPED_TRACE(std::string(row.label) + " of " + a.name + " at period " +
                        std::to_string(study.periods[k]) + (g ? ", missing excluded" : "") +
                        ", seed " + std::to_string(seed));
                    // A new function for each combination, so no state carries over from another
                    // attribute, period or flag.
                    Probe probe(study.setup(), row.build(a.name, g), study.periods[k]);
                    int nonzero = 0;
                    for (int e = 0; e < n; e++)
                    {
                        for (int j = 0; j < n; j++)
                        {
                            const double expected = row.value(c, a, g, e, j);
                            // Guards against a comparison that holds only because both sides are 0
                            // everywhere; the count must end above 0.
                            nonzero += expected != 0;
                            // A small tolerance, since the function and the definition may add the
                            // same numbers in another order.
                            EXPECT_NEAR(probe.value(e, j), expected, 1e-12)
                                << "ego " << e << ", alter " << j;
                        }
                    }
                    EXPECT_GT(nonzero, 0);
                }
            }
        }
    }
}

// Four actors with a constant covariate "x" and the network "net".
struct SmallStudy
{
    CovariateSetup setup;

    // The number of actors is the length of x, so studies of two or three actors are possible as
    // well.
    SmallStudy(const std::vector<double>& x, const std::vector<bool>& missing,
        const std::vector<std::pair<int, int>>& ties, double mean = 0) :
        setup(static_cast<int>(x.size()))
    {
        // The last two arguments are range 1 and similarity mean 0, which the worked similarity
        // further down uses.
        setup.constant("x", x, missing, 1, 0);
        setup.data().pConstantCovariate("x")->mean(mean);
        addTies(setup.current(), ties);
    }
};

} // namespace

// Every function of one network and an attribute, at every ego and alter,
// equals its definition on the dense network, for each kind of attribute
// (the changing covariate read at the period bound), with missing values
// counted at their imputed values or left out.
TEST(CovariateAlterFunctionTest, FunctionsEqualTheirDefinitionsForEveryAttributeKind)
{
    expectRowsOnRandomStudies(functionRows());
}

TEST(CovariateAlterFunctionTest, DistanceTwoFunctionsEqualTheirDefinitionsForEveryAttributeKind)
{
    expectRowsOnRandomStudies(distanceTwoRows());
}

TEST(CovariateAlterFunctionTest, PredicatesTestEqualAndMissingValues)
{
    RandomStudy study(13);
    CovariateSetup& setup = study.setup();
    for (std::size_t k = 0; k < study.attributes.size(); k++)
    {
        const Attribute& a = study.attributes[k];
        EqualCovariatePredicate equalPredicate(a.name);
        MissingCovariatePredicate missingPredicate(a.name);
        equalPredicate.initialize(&setup.data(), &setup.state(), study.periods[k], &setup.cache());
        missingPredicate.initialize(&setup.data(), &setup.state(), study.periods[k],
            &setup.cache());
        for (int e = 0; e < 9; e++)
        {
            // Used without an effect: the predicates are bound once for the attribute and period,
            // moved to each ego, then asked for each alter.
            equalPredicate.preprocessEgo(e);
            missingPredicate.preprocessEgo(e);
            for (int j = 0; j < 9; j++)
            {
                EXPECT_EQ(equalPredicate.value(j), equal(a.x(e), a.x(j)))
                    << a.name << " " << e << " " << j;
                EXPECT_EQ(missingPredicate.value(j), a.seen.missing[e] || a.seen.missing[j])
                    << a.name << " " << e << " " << j;
            }
        }
    }
}

// Values within 1e-6 are equal, beyond it different; at exactly 1e-6 the
// stars count neither, while the two-paths count the pair as not equal.
TEST(CovariateAlterFunctionTest, EqualityThresholdOfTheStarsAndTwoPaths)
{
    struct Case
    {
        double third;
        double same;
        double different;
        double otherTwoPaths;
    };
    // Ego 0 (value 0) and alter 1 both send a tie to actor 2, and 0 -> 2 -> 1.
    for (const Case& k : {Case{0.0000005, 1, 0, 0}, Case{0.000002, 0, 1, 1},
             Case{0.000001, 0, 0, 1}})
    {
        // The ego's value is 0, so the difference is the third value itself and the case 1e-6 hits
        // the threshold without rounding. Alter 1 has the value 5, which these counts do not look
        // at.
        SmallStudy study({0, 5, k.third}, {false, false, false}, {{0, 2}, {1, 2}, {2, 1}});
        SCOPED_TRACE(k.third);
        EXPECT_EQ(Probe(study.setup, new SameCovariateInStarFunction("net", "x", false))
                      .value(0, 1),
            k.same);
        EXPECT_EQ(Probe(study.setup, new DifferentCovariateInStarFunction("net", "x", false,
                                         false))
                      .value(0, 1),
            k.different);
        // There is one path, 0 -> 2 -> 1, and it is either same or other, so the two counts add up
        // to 1 in all three cases.
        EXPECT_EQ(Probe(study.setup, new SameCovariateTwoPathFunction("net", "x", true, false))
                      .value(0, 1),
            1 - k.otherTwoPaths);
        EXPECT_EQ(Probe(study.setup, new SameCovariateTwoPathFunction("net", "x", false, false))
                      .value(0, 1),
            k.otherTwoPaths);
    }
}

// Exclude missing gives 0 for a missing alter even where the sum runs over
// the ego's ties; a square root of a negative sum is refused.
TEST(CovariateAlterFunctionTest, DegreeSumsOfMissingAltersAndSquareRoots)
{
    SmallStudy study({1, 4, 9, -3}, {false, true, false, false}, {{0, 2}, {0, 1}, {3, 2}});
    // Flags in order: exclude missing, outgoing, the ego's ties, square root. Alter 1 is missing,
    // so the result is 0 although the ego's own sum is 9.
    Probe ofEgo(study.setup, new CovariateDegreeFunction("net", "x", true, false, true, true));
    EXPECT_EQ(ofEgo.value(0, 1), 0);
    // The ego's out-ties, the missing receiver 1 left out: sqrt(9).
    EXPECT_EQ(ofEgo.value(0, 2), 3);
    // The in-ties of alter 2 come from actors 0 and 3, and 1 + (-3) = -2 has no square root. The
    // error comes with the value, not with the binding.
    Probe inRoot(study.setup, new CovariateDegreeFunction("net", "x", false, true, false, true));
    EXPECT_EQ(errorOf<std::logic_error>([&] { inRoot.value(0, 2); }),
        "param. 2 for mixed degree effect: only for covariate >= 0.");
}

// The categories of the normalized in-tie counts: values 0, 1, 1, 2 give
// sizes 1, 2, 1; an ego of category 1 divides a same count by 2 and a count
// of others by 4 - 2.
TEST(CovariateAlterFunctionTest, InTieCountsDividedByCategorySizes)
{
    // Ego 1 (value 1); alter 3 receives from 0 (value 0) and 2 (value 1).
    SmallStudy study({0, 1, 1, 2}, {false, false, false, false}, {{0, 3}, {2, 3}});
    // Parameters 3 and 4 divide by the size of the ego's category, or for others by the number of
    // actors outside it, and 4 then takes the square root.
    auto value = [&](bool same, bool countEgo, int parameter) {
        return Probe(study.setup,
            new SameCovariateInTiesFunction("net", "x", same, countEgo, parameter, false))
            .value(1, 3);
    };
    // Actor 0 is the one sender of another category: 1 / (4 - 2) = 0.5.
    EXPECT_EQ(value(false, false, 3), 0.5);
    EXPECT_EQ(value(false, false, 4), std::sqrt(0.5));
    // Same: actor 2, and the ego counted as if it sent the tie.
    EXPECT_EQ(value(true, true, 1), 2);
    // Two counted, actor 2 and the ego, over the two actors of category 1.
    EXPECT_EQ(value(true, true, 3), 1);
    EXPECT_EQ(value(true, false, 3), 0.5);
    study.setup.current().setTieValue(1, 3, 1);
    // With the tie the ego is among the in-neighbours, counted once.
    EXPECT_EQ(value(true, true, 1), 2);
}

TEST(CovariateAlterFunctionTest, InTieCategoriesAreZeroToNineteen)
{
    // The highest value accepted and the first one refused; the check is made while binding,
    // before a value is read.
    for (double maximum : {19.0, 20.0})
    {
        SmallStudy study({0, 1, maximum}, {false, false, false}, {});
        // A bare pointer that the Probe inside bind() takes over and deletes, so bind() may run
        // once per function.
        SameCovariateInTiesFunction* pFunction =
            new SameCovariateInTiesFunction("net", "x", true, true, 3, false);
        auto bind = [&] { Probe probe(study.setup, pFunction); };
        if (maximum == 19)
            EXPECT_NO_THROW(bind());
        else
            EXPECT_EQ(errorOf<std::logic_error>(bind),
                "sameXInPop: covariate has a maximum which is too large");
    }
    SmallStudy negative({-1, 1, 2}, {false, false, false}, {});
    EXPECT_EQ(errorOf<std::logic_error>([&] {
        Probe probe(negative.setup, new SameCovariateInTiesFunction("net", "x", true, true, 4,
                                        false));
    }),
        "sameXInPop: minimum of covariate is negative");
}

// A name that is both a covariate and a behaviour variable reads as the
// covariate, but its categories are the behaviour values.
TEST(CovariateAlterFunctionTest, CategoriesOfANameThatIsAlsoABehaviourVariable)
{
    CovariateSetup setup(3);
    setup.constant("x", {0, 0, 2}, {false, false, false}, 2, 0);
    setup.behavior("x", {{1, 2, 1}, {1, 2, 2}, {2, 1, 1}}, std::vector<std::vector<bool>>(3,
        std::vector<bool>(3, false)), 0, {1, 2, 1}, {1, 2, 1});
    addTies(setup.current(), {{1, 2}});
    // Ego 0 (covariate 0, behaviour 1): of the in-neighbour 1 of alter 2,
    // the covariate value 0 equals the ego's; the categories of the
    // behaviour values 1, 2, 1 give the ego's category two actors.
    Probe probe(setup, new SameCovariateInTiesFunction("net", "x", true, false, 3, false));
    EXPECT_EQ(probe.value(0, 2), 0.5);
}

TEST(CovariateAlterFunctionTest, AttributeLookupFailuresNameTheAttribute)
{
    SmallStudy study({0, 1}, {false, false}, {});
    const std::string expected = "Covariate or dependent behavior variable 'nothing' expected.";
    EXPECT_EQ(errorOf<std::logic_error>([&] {
        Probe probe(study.setup, new SameCovariateInStarFunction("net", "nothing", false));
    }),
        expected);
    EqualCovariatePredicate predicate("nothing");
    EXPECT_EQ(errorOf<std::logic_error>([&] {
        predicate.initialize(&study.setup.data(), &study.setup.state(), 0, &study.setup.cache());
    }),
        expected);
    // Behaviour data without current values in the state is no attribute.
    study.setup.data().createBehaviorData("drink", study.setup.pActors());
    EXPECT_EQ(errorOf<std::logic_error>([&] {
        Probe probe(study.setup, new SameCovariateInStarFunction("net", "drink", false));
    }),
        "Covariate or dependent behavior variable 'drink' expected.");
}

// Current values are a bare array: an actor beyond them is refused, and an
// effect's own attribute names the effect too.
TEST(CovariateAlterFunctionTest, AnActorBeyondTheBehaviourValuesIsRefused)
{
    CovariateSetup setup(3);
    setup.behavior("drink", {{1, 2, 1}, {1, 2, 2}, {2, 1, 1}},
        std::vector<std::vector<bool>>(3, std::vector<bool>(3, false)), 0, {1, 2, 1},
        {1, 2, 1});
    EqualCovariatePredicate predicate("drink");
    predicate.initialize(&setup.data(), &setup.state(), 0, &setup.cache());
    EXPECT_EQ(errorOf<std::out_of_range>([&] { predicate.covariateValue(3); }),
        "Actor 3 is not among the 3 actors of variable 'drink'");

    std::unique_ptr<NetworkEffect> effect = setup.effect("egoX", "drink");
    // The cast to a reference throws if the effect is of another class, so the test cannot go on
    // with a wrong object.
    const auto& attribute = dynamic_cast<const CovariateDependentNetworkEffect&>(*effect);
    // A negative index is refused as well, and here the message begins with the effect's name.
    EXPECT_EQ(errorOf<std::out_of_range>([&] { attribute.actor_similarity(0, -1); }),
        "Effect 'egoX': actor -1 is not among the 3 actors of variable 'drink'");
}

// The correction for the ego among the alter's alters needs a tie of value
// exactly 1; the similarity to the others' average drops any tie.
TEST(CovariateAlterFunctionTest, DistanceTwoCorrectionsForTheEgoAmongTheAltersAlters)
{
    // Alter 1 sends ties to the ego 0 (value 1) and to 2 (value 5).
    SmallStudy study({1, 0, 5, 3}, {false, false, false, false}, {{1, 0}, {1, 2}}, 0.25);
    // Builds a new Probe at each call, so ties changed between two calls are seen by a fresh
    // binding.
    auto average = [&](double parameter, bool total) {
        return Probe(study.setup,
            new CovariateDistance2AlterNetworkFunction("net", "x", parameter, false, total))
            .value(0, 1);
    };
    // Without the ego's 1 only the 5 remains; with parameter 1 the average is (1 + 5) / 2 = 3.
    EXPECT_EQ(average(2, false), 5);
    EXPECT_EQ(average(1, false), 3);
    EXPECT_EQ(average(2, true), 5);
    // Value 2 switches the correction off although the tie is still there, so the average returns
    // to 3.
    study.setup.current().setTieValue(1, 0, 2);
    EXPECT_EQ(average(2, false), 3);
    // The tie to the ego still has value 2 here and is dropped all the same, which leaves actor
    // 2's 5 as the average.
    Probe similarity(study.setup,
        new CovariateDistance2EgoAltSimNetworkFunction("net", "x", false, true));
    // 1 - |1 - 5| / range 1 - similarity mean 0.
    EXPECT_EQ(similarity.value(0, 1), -3);
    // The only tie goes to the ego: the mean, for the total as well.
    study.setup.current().setTieValue(1, 0, 1);
    // Value 0 removes the tie, leaving the ego as the sole alter.
    study.setup.current().setTieValue(1, 2, 0);
    EXPECT_EQ(average(2, false), 0.25);
    EXPECT_EQ(average(2, true), 0.25);
}

TEST(CovariateAlterFunctionTest, OutgoingDistanceTwoFunctionsRefuseTwoModeNetworks)
{
    CovariateSetup setup(3);
    setup.constant("x", {0, 1, 2}, {false, false, false}, 2, 0);
    Network visits(3, 2);
    setup.state().pNetwork("visits", &visits);
    auto bind = [&](AlterFunction* pFunction) {
        EffectInfo info("net", "generic", "eval", 1, 0, "", "", "");
        GenericNetworkEffect effect(&info, pFunction);
        effect.initialize(&setup.data(), &setup.state(), 0, &setup.cache());
    };
    EXPECT_EQ(errorOf<std::logic_error>([&] {
        bind(new CovariateDistance2AlterNetworkFunction("visits", "x", 1, false, false));
    }),
        "One-mode network expected.");
    // In-alters are senders, who are actors with a value of "x" in a two-mode network too;
    // receivers are not, hence the refusal above.
    EXPECT_NO_THROW(bind(new CovariateDistance2InAlterNetworkFunction("visits", "x", false,
        false)));
}

// Two constant covariates "first" and "second" on the actors of "net".
struct TwoAttributes
{
    CovariateSetup setup;

    // An empty firstMissing stands for no missing values; the second attribute is built without
    // missing values in either case.
    TwoAttributes(const std::vector<double>& first, const std::vector<double>& second,
        const std::vector<std::pair<int, int>>& ties, const std::vector<bool>& firstMissing = {}) :
        setup(static_cast<int>(first.size()))
    {
        const std::vector<bool> none(first.size(), false);
        setup.constant("first", first, firstMissing.empty() ? none : firstMissing, 1, 0);
        setup.constant("second", second, none, 1, 0);
        addTies(setup.current(), ties);
    }

    double cat(int ego, int alter, double parameter, bool excludeMissing, bool allTies)
    {
        // The attribute names come before the network name in this constructor, unlike in the
        // functions above.
        return Probe(setup, new DoubleCovariateCatFunction("first", "second", "net", parameter,
                                excludeMissing, allTies))
            .value(ego, alter);
    }
};

// The ego's first value is rounded, the alter's second one is not, and
// category 0 matches nothing.
TEST(CovariateAlterFunctionTest, EqualCategoriesOfTwoAttributes)
{
    TwoAttributes study({2.4, 0, 2.6, 1}, {2.0, 0, 2.2, 1}, {}, {false, false, false, true});
    auto equal = [&](int ego, int alter, bool excludeMissing) {
        return Probe(study.setup,
            new DoubleEqualCovariateFunction("first", "second", excludeMissing))
            .value(ego, alter);
    };
    EXPECT_EQ(equal(0, 0, false), 1);
    // 2.6 rounds to 3 and misses 2.0. At ego 0 and alter 2, 2.4 rounds to 2 but 2.2 stays 2.2, so
    // these differ too.
    EXPECT_EQ(equal(2, 0, false), 0);
    EXPECT_EQ(equal(0, 2, false), 0);
    EXPECT_EQ(equal(1, 1, false), 0);
    // Actor 3 matches itself with 1 and 1; its missing first value matters only when missing
    // values are excluded.
    EXPECT_EQ(equal(3, 3, false), 1);
    EXPECT_EQ(equal(3, 3, true), 0);
}

// Ties 0 -> 1 and 1 -> 2 leave senders of the ego's first category 1, both
// to receivers of second category 2; actor 2's tie is of another category.
TEST(CovariateAlterFunctionTest, TieCountsBetweenCategoriesOfTwoAttributes)
{
    TwoAttributes study({1, 1, 2}, {1, 2, 2}, {{0, 1}, {1, 2}, {2, 1}});
    for (bool allTies : {false, true})
    {
        SCOPED_TRACE(allTies ? "all ties" : "sender by sender");
        EXPECT_EQ(study.cat(0, 2, 1, false, allTies), 2);
        // Actor 0 is the only one of second category 1 and receives no tie.
        EXPECT_EQ(study.cat(0, 0, 1, false, allTies), 0);
        // Divided by the 2 actors of first category 1 and the 2 of second 2.
        EXPECT_EQ(study.cat(0, 2, 3, false, allTies), 0.5);
        EXPECT_EQ(study.cat(0, 2, 4, false, allTies), std::sqrt(0.5));
        EXPECT_EQ(study.cat(0, 2, 2, false, allTies), std::sqrt(2));
        // Ego 2: its category sends the tie 2 -> 1 only, to second category 2.
        EXPECT_EQ(study.cat(2, 1, 1, false, allTies), 1);
        EXPECT_EQ(study.cat(2, 0, 1, false, allTies), 0);
    }
    TwoAttributes zero({0, 1, 1}, {1, 2, 2}, {{0, 1}, {1, 2}});
    // The ego's first category is 0, which counts no ties although 0 -> 1 exists.
    EXPECT_EQ(zero.cat(0, 1, 1, false, false), 0);
    TwoAttributes missing({1, 1, 2}, {1, 2, 2}, {{0, 1}, {1, 2}, {2, 1}}, {true, false, false});
    EXPECT_EQ(missing.cat(0, 2, 1, true, false), 0);
    // Without exclude missing the ego's stored value counts, and so do the
    // ties of the missing sender; with it only the tie 1 -> 2 of ego 1.
    EXPECT_EQ(missing.cat(0, 2, 1, false, true), 2);
    EXPECT_EQ(missing.cat(1, 2, 1, true, true), 1);
}

TEST(CovariateAlterFunctionTest, CategoriesOfTwoAttributesAreZeroToTwenty)
{
    struct Case
    {
        std::vector<double> first;
        std::vector<double> second;
        std::string error;
    };
    // 20 is accepted and 21 refused in either attribute. The last two rows hold two violations and
    // fix the order: the first attribute's minimum is reported ahead of the second one's minimum
    // and of its own maximum.
    const Case cases[] = {
        {{0, 20}, {20, 0}, "no error"},
        {{0, 21}, {1, 2}, "sameXsameV: first covariate has a maximum which is too large"},
        {{0, 1}, {21, 2}, "sameXsameV: second covariate has a maximum which is too large"},
        {{0, 1}, {-1, 2}, "sameXsameV: minimum of second covariate is negative"},
        {{-1, 1}, {-1, 2}, "sameXsameV: minimum of first covariate is negative"},
        {{-1, 21}, {1, 2}, "sameXsameV: minimum of first covariate is negative"},
    };
    for (const Case& k : cases)
    {
        TwoAttributes study(k.first, k.second, {});
        // "no error" is what errorOf returns when nothing is thrown, so accepted and refused cases
        // share this line.
        EXPECT_EQ(errorOf<std::logic_error>([&] { study.cat(0, 1, 1, false, false); }), k.error);
    }
    TwoAttributes study({0, 1}, {1, 2}, {});
    EXPECT_EQ(errorOf<std::logic_error>([&] {
        Probe(study.setup, new DoubleEqualCovariateFunction("first", "nothing", false));
    }),
        "Covariate or dependent behavior variable 'nothing' expected for second variable.");
    // Both names are unknown; the first is looked up first and named.
    EXPECT_EQ(errorOf<std::logic_error>([&] {
        Probe(study.setup, new DoubleEqualCovariateFunction("nothing", "none", false));
    }),
        "Covariate or dependent behavior variable 'nothing' expected for first variable.");
}
