/*
 * Tests the alter functions of a single network variable, "net", mainly by comparing them with
 * independent counts. A table pairs a builder for each function with a formula on a dense matrix;
 * for each random network, the functions are built, wrapped in an effect, bound to a setup and
 * compared with their formula over the egos and alters. A second table fixes hand-computed values
 * for borders such as empty neighbourhoods and thresholds. The remaining tests cover integer
 * values, which are read only after the function was prepared for an ego, and the errors raised
 * when a function is built or bound.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/generic/GenericEffectTestSupport.h"
#include "effects/StructuralEffectTestSupport.h"
#include "effects/generic/BetweennessFunction.h"
#include "effects/generic/DegreeDistance2Function.h"
#include "effects/generic/DegreeFunction.h"
#include "effects/generic/EgoFunction.h"
#include "effects/generic/EgoInDegreeFunction.h"
#include "effects/generic/EgoOutDegreeFunction.h"
#include "effects/generic/EgoRecipDegreeFunction.h"
#include "effects/generic/EgoTruncOutDegreeFunction.h"
#include "effects/generic/GenericNetworkEffect.h"
#include "effects/generic/GwespFunction.h"
#include "effects/generic/InDegreeFunction.h"
#include "effects/generic/InJaccardFunction.h"
#include "effects/generic/InStarFunction.h"
#include "effects/generic/InTieFunction.h"
#include "effects/generic/IndirectTiesFunction.h"
#include "effects/generic/OutDegreeFunction.h"
#include "effects/generic/OutJaccardFunction.h"
#include "effects/generic/OutStarFunction.h"
#include "effects/generic/OutTieFunction.h"
#include "effects/generic/ReciprocatedTwoPathFunction.h"
#include "effects/generic/ReverseTwoPathFunction.h"
#include "effects/generic/TwoPathFunction.h"
#include "effects/generic/TwoStepFunction.h"
#include "model/EffectInfo.h"
#include "model/tables/NetworkCache.h"
#include "model/tables/TableTestSupport.h"

using namespace korva;
using generictest::binary;
using generictest::countH;
using generictest::errorOf;
using generictest::gwespWeight;
using generictest::indirect;
using generictest::jaccard;
using generictest::mutual;
using generictest::tie;
using generictest::RANDOM_CASES;
using generictest::RandomCase;
using structuraltest::addTies;
using structuraltest::EffectSetup;
using structuraltest::inDegree;
using structuraltest::outDegree;
using structuraltest::TieList;
using tabletest::Matrix;

namespace
{

// The two averages differ, so a function that centred in-degrees on the average out-degree would
// miss the expected value. The dense formula reads only the average in-degree.
const double AVERAGE_IN = 1.7;
const double AVERAGE_OUT = 2.3;

// A function of the variable "net" wrapped in an effect, so that it is bound
// and prepared as effects are.
class FunctionProbe
{
public:
    // Binding happens in the constructor, so an error raised by binding leaves the constructor
    // itself; the refusal tests rely on this. The setup is held by reference and must outlive the
    // probe, and one setup can serve several probes.
    FunctionProbe(EffectSetup& setup, AlterFunction* pFunction) :
        lsetup(setup),
        linfo("net", "generic", "eval", 1, 0, "", "", ""),
        lpFunction(pFunction),
        leffect(&linfo, pFunction)
    {
        lsetup.bind(leffect);
    }

    // Prepares the effect for the ego on every call, so callers may ask for egos and alters in any
    // order. The function stays prepared for that ego afterwards, which lets a test read intValue
    // on the raw pointer next.
    double value(int ego, int alter)
    {
        lsetup.prepare(leffect, ego);
        return leffect.calculateContribution(alter);
    }

    AlterFunction& function()
    {
        return *lpFunction;
    }

private:
    EffectSetup& lsetup;
    // Must stay declared before leffect, which is constructed with its address; members are
    // initialised in the order of declaration. A copied probe would hold an effect still pointing
    // at the info of the original.
    EffectInfo linfo;
    AlterFunction* lpFunction;
    GenericNetworkEffect leffect;
};

// Expected value for the functions of the receivers' degrees: the in-degree of each receiver h of
// e, less the centre, summed or averaged. With receivers of in-degree 1 and 3 and the centre 1.7,
// the sum is -0.7 + 1.3 = 0.6 and the average 0.3.
double neighbourDegrees(const Matrix& b, int e, bool root, bool average)
{
    // In the root form the centre is the square root of the average degree, not the average of the
    // square roots.
    double centre = root ? std::sqrt(AVERAGE_IN) : AVERAGE_IN;
    double sum = 0;
    int count = 0;
    for (int h = 0; h < static_cast<int>(b[0].size()); h++)
    {
        if (!tie(b, e, h))
            continue;
        int g = inDegree(b, h);
        sum += (root ? std::sqrt(g) : g) - centre;
        count++;
    }
    // An ego without receivers gets 0 in both forms, which also keeps the average from dividing by
    // zero.
    return count == 0 ? 0 : average ? sum / count : sum;
}

// A function of "net" and its value at alter a for ego e on the tie values
// c (b the 0/1 ties).
struct FunctionRow
{
    const char* label;
    // Returns a newly allocated function on each call, so each network gets a function that was
    // not bound to an earlier setup.
    std::function<AlterFunction*()> build;
    // Only the out-tie and in-tie rows read the stored tie values in c; the other rows count ties
    // in b, so a tie of value 3 counts once there.
    std::function<double(const Matrix& c, const Matrix& b, int e, int a)> value;
    // Tells whether the row also runs on two-mode networks. False only means that the row is
    // skipped there, not that binding is known to fail: the out-degree row is false, yet its
    // function is not among those the refusal test expects to throw.
    bool twoMode;
};

const std::vector<FunctionRow>& functionRows()
{
    static const std::vector<FunctionRow> rows = {
        {"out-tie", [] { return new OutTieFunction("net"); },
            [](const Matrix& c, const Matrix&, int e, int a) { return c[e][a]; }, true},
        {"in-tie", [] { return new InTieFunction("net"); },
            [](const Matrix& c, const Matrix&, int e, int a) { return c[a][e]; }, false},
        {"in-degree", [] { return new InDegreeFunction("net"); },
            [](const Matrix&, const Matrix& b, int, int a) { return inDegree(b, a); }, true},
        {"out-degree", [] { return new OutDegreeFunction("net"); },
            [](const Matrix&, const Matrix& b, int, int a) { return outDegree(b, a); }, false},
        {"ego out-degree", [] { return new EgoOutDegreeFunction("net"); },
            [](const Matrix&, const Matrix& b, int e, int) { return outDegree(b, e); }, true},
        {"ego in-degree", [] { return new EgoInDegreeFunction("net"); },
            [](const Matrix&, const Matrix& b, int e, int) { return inDegree(b, e); }, false},
        {"ego in-degree through the ego function",
            [] { return new EgoFunction(new InDegreeFunction("net")); },
            [](const Matrix&, const Matrix& b, int e, int) { return inDegree(b, e); }, false},
        {"ego reciprocal degree", [] { return new EgoRecipDegreeFunction("net"); },
            [](const Matrix&, const Matrix& b, int e, int) {
                return countH(b, [&](int h) { return mutual(b, e, h); });
            }, false},
        {"mean out-degree less 0.5", [] { return new DegreeFunction("net", 0.5); },
            [](const Matrix&, const Matrix& b, int, int) {
                int ties = 0;
                for (int i = 0; i < static_cast<int>(b.size()); i++)
                    ties += outDegree(b, i);
                // The cast is needed because a count of ties divided by the number of actors would
                // otherwise be cut to a whole number before 0.5 is subtracted.
                return static_cast<double>(ties) / b.size() - 0.5;
            }, true},
        {"out-stars", [] { return new OutStarFunction("net"); },
            [](const Matrix&, const Matrix& b, int e, int a) {
                // An out-star here is a common sender h with ties to both ego and alter; the
                // in-star rows further down count common receivers instead. Swapping the two goes
                // unnoticed on symmetric networks only.
                return countH(b, [&](int h) { return tie(b, h, e) && tie(b, h, a); });
            }, false},
        {"two-paths", [] { return new TwoPathFunction("net"); },
            [](const Matrix&, const Matrix& b, int e, int a) {
                return countH(b, [&](int h) { return tie(b, e, h) && tie(b, h, a); });
            }, false},
        {"two-paths as out, out steps",
            [] { return new TwoStepFunction("net", OUT_TIES, OUT_TIES); },
            [](const Matrix&, const Matrix& b, int e, int a) {
                return countH(b, [&](int h) { return tie(b, e, h) && tie(b, h, a); });
            }, false},
        {"reverse two-paths", [] { return new ReverseTwoPathFunction("net"); },
            [](const Matrix&, const Matrix& b, int e, int a) {
                // The path runs from the alter through h to the ego, so this is the two-path count
                // with ego and alter exchanged.
                return countH(b, [&](int h) { return tie(b, a, h) && tie(b, h, e); });
            }, false},
        {"betweenness of the alter", [] { return new BetweennessFunction("net"); },
            [](const Matrix&, const Matrix& b, int, int a) {
                // Counts ordered pairs (i, k) joined through the alter but not directly; the ego
                // plays no part. Ties 0-1 and 1-2 give alter 1 the value 1, and adding 0-2 brings
                // it back to 0. Without i != k, a reciprocated tie between i and the alter would
                // count as a path from i to itself.
                int count = 0;
                for (int i = 0; i < static_cast<int>(b.size()); i++)
                    for (int k = 0; k < static_cast<int>(b.size()); k++)
                        count += i != k && tie(b, i, a) && tie(b, a, k) && !tie(b, i, k);
                return count;
            }, false},
        {"out, reciprocated steps",
            [] { return new TwoStepFunction("net", OUT_TIES, RECIPROCATED_TIES); },
            [](const Matrix&, const Matrix& b, int e, int a) {
                return countH(b, [&](int h) { return tie(b, e, h) && mutual(b, h, a); });
            }, false},
        {"reciprocated two-paths", [] { return new ReciprocatedTwoPathFunction("net", false); },
            [](const Matrix&, const Matrix& b, int e, int a) {
                return countH(b, [&](int h) { return mutual(b, e, h) && mutual(b, h, a); });
            }, false},
        {"reciprocated two-paths, root",
            [] { return new ReciprocatedTwoPathFunction("net", true); },
            [](const Matrix&, const Matrix& b, int e, int a) {
                return std::sqrt(
                    countH(b, [&](int h) { return mutual(b, e, h) && mutual(b, h, a); }));
            }, false},
        {"in-stars", [] { return new InStarFunction("net", false, false); },
            [](const Matrix&, const Matrix& b, int e, int a) {
                return countH(b, [&](int h) { return tie(b, e, h) && tie(b, a, h); });
            }, false},
        {"in-stars, root", [] { return new InStarFunction("net", true, true); },
            [](const Matrix&, const Matrix& b, int e, int a) {
                // Both flags are set here and the root is expected, so for in-stars the root takes
                // precedence over the truncation to 0 or 1. The ego's truncated out-degree has the
                // opposite precedence, as the hand case with both flags shows.
                return std::sqrt(countH(b, [&](int h) { return tie(b, e, h) && tie(b, a, h); }));
            }, false},
        {"in-stars, truncated", [] { return new InStarFunction("net", false, true); },
            [](const Matrix&, const Matrix& b, int e, int a) {
                return countH(b, [&](int h) { return tie(b, e, h) && tie(b, a, h); }) > 0;
            }, false},
        {"in-Jaccard", [] { return new InJaccardFunction("net"); },
            [](const Matrix&, const Matrix& b, int e, int a) {
                int common = countH(b, [&](int h) { return tie(b, h, e) && tie(b, h, a); });
                return jaccard(common, inDegree(b, e), inDegree(b, a));
            }, false},
        {"out-Jaccard", [] { return new OutJaccardFunction("net"); },
            [](const Matrix&, const Matrix& b, int e, int a) {
                int common = countH(b, [&](int h) { return tie(b, e, h) && tie(b, a, h); });
                return jaccard(common, outDegree(b, e), outDegree(b, a));
            }, false},
        {"ego out-degree beyond 2",
            [] { return new EgoTruncOutDegreeFunction("net", false, false, 2); },
            [](const Matrix&, const Matrix& b, int e, int) {
                return std::max(outDegree(b, e) - 2, 0);
            }, true},
        {"ego out-degree beyond 1 in square roots",
            [] { return new EgoTruncOutDegreeFunction("net", true, false, 1); },
            [](const Matrix&, const Matrix& b, int e, int) {
                // The root form subtracts the root of the threshold from the root of the degree;
                // it is not the root of the excess. The threshold is 1 here, so its root is
                // written as 1: out-degree 4 gives 2 - 1 = 1.
                return outDegree(b, e) > 1 ? std::sqrt(outDegree(b, e)) - 1 : 0;
            }, true},
        {"gwesp of two-paths, alpha 69",
            [] { return new GwespFunction("net", &NetworkCache::pTwoPathTable, 69); },
            [](const Matrix&, const Matrix& b, int e, int a) {
                return gwespWeight(69, countH(b, [&](int h) { return tie(b, e, h) && tie(b, h, a); }));
            }, false},
        {"gwesp of in-stars, alpha 150",
            [] { return new GwespFunction("net", &NetworkCache::pInStarTable, 150); },
            [](const Matrix&, const Matrix& b, int e, int a) {
                return gwespWeight(150, countH(b, [&](int h) { return tie(b, e, h) && tie(b, a, h); }));
            }, true},
        {"in-degrees of the receivers, summed",
            [] { return new DegreeDistance2Function("net", 1, false, true, false); },
            [](const Matrix&, const Matrix& b, int e, int) {
                return neighbourDegrees(b, e, false, false);
            }, false},
        {"in-degrees of the receivers in square roots, averaged",
            [] { return new DegreeDistance2Function("net", 2, false, true, true); },
            [](const Matrix&, const Matrix& b, int e, int) {
                return neighbourDegrees(b, e, true, true);
            }, false},
        {"co-senders of the ego's receivers",
            [] { return new IndirectTiesFunction("net", 0, false, true); },
            [](const Matrix&, const Matrix& b, int e, int) {
                // The value belongs to the ego and is the same at every alter. The last argument
                // is taken from the shape of the matrix alone, so a two-mode case with as many
                // events as actors would be treated like a one-mode one.
                return indirect(b, e, false, true, b.size() == b[0].size());
            }, true},
        {"actors at distance two along out-ties, root",
            [] { return new IndirectTiesFunction("net", 2, false, false); },
            [](const Matrix&, const Matrix& b, int e, int) {
                return std::sqrt(indirect(b, e, false, false, true));
            }, false},
        {"actors at distance two along in-ties",
            [] { return new IndirectTiesFunction("net", 1.99, true, true); },
            [](const Matrix&, const Matrix& b, int e, int) {
                // The parameter 1.99 still gives the plain count, whereas 2 in the row above gives
                // the square root, so the two rows enclose the point where the root sets in.
                return indirect(b, e, true, true, true);
            }, false},
    };
    return rows;
}

} // namespace

// Every function at every ego and alter equals its brute-force count on the
// dense matrix of a random network.
TEST(NetworkAlterFunctionTest, ValuesEqualDenseCountsOnRandomNetworks)
{
    for (const RandomCase& randomCase : RANDOM_CASES)
    {
        EffectSetup setup(randomCase.n, randomCase.m, randomCase.oneMode);
        if (randomCase.oneMode)
        {
            // Set before any function is bound, for the rows that centre on the average in-degree.
            // Those rows are marked as not two-mode, so two-mode cases do without the averages.
            setup.data().averageInDegree(AVERAGE_IN);
            setup.data().averageOutDegree(AVERAGE_OUT);
        }
        std::mt19937 rng(randomCase.seed);
        tabletest::fillRandomly(setup.network(), randomCase.density, randomCase.reciprocity,
            rng);
        // One dense copy serves all rows, because the network is not changed after it was filled.
        Matrix c = tabletest::denseMatrix(setup.network());
        Matrix b = binary(c);
        for (const FunctionRow& row : functionRows())
        {
            if (!randomCase.oneMode && !row.twoMode)
                continue;
            SCOPED_TRACE(std::string(row.label) + ", seed " + std::to_string(randomCase.seed));
            FunctionProbe probe(setup, row.build());
            for (int e = 0; e < randomCase.n; e++)
            {
                for (int a = 0; a < randomCase.m; a++)
                {
                    // Only in a one-mode network do equal indices mean the same actor. In a
                    // two-mode network, alter 2 is an event and ego 2 an actor, so the pair is
                    // compared.
                    if (randomCase.oneMode && a == e)
                        continue;
                    EXPECT_NEAR(probe.value(e, a), row.value(c, b, e, a), 1e-12)
                        << "ego " << e << ", alter " << a;
                }
            }
        }
    }
}

namespace
{

// A value of ego 0 at an alter on six actors with the given ties.
struct HandCase
{
    const char* label;
    std::function<AlterFunction*()> build;
    TieList ties;
    int alter;
    double expected;
};

// Fixes the threshold at 2 for the hand cases, leaving the two flags to choose among count,
// indicator and root.
AlterFunction* truncated(bool root, bool indicator)
{
    return new EgoTruncOutDegreeFunction("net", root, indicator, 2);
}

// Put ego 0 exactly at the threshold 2 and three ties beyond it. They must be defined before
// HAND_CASES, whose rows copy them while the file's constants are initialised in order.
const TieList OUT_2 = {{0, 1}, {0, 2}};
const TieList OUT_5 = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}};

// In the indirect cases the value depends on the ego only, so alter 3 is arbitrary. Ties 0-1 and
// 1-2 reach actor 2, giving 1; adding 0-2 makes actor 2 a direct contact and gives 0, and 0-1 with
// 1-0 leads only back to the ego. The out-Jaccard case has two common receivers among two distinct
// ones, 2 / 2 = 1, while the in-Jaccard case has no senders at all and must give 0 instead of 0 /
// 0.
const HandCase HAND_CASES[] = {
    {"in-Jaccard without senders", [] { return new InJaccardFunction("net"); }, {{0, 1}}, 2, 0},
    {"out-Jaccard of the same receivers",
        [] { return new OutJaccardFunction("net"); }, {{0, 2}, {0, 3}, {1, 2}, {1, 3}}, 1, 1},
    {"out-degree 2 at threshold 2", [] { return truncated(false, false); }, OUT_2, 3, 0},
    {"out-degree 5 beyond threshold 2", [] { return truncated(false, false); }, OUT_5, 1, 3},
    {"out-degree 5 beyond threshold 2, indicator", [] { return truncated(false, true); },
        OUT_5, 1, 1},
    {"out-degree 5 beyond threshold 2, root", [] { return truncated(true, false); }, OUT_5, 1,
        std::sqrt(5.0) - std::sqrt(2.0)},
    {"out-degree 5 beyond threshold 2, indicator before root",
        [] { return truncated(true, true); }, OUT_5, 1, 1},
    {"gwesp at alpha 0, two two-paths",
        [] { return new GwespFunction("net", &NetworkCache::pTwoPathTable, 0); },
        {{0, 1}, {1, 3}, {0, 2}, {2, 3}}, 3, 1},
    {"gwesp at alpha 0, no two-path",
        [] { return new GwespFunction("net", &NetworkCache::pTwoPathTable, 0); },
        {{0, 1}, {1, 3}}, 2, 0},
    {"gwesp weight 1 at alpha 250",
        [] { return new GwespFunction("net", &NetworkCache::pTwoPathTable, 250); },
        {{0, 1}, {1, 3}}, 3, 1},
    {"indirect: a two-step actor that is a direct contact",
        [] { return new IndirectTiesFunction("net", 0, false, false); },
        {{0, 1}, {1, 2}, {0, 2}}, 3, 0},
    {"indirect: a two-step actor",
        [] { return new IndirectTiesFunction("net", 0, false, false); }, {{0, 1}, {1, 2}}, 3, 1},
    {"indirect: never the ego",
        [] { return new IndirectTiesFunction("net", 0, false, false); }, {{0, 1}, {1, 0}}, 3, 0},
    {"neighbour degrees without neighbours, summed",
        [] { return new DegreeDistance2Function("net", 0, false, true, false); }, {{1, 0}}, 2, 0},
    {"neighbour degrees without neighbours, averaged",
        [] { return new DegreeDistance2Function("net", 0, true, false, true); }, {{0, 1}}, 2, 0},
};

} // namespace

TEST(NetworkAlterFunctionTest, HandCountsOfTheBorderCases)
{
    for (const HandCase& row : HAND_CASES)
    {
        SCOPED_TRACE(row.label);
        // A new setup for each row keeps the ties of one case out of the next. No averages are
        // set, which does not matter because the neighbour-degree cases have no neighbours to
        // centre.
        EffectSetup setup(6);
        addTies(setup.current(), row.ties);
        FunctionProbe probe(setup, row.build());
        EXPECT_NEAR(probe.value(0, row.alter), row.expected, 1e-12);
    }
}

TEST(NetworkAlterFunctionTest, DegreeFunctionIsOneValueForEveryEgoAndAlter)
{
    EffectSetup setup(5);
    addTies(setup.current(), {{0, 1}, {0, 2}, {3, 1}, {4, 0}});
    FunctionProbe probe(setup, new DegreeFunction("net", 0.25));
    // Four ties among five actors give 0.8 - 0.25 = 0.55. Pairs with the alter equal to the ego
    // are included, since the value depends on neither.
    for (int e = 0; e < 5; e++)
        for (int a = 0; a < 5; a++)
            EXPECT_DOUBLE_EQ(probe.value(e, a), 4.0 / 5 - 0.25);
}

TEST(NetworkAlterFunctionTest, CountsAsIntegersAndSquareRootsRefused)
{
    EffectSetup setup(4);
    // Actors 0 and 3 share the receivers 1 and 2, so their in-star count is 2, the indicator 1 and
    // the root form the square root of 2.
    addTies(setup.current(), {{0, 1}, {0, 2}, {3, 1}, {3, 2}, {1, 0}, {0, 3}, {3, 0}});
    InStarFunction* pCount = new InStarFunction("net", false, false);
    FunctionProbe count(setup, pCount);
    EXPECT_EQ(count.value(0, 3), 2);
    EXPECT_EQ(pCount->intValue(3), 2);
    InStarFunction* pAny = new InStarFunction("net", false, true);
    FunctionProbe any(setup, pAny);
    // The result is dropped on purpose: the call prepares the function for ego 0, which intValue
    // needs.
    any.value(0, 3);
    EXPECT_EQ(pAny->intValue(3), 1);
    InStarFunction* pRoot = new InStarFunction("net", true, false);
    FunctionProbe root(setup, pRoot);
    EXPECT_DOUBLE_EQ(root.value(0, 3), std::sqrt(2.0));
    EXPECT_EQ(errorOf<std::logic_error>([&] { pRoot->intValue(3); }),
        "Square roots are not integer values");
    ReciprocatedTwoPathFunction* pMutualRoot = new ReciprocatedTwoPathFunction("net", true);
    FunctionProbe mutualRoot(setup, pMutualRoot);
    // The only reciprocated two-path from 1 to 3 goes through 0, so the root is exactly 1.
    // intValue must still refuse, because the refusal depends on the root flag and not on whether
    // the result is whole.
    mutualRoot.value(1, 3);
    EXPECT_EQ(errorOf<std::logic_error>([&] { pMutualRoot->intValue(3); }),
        "Square roots are not integer values");
    InDegreeFunction* pInDegree = new InDegreeFunction("net");
    FunctionProbe inDegree(setup, pInDegree);
    inDegree.value(0, 1);
    EXPECT_EQ(pInDegree->intValue(1), 2);
}

// The functions that read in-ties or one-mode tables refuse a two-mode
// network when bound, and a wrong pair of directions is refused when bound,
// not when built.
TEST(NetworkAlterFunctionTest, BindingRefusesWhatTheFunctionCannotRead)
{
    EffectSetup twoMode(3, 2, false);
    const std::vector<std::function<AlterFunction*()>> oneModeOnly = {
        [] { return new InTieFunction("net"); },
        [] { return new EgoInDegreeFunction("net"); },
        [] { return new EgoRecipDegreeFunction("net"); },
        [] { return new TwoPathFunction("net"); },
        [] { return new ReverseTwoPathFunction("net"); },
        [] { return new BetweennessFunction("net"); },
        [] { return new TwoStepFunction("net", OUT_TIES, OUT_TIES); },
        [] { return new ReciprocatedTwoPathFunction("net", false); },
        [] { return new OutStarFunction("net"); },
        [] { return new InJaccardFunction("net"); },
        [] { return new GwespFunction("net", &NetworkCache::pRRTable, 10); },
    };
    for (const std::function<AlterFunction*()>& build : oneModeOnly)
    {
        // Built outside the checked lambda, so the expected error can come only from binding; an
        // exception from the constructor would fail the test.
        AlterFunction* pFunction = build();
        EXPECT_EQ(errorOf<std::logic_error>([&] { FunctionProbe probe(twoMode, pFunction); }),
            "One-mode network expected.");
    }
    EffectSetup oneMode(3);
    AlterFunction* pWrongSteps = nullptr;
    // The constructor must accept this pair of directions; the error is due only at the binding
    // below.
    EXPECT_NO_THROW(pWrongSteps = new TwoStepFunction("net", IN_TIES, OUT_TIES));
    EXPECT_EQ(errorOf<std::invalid_argument>([&] { FunctionProbe probe(oneMode, pWrongSteps); }),
        "TwoStepFunction expects different direction parameters");
    // Unlike the wrong directions above, a negative parameter is refused by the constructor
    // itself, so no setup or probe is involved.
    EXPECT_EQ(errorOf<std::runtime_error>([] {
        GwespFunction("net", &NetworkCache::pTwoPathTable, -0.5);
    }), "Gwesp must have nonnegative internal effect parameter");
    // The root form needs the square root of the threshold, which does not exist for -1; the
    // constructor refuses it.
    EXPECT_THROW(EgoTruncOutDegreeFunction("net", true, false, -1), std::invalid_argument);
    // The probe's effect is for "net", but the function looks for a variable "other". Building it
    // succeeds, and the error is expected when the probe binds it.
    AlterFunction* pMissing = new DegreeDistance2Function("other", 0, false, true, false);
    EXPECT_THROW(FunctionProbe(oneMode, pMissing), std::logic_error);
}
