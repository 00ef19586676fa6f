/*
 * Checks the generic effects built by the factory against their definitions, worked out by brute
 * force on dense tie matrices. A table pairs short names and parameters with a lambda for the
 * value at one ego and alter. The setup owns the data, networks, states and cache, and hands out
 * effects already bound to them. A test fills the networks, binds an effect and compares its
 * statistics; contributions are read only after the cache and the effect have been prepared for
 * the ego. Further tests cover the forms for two states, agreement with dedicated effects and the
 * error messages.
 */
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
#include "data/OneModeNetworkLongitudinalData.h"
#include "effects/EffectFactory.h"
#include "effects/generic/GenericEffectTestSupport.h"
#include "effects/NetworkEffect.h"
#include "effects/StructuralEffectTestSupport.h"
#include "effects/generic/GenericNetworkEffect.h"
#include "model/EffectInfo.h"
#include "model/State.h"
#include "model/tables/Cache.h"
#include "model/tables/TableTestSupport.h"
#include "network/OneModeNetwork.h"

using namespace korva;
using generictest::binary;
using generictest::countH;
using generictest::errorOf;
using generictest::gwespWeight;
using generictest::indirect;
using generictest::jaccard;
using generictest::mutual;
using generictest::RANDOM_CASES;
using generictest::RandomCase;
using generictest::tie;
using structuraltest::actorValues;
using structuraltest::addTies;
using structuraltest::createNetworkEffect;
using structuraltest::egoChange;
using structuraltest::expectBulkContributions;
using structuraltest::inDegree;
using structuraltest::outDegree;
using tabletest::Matrix;

namespace
{

// The averages of the two variables differ, so that one read from the wrong
// variable or of the wrong kind shows.
struct Averages
{
    double in;
    double out;
    double reciprocal;
};

// The gaps between the two sets are far larger than the tolerance of 1e-9. For an ego of in-degree
// 4, inAct_ego at 2 gives 2 - sqrt(1.7), about 0.696; with the other variable's average it would
// give 2 - sqrt(1.3), about 0.860.
const Averages OWN_AVERAGES = {1.7, 2.3, 0.9};
const Averages OTHER_AVERAGES = {1.3, 1.1, 0.6};

// Two one-mode variables on the same actors: "net", the effects' own, and
// "other", their interaction name; the state holds a current network of
// each, a second state another "other".
class CompositionSetup
{
public:
    // The networks are empty when they are registered. The tests fill them later through own(),
    // other() and secondOther(), so the states are given their addresses.
    explicit CompositionSetup(int n) :
        ldata(2), lown(n, false), lother(n, false), lsecondOther(n, false)
    {
        ActorSet* pActors = ldata.createActorSet("actors", n);
        setAverages(ldata.createOneModeNetworkData("net", pActors), OWN_AVERAGES);
        setAverages(ldata.createOneModeNetworkData("other", pActors), OTHER_AVERAGES);
        lstate.pNetwork("net", &lown);
        lstate.pNetwork("other", &lother);
        // Both states hold the same own network, so a difference between an effect's values in the
        // two states can come only from "other".
        lsecondState.pNetwork("net", &lown);
        lsecondState.pNetwork("other", &lsecondOther);
    }

    // A new effect of the short name from the factory, not yet bound.
    std::unique_ptr<NetworkEffect> create(const std::string& name, double parameter = 0,
        const std::string& interaction = "other")
    {
        // The setup keeps the infos, because the factory gets a bare pointer. Each lies in its own
        // allocation, so the address stays good when the vector grows. An effect should not
        // outlive its setup.
        linfos.emplace_back(
            new EffectInfo("net", name, "eval", 1, parameter, interaction, "", ""));
        return createNetworkEffect(&ldata, linfos.back().get());
    }

    // The same, bound to the state.
    std::unique_ptr<NetworkEffect> effect(const std::string& name, double parameter = 0,
        const std::string& interaction = "other")
    {
        // Failures of building and of binding can be told apart by calling create alone or this
        // method.
        std::unique_ptr<NetworkEffect> result = create(name, parameter, interaction);
        result->initialize(&ldata, &lstate, 0, &lcache);
        return result;
    }

    // Bound to the state and the second state.
    std::unique_ptr<NetworkEffect> gmmEffect(const std::string& name, double parameter = 0)
    {
        std::unique_ptr<NetworkEffect> result = create(name, parameter);
        // The overload with two states is the one under test here; a composition's name decides
        // which of the two it reads.
        result->initialize(&ldata, &lstate, &lsecondState, 0, &lcache);
        return result;
    }

    // Must run before calculateContribution, and again for each new ego. The cache goes first, so
    // that the effect's preprocessing finds it set to the same ego. All effects of a setup share
    // this cache: two of them can be compared side by side only while both are prepared for one
    // ego.
    void prepare(NetworkEffect& rEffect, int ego)
    {
        lcache.initialize(ego);
        rEffect.preprocessEgo(ego);
    }

    OneModeNetwork& own()
    {
        return lown;
    }

    OneModeNetwork& other()
    {
        return lother;
    }

    OneModeNetwork& secondOther()
    {
        return lsecondOther;
    }

    State& state()
    {
        return lstate;
    }

private:
    // The averages are set by hand and have no relation to the ties of the current networks, so a
    // composition that averaged the current network instead would fail.
    static void setAverages(OneModeNetworkLongitudinalData* pData, const Averages& averages)
    {
        pData->averageInDegree(averages.in);
        pData->averageOutDegree(averages.out);
        pData->averageReciprocalDegree(averages.reciprocal);
    }

    // Members are destroyed from last to first, so the states go before the networks whose
    // addresses they hold.
    Data ldata;
    OneModeNetwork lown;
    OneModeNetwork lother;
    OneModeNetwork lsecondOther;
    State lstate;
    State lsecondState;
    Cache lcache;
    std::vector<std::unique_ptr<EffectInfo>> linfos;
};

// The network a composition reads: c its tie values, b its 0/1 ties, with
// the observed averages of its variable.
struct Read
{
    // A tie of value 2 counts once in a degree or a path, which read b, but enters the crprod
    // definitions as 2, which read c.
    Matrix c;
    Matrix b;
    Averages averages;

    int n() const
    {
        return static_cast<int>(b.size());
    }

    int in(int a) const
    {
        return inDegree(b, a);
    }

    int out(int a) const
    {
        return outDegree(b, a);
    }

    // Counts the h with ties in both directions to a, so it is at most the smaller of in(a) and
    // out(a).
    int reciprocal(int a) const
    {
        return countH(b, [&](int h) { return mutual(b, a, h); });
    }

    // The middle actor h is not compared with e or j: with no self-ties, h = e and h = j fail one
    // of the two steps anyway.
    int twoPaths(int e, int j) const
    {
        return countH(b, [&](int h) { return tie(b, e, h) && tie(b, h, j); });
    }

    // Swapping the arguments gives the paths j -> h -> e, which close a cycle with the tie e -> j.
    int reverseTwoPaths(int e, int j) const
    {
        return twoPaths(j, e);
    }

    // Counts the receivers h that e and j have in common; the result is the same with e and j
    // exchanged.
    int inStars(int e, int j) const
    {
        return countH(b, [&](int h) { return tie(b, e, h) && tie(b, j, h); });
    }

    // Counts the senders h that e and j have in common, the mirror image of inStars.
    int outStars(int e, int j) const
    {
        return countH(b, [&](int h) { return tie(b, h, e) && tie(b, h, j); });
    }

    int mutualTwoPaths(int e, int j) const
    {
        return countH(b, [&](int h) { return mutual(b, e, h) && mutual(b, h, j); });
    }

    // Counts ordered pairs (i, k) with i -> j -> k and no direct tie i -> k. If j has mutual ties
    // with two actors that are not tied to each other, both orders count and the result is 2; a
    // direct tie in one direction takes it down to 1.
    int betweenness(int j) const
    {
        int count = 0;
        for (int i = 0; i < n(); i++)
            for (int k = 0; k < n(); k++)
                count += i != k && tie(b, i, j) && tie(b, j, k) && !tie(b, i, k);
        return count;
    }
};

// The value of a composition at alter j for ego e, on the network it reads.
typedef std::function<double(const Read& x, double p, int e, int j)> Definition;

// One expectation: the effect is built with p, and the same p is passed to value. Some lambdas
// ignore it and write their form out, where the composition treats p otherwise than r does.
struct CompositionRow
{
    const char* name;
    double p;
    // Whether the composition reads the interaction name's network.
    bool interaction;
    Definition value;
};

// The square root at p = 2, as the compositions take it.
double r(double p, double x)
{
    // The comparison is exact: r(2, 9) is 3, while r(1.99, 9) and r(0, 9) are 9.
    return p == 2 ? std::sqrt(x) : x;
}

double inverse(double x)
{
    // An actor without ties gets 0 in place of a division by zero; a degree of 4 gives 0.25, or
    // 0.5 when its root is passed.
    return x == 0 ? 0 : 1 / x;
}

int rounded(double p)
{
    // Halves go away from zero, so 1.5 becomes 2 and 2.5 becomes 3. The two outActMore_ego rows
    // expect the same of their effect; rounding halves to even would give 2 for both.
    return static_cast<int>(std::round(p));
}

// The part of the out-degree above the threshold t, with 0 at t and below. For degree 4 and t = 1
// the plain form gives 3, the root form 2 - 1 = 1 and the indicator 1; the indicator wins when
// both flags are set.
double truncatedOut(const Read& x, double p, int e, bool root, bool indicator)
{
    const int d = x.out(e);
    const int t = rounded(p);
    if (d <= t)
        return 0;
    if (indicator)
        return 1;
    return root ? std::sqrt(d) - std::sqrt(t) : d - t;
}

// The centre is taken off once per receiver, so an ego without ties gets 0. With receivers of
// in-degree 4 and 1 and an average of 1.3, the sum is 5 - 2.6 = 2.4, or about 3 - 2.28 = 0.72 with
// roots.
double neighbourInDegrees(const Read& x, double p, int e)
{
    const bool root = p >= 2;
    const double centre = root ? std::sqrt(x.averages.in) : x.averages.in;
    double sum = 0;
    for (int h = 0; h < x.n(); h++)
        if (tie(x.b, e, h))
            sum += (root ? std::sqrt(x.in(h)) : x.in(h)) - centre;
    return sum;
}

double logOrZero(double x)
{
    // Degree 0 would give minus infinity, so it is given the same value as degree 1.
    return x == 0 ? 0 : std::log(x);
}

// The table is built on the first call and shared by later ones. Names recur with different
// parameters, to reach the separate forms and to show where one gives way to another.
const std::vector<CompositionRow>& compositionRows()
{
    typedef const Read& X;
    static const std::vector<CompositionRow> rows = {
        {"outAct_ego", 0, false,
            [](X x, double p, int e, int) { return r(p, x.out(e)) - r(p, x.averages.out); }},
        {"outAct_ego", 2, false,
            [](X x, double, int e, int) { return std::sqrt(x.out(e)) - std::sqrt(x.averages.out); }},
        {"outAct_ego", 2.5, false,
            [](X x, double, int e, int) { return x.out(e) - x.averages.out; }},
        {"outActMore_ego", 1.5, false,
            [](X x, double, int e, int) { return truncatedOut(x, 2, e, false, false); }},
        {"outActMore_ego", 2.5, false,
            [](X x, double, int e, int) { return truncatedOut(x, 3, e, false, false); }},
        {"outActSqrtMore_ego", 1, false,
            [](X x, double p, int e, int) { return truncatedOut(x, p, e, true, false); }},
        {"outMore_ego", 2, false,
            [](X x, double p, int e, int) { return truncatedOut(x, p, e, false, true); }},
        {"inAct_ego", 2, false,
            [](X x, double p, int e, int) { return r(p, x.in(e)) - r(p, x.averages.in); }},
        {"reciAct_ego", 0, false, [](X x, double p, int e, int) {
             return r(p, x.reciprocal(e)) - r(p, x.averages.reciprocal);
         }},
        {"reciAct_ego", 2, false, [](X x, double p, int e, int) {
             return r(p, x.reciprocal(e)) - r(p, x.averages.reciprocal);
         }},
        {"divOut_ego", 2, false, [](X x, double p, int e, int) { return inverse(r(p, x.out(e))); }},
        {"divIn_ego", 0, false, [](X x, double p, int e, int) { return inverse(r(p, x.in(e))); }},
        {"inPop_dya", 0, false,
            [](X x, double p, int, int j) { return r(p, x.in(j)) - r(p, x.averages.in); }},
        {"inPop_dya", 2, false,
            [](X x, double p, int, int j) { return r(p, x.in(j)) - r(p, x.averages.in); }},
        {"gwespFF", 50, false,
            [](X x, double p, int e, int j) { return gwespWeight(p, x.twoPaths(e, j)); }},
        {"gwesp", 120, false,
            [](X x, double p, int e, int j) { return gwespWeight(p, x.twoPaths(e, j)); }},
        {"gwespFB", 50, false,
            [](X x, double p, int e, int j) { return gwespWeight(p, x.inStars(e, j)); }},
        {"gwespBF", 50, false,
            [](X x, double p, int e, int j) { return gwespWeight(p, x.outStars(e, j)); }},
        {"gwespBB", 50, false, [](X x, double p, int e, int j) {
             // In the BB forms both steps run against their arrows, e <- h <- j, which are the
             // paths from j to e.
             return gwespWeight(p, x.reverseTwoPaths(e, j));
         }},
        {"gwespRR", 50, false,
            [](X x, double p, int e, int j) { return gwespWeight(p, x.mutualTwoPaths(e, j)); }},
        {"Jin", 0, false, [](X x, double, int e, int j) {
             // Shared senders over the senders of either: with 2 shared and in-degrees 3 and 4
             // this is 2 / 5 = 0.4.
             return jaccard(x.outStars(e, j), x.in(e), x.in(j));
         }},
        {"Jout", 0, false, [](X x, double, int e, int j) {
             return jaccard(x.inStars(e, j), x.out(e), x.out(j));
         }},
        {"transTrip.FR", 0, false, [](X x, double, int e, int j) {
             // Only the step h -> j has to be mutual; for e -> h a one-way tie is enough.
             return countH(x.b, [&](int h) { return tie(x.b, e, h) && mutual(x.b, h, j); });
         }},
        {"crprod", 0, true, [](X x, double, int e, int j) { return x.c[e][j]; }},
        {"crprodRecip", 0, true, [](X x, double, int e, int j) { return x.c[j][e]; }},
        {"crprodMutual", 0, true,
            [](X x, double, int e, int j) { return x.c[e][j] * x.c[j][e]; }},
        {"inPopIntn", 2, true,
            [](X x, double p, int, int j) { return r(p, x.in(j)) - r(p, x.averages.in); }},
        {"inActIntn", 0, true,
            [](X x, double p, int e, int) { return r(p, x.in(e)) - r(p, x.averages.in); }},
        {"crprodInActIntn", 2, true, [](X x, double p, int e, int j) {
             // The tie value multiplies the centred degree, so an alter without a tie from e gets
             // 0 even when the ego's degree is far from the average.
             return x.c[e][j] * (r(p, x.in(e)) - r(p, x.averages.in));
         }},
        {"outPopIntn", 0, true,
            [](X x, double p, int, int j) { return r(p, x.out(j)) - r(p, x.averages.out); }},
        {"outActIntn", 0, true, [](X x, double, int e, int) {
             // The average's logarithm is taken off in every case: an ego of degree 0 gets 0 -
             // log(1.1), about -0.095, and not 0.
             return logOrZero(x.out(e)) - std::log(x.averages.out);
         }},
        {"outActIntn", 1, true,
            [](X x, double, int e, int) { return x.out(e) - x.averages.out; }},
        {"outActIntn", 2, true, [](X x, double, int e, int) {
             return std::sqrt(x.out(e)) - std::sqrt(x.averages.out);
         }},
        {"divOutEgoIntn", 0, true,
            [](X x, double p, int e, int) { return inverse(r(p, x.out(e))); }},
        {"divInEgoIntn", 2, true,
            [](X x, double p, int e, int) { return inverse(r(p, x.in(e))); }},
        {"divOutAltIntn", 2, true,
            [](X x, double p, int, int j) { return inverse(r(p, x.out(j))); }},
        {"divInAltIntn", 0, true,
            [](X x, double p, int, int j) { return inverse(r(p, x.in(j))); }},
        {"absOutDiffIntn", 2, true, [](X x, double p, int e, int j) {
             // The roots are taken before the difference: out-degrees 9 and 4 give 1, not the root
             // of 5.
             return std::fabs(r(p, x.out(j)) - r(p, x.out(e)));
         }},
        {"avDegIntn", 1.5, true, [](X x, double p, int, int) {
             int ties = 0;
             for (int i = 0; i < x.n(); i++)
                 ties += x.out(i);
             // The cast comes before the division, which would otherwise drop the fraction. 12
             // ties among 8 actors give 1.5 - 1.5 = 0, the same for every ego and alter.
             return static_cast<double>(ties) / x.n() - p;
         }},
        {"JinMix", 0, true, [](X x, double, int e, int j) {
             return jaccard(x.outStars(e, j), x.in(e), x.in(j));
         }},
        {"JoutMix", 0, true, [](X x, double, int e, int j) {
             return jaccard(x.inStars(e, j), x.out(e), x.out(j));
         }},
        {"gwespFFMix", 30, true,
            [](X x, double p, int e, int j) { return gwespWeight(p, x.twoPaths(e, j)); }},
        {"gwespFBMix", 30, true,
            [](X x, double p, int e, int j) { return gwespWeight(p, x.inStars(e, j)); }},
        {"gwespMix", 30, true,
            [](X x, double p, int e, int j) { return gwespWeight(p, x.inStars(e, j)); }},
        {"gwespBFMix", 30, true,
            [](X x, double p, int e, int j) { return gwespWeight(p, x.outStars(e, j)); }},
        {"gwespBBMix", 30, true, [](X x, double p, int e, int j) {
             return gwespWeight(p, x.reverseTwoPaths(e, j));
         }},
        {"gwespRRMix", 30, true,
            [](X x, double p, int e, int j) { return gwespWeight(p, x.mutualTwoPaths(e, j)); }},
        {"both", 0, true, [](X x, double p, int e, int j) {
             // Two degrees below the average give a positive product, so the sign shows only
             // whether ego and alter lie on the same side of it.
             return (r(p, x.in(j)) - r(p, x.averages.in)) * (r(p, x.in(e)) - r(p, x.averages.in));
         }},
        {"both", 2, true, [](X x, double p, int e, int j) {
             return (r(p, x.in(j)) - r(p, x.averages.in)) * (r(p, x.in(e)) - r(p, x.averages.in));
         }},
        {"betweenPop", 0, true, [](X x, double p, int, int j) { return r(p, x.betweenness(j)); }},
        {"betweenPop", 2, true, [](X x, double p, int, int j) { return r(p, x.betweenness(j)); }},
        {"from", 2, true,
            [](X x, double, int e, int j) { return std::sqrt(x.inStars(e, j)); }},
        {"from", 1.99, true, [](X x, double, int e, int j) { return x.inStars(e, j); }},
        {"fromMutual", 2, true,
            [](X x, double, int e, int j) { return std::sqrt(x.mutualTwoPaths(e, j)); }},
        {"fromMutual", 0, true, [](X x, double, int e, int j) { return x.mutualTwoPaths(e, j); }},
        {"fromAny", 2, true, [](X x, double, int e, int j) { return x.inStars(e, j) > 0; }},
        {"dist2OutInActIntn", 2, true,
            [](X x, double p, int e, int) { return neighbourInDegrees(x, p, e); }},
        {"dist2OutInActIntn", 1, true,
            [](X x, double p, int e, int) { return neighbourInDegrees(x, p, e); }},
        {"nDist2ActIntn", 0, true,
            [](X x, double, int e, int) { return indirect(x.b, e, false, true, true); }},
        {"nDist2ActIntn", 3, true, [](X x, double, int e, int) {
             // The root is written out because r takes it at exactly 2, and this row has p = 3.
             // Counted are the other actors who share a receiver with e, less e's own receivers.
             return std::sqrt(indirect(x.b, e, false, true, true));
         }},
        {"closure", 0, true, [](X x, double, int e, int j) { return x.twoPaths(e, j); }},
        {"cyClosure", 0, true,
            [](X x, double, int e, int j) { return x.reverseTwoPaths(e, j); }},
        {"sharedIn", 0, true, [](X x, double, int e, int j) { return x.outStars(e, j); }},
    };
    return rows;
}

// The parameter is part of the label because a name can have several rows, and the seed tells
// which random case failed.
std::string label(const CompositionRow& row, const RandomCase& randomCase)
{
    return std::string(row.name) + " p " + std::to_string(row.p) + " seed " +
        std::to_string(randomCase.seed);
}

// Copies the ties as they are now, so it has to be called after the network is filled.
Read readNetwork(const Network& network, const Averages& averages)
{
    Matrix c = tabletest::denseMatrix(network);
    return Read{c, binary(c), averages};
}

} // namespace

// Every composition's contributions and per-ego statistics equal its
// definition recomputed on dense matrices: the statistic sums the value over
// the ego's ties in the own network. Where the composition reads the other
// network, the contribution is also what creating the tie adds to the ego's
// statistic; the compositions of the own network read the tie they weigh,
// so theirs is the value alone, not that change.
TEST(GenericEffectsTest, CompositionsEqualTheirDefinitionsOnRandomNetworks)
{
    for (const RandomCase& randomCase : RANDOM_CASES)
    {
        // The setup holds one-mode variables only, so the two-mode case is passed over.
        if (!randomCase.oneMode)
            continue;
        const int n = randomCase.n;
        CompositionSetup setup(n);
        // One generator feeds both fills in turn, so own and other get different ties; changing
        // the order of the fills changes both networks.
        std::mt19937 rng(randomCase.seed);
        tabletest::fillRandomly(setup.own(), randomCase.density, randomCase.reciprocity, rng);
        tabletest::fillRandomly(setup.other(), randomCase.density, randomCase.reciprocity, rng);
        const Matrix own = binary(tabletest::denseMatrix(setup.own()));
        for (const CompositionRow& row : compositionRows())
        {
            SCOPED_TRACE(label(row, randomCase));
            // The averages must go with the network: a composition of the own network is centred
            // on OWN_AVERAGES, one of the interaction on OTHER_AVERAGES.
            const Read x = row.interaction ? readNetwork(setup.other(), OTHER_AVERAGES) :
                                             readNetwork(setup.own(), OWN_AVERAGES);
            std::unique_ptr<NetworkEffect> effect = setup.effect(row.name, row.p);
            // Asks for the statistic per ego, so that errors which cancel out in the total still
            // show.
            std::vector<double> actual = actorValues(effect->evaluationStatistic(true), n);
            double total = 0;
            for (int e = 0; e < n; e++)
            {
                double expected = 0;
                for (int j = 0; j < n; j++)
                    if (own[e][j])
                        expected += row.value(x, row.p, e, j);
                EXPECT_NEAR(actual[e], expected, 1e-9) << "ego " << e;
                total += expected;
            }
            EXPECT_NEAR(effect->evaluationStatistic(), total, 1e-9);
            for (int e = 0; e < n; e++)
            {
                for (int j = 0; j < n; j++)
                {
                    if (j == e)
                        continue;
                    // Prepared anew for each alter, since egoChange worked on the same effect and
                    // the same own network for the alter before and may leave them set for
                    // something else.
                    setup.prepare(*effect, e);
                    // Runs the bulk check once per ego, at the first alter that is not the ego: 1
                    // for ego 0, and 0 for the others.
                    if (j == (e == 0 ? 1 : 0))
                        expectBulkContributions(*effect, setup.own(), e);
                    const double contribution = effect->calculateContribution(j);
                    EXPECT_NEAR(contribution, row.value(x, row.p, e, j), 1e-9)
                        << "ego " << e << ", alter " << j;
                    // Holds where creating e -> j in the own network leaves the network being read
                    // as it was, so that the tie adds just its own value to the sum.
                    if (row.interaction)
                    {
                        EXPECT_NEAR(contribution, egoChange(setup.own(), *effect, e, j), 1e-9)
                            << "ego " << e << ", alter " << j;
                    }
                }
            }
        }
    }
}

// The forms for two states read the other network of the second state; the
// effect's statistic still runs over the ties of its own network.
TEST(GenericEffectsTest, GmmFormsReadTheOtherNetworkOfTheSecondState)
{
    CompositionSetup setup(5);
    // The ties of the first "other" have value 1 and those of the second value 2, so the value
    // also tells which state was read.
    addTies(setup.own(), {{0, 1}, {0, 2}, {3, 4}});
    addTies(setup.other(), {{0, 1}, {1, 3}, {2, 3}});
    addTies(setup.secondOther(), {{0, 2}, {3, 4}, {2, 1}, {0, 1}}, 2);
    std::unique_ptr<NetworkEffect> crprod = setup.gmmEffect("crprod_gmm");
    std::unique_ptr<NetworkEffect> from = setup.gmmEffect("from_gmm", 1);
    // The plain form is bound to both states as well, so the results below show that the name, not
    // the binding, selects the second state.
    std::unique_ptr<NetworkEffect> plainFrom = setup.gmmEffect("from", 1);
    setup.prepare(*crprod, 0);
    setup.prepare(*from, 0);
    setup.prepare(*plainFrom, 0);
    // Second state: 0 -> 1 (value 2), 0 -> 2 (value 2).
    EXPECT_EQ(crprod->calculateContribution(2), 2);
    EXPECT_EQ(crprod->calculateContribution(1), 2);
    // Neither state has a tie 0 -> 3 in "other".
    EXPECT_EQ(crprod->calculateContribution(3), 0);
    // 0 and 2 share the receiver 1 in the second state only; 0 and 1 share
    // nothing there, but 3 in the first.
    EXPECT_EQ(from->calculateContribution(2), 1);
    // In the first state 0 sends only to 1, while 1 and 2 send only to 3, so the plain form finds
    // no shared receiver with either alter.
    EXPECT_EQ(plainFrom->calculateContribution(2), 0);
    EXPECT_EQ(plainFrom->calculateContribution(1), 0);
    // Own ties 0 -> 1, 0 -> 2, 3 -> 4, each its second-state value: 2 + 2 + 2.
    EXPECT_EQ(crprod->evaluationStatistic(), 6);
    std::unique_ptr<NetworkEffect> firstState = setup.effect("crprod");
    // Of the own ties, only 0 -> 1 is also in the first state's "other", with value 1, hence 1 in
    // place of 6.
    EXPECT_EQ(firstState->evaluationStatistic(), 1);
}

// Where a composition of the own network, or of the other network named as
// the own one, has the statistic of a dedicated effect, the two agree.
TEST(GenericEffectsTest, CompositionsAgreeWithTheDedicatedEffectsOfTheSameStatistic)
{
    // A composition and a dedicated effect with their parameters, which need not be equal: each
    // effect reads its own coding.
    struct Twin
    {
        const char* composition;
        double p;
        const char* dedicated;
        // The ratio is 1/3 for cycle3: in the cycle 0 -> 1 -> 2 -> 0 each of the three ties meets
        // one returning path, so cyClosure sums to 3 where the dedicated effect counts 1.
        double dedicatedP;
        // The dedicated statistic is this multiple of the composition's.
        double statisticRatio;
        // False where the tie changes the degree being read: the statistics agree, but the
        // composition's contribution is the value alone and not the change.
        bool sameContributions;
    };
    const Twin twins[] = {
        {"closure", 0, "transTrip1", 0, 1, true},
        {"sharedIn", 0, "transMedTrip", 0, 1, true},
        {"cyClosure", 0, "cycle3", 0, 1.0 / 3, true},
        {"inPop_dya", 0, "inPop.c", 0, 1, false},
        // The dedicated in-degree activity reads the current network at 1.
        {"inAct_ego", 1, "inAct.c", 1, 1, false},
        {"outAct_ego", 0, "outAct.c", 0, 1, false},
        {"outActIntn", 1, "outAct.c", 0, 1, false},
        {"avDegIntn", 2, "avDeg", 2, 1, false},
    };
    for (const RandomCase& randomCase : RANDOM_CASES)
    {
        if (!randomCase.oneMode)
            continue;
        CompositionSetup setup(randomCase.n);
        std::mt19937 rng(randomCase.seed);
        tabletest::fillRandomly(setup.own(), randomCase.density, randomCase.reciprocity, rng);
        for (const Twin& twin : twins)
        {
            SCOPED_TRACE(std::string(twin.composition) + " and " + twin.dedicated + ", seed " +
                std::to_string(randomCase.seed));
            // Naming "net" as the interaction makes the compositions of the other network read the
            // own one; "other" stays empty in this test.
            std::unique_ptr<NetworkEffect> generic = setup.effect(twin.composition, twin.p, "net");
            std::unique_ptr<NetworkEffect> dedicated = setup.effect(twin.dedicated, twin.dedicatedP, "");
            const double statistic = generic->evaluationStatistic();
            // Without this, two effects that both gave 0 would pass as agreeing.
            EXPECT_GT(std::fabs(statistic), 0);
            EXPECT_NEAR(dedicated->evaluationStatistic(), twin.statisticRatio * statistic, 1e-9);
            if (!twin.sameContributions)
                continue;
            for (int e = 0; e < randomCase.n; e++)
            {
                // Both effects are prepared for the same ego, since the second call sets the
                // shared cache again and the loop below reads both.
                setup.prepare(*generic, e);
                setup.prepare(*dedicated, e);
                for (int j = 0; j < randomCase.n; j++)
                {
                    if (j == e)
                        continue;
                    EXPECT_NEAR(generic->calculateContribution(j),
                        dedicated->calculateContribution(j), 1e-12)
                        << "ego " << e << ", alter " << j;
                }
            }
        }
    }
}

// A bad parameter is reported while the effect is built, so create is enough to provoke it; a
// missing or unfitting network is reported by the time the effect is bound, so those cases go
// through effect.
TEST(GenericEffectsTest, BuildingAndBindingFailuresNameTheirCause)
{
    CompositionSetup setup(4);
    for (const char* name : {"gwesp", "gwespRR", "gwespMix"})
        EXPECT_EQ(errorOf<std::runtime_error>([&] { setup.create(name, -1); }),
            "Gwesp must have nonnegative internal effect parameter")
            << name;
    EXPECT_EQ(errorOf<std::logic_error>([&] { setup.effect("crprod", 0, "missing"); }),
        "Network 'missing' expected.");
    // Five actors against the setup's four: the network is found by its name, but its size does
    // not match that of "net".
    OneModeNetwork larger(5, false);
    setup.state().pNetwork("larger", &larger);
    EXPECT_EQ(errorOf<std::logic_error>([&] { setup.effect("closure", 0, "larger"); }),
        "Effect 'closure' expects the networks 'net' and 'larger' on the same senders and "
        "receivers");
    // A threshold of -1 is refused on building; its square root would not be a number.
    EXPECT_THROW(setup.create("outActSqrtMore_ego", -1), std::invalid_argument);
}
