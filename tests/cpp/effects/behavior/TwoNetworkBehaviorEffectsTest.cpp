/*
 * Checks the behavior effects that combine two networks, comparing them with counts read straight
 * from adjacency matrices. Small lambdas compute a count D(i) per actor from the same matrices the
 * networks are built from, and a row built from D(i) x_i is handed to the shared brute-force
 * checker on random data. A five-actor fixture repeats the check with numbers worked out by hand.
 * The remaining tests cover the factory, the alter totals and the error messages. Effects follow a
 * fixed order: construct, bind to the setup, preprocess an ego, then ask for contributions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "effects/BehaviorEffectTestSupport.h"
#include "effects/behavior/DegreeMixedPopularityEffect.h"
#include "effects/behavior/DoubleDegreeBehaviorEffect.h"
#include "effects/behavior/DoubleRecDegreeBehaviorEffect.h"
#include "effects/NetworkBehaviorEffectTestSupport.h"
#include "network/Network.h"
#include "network/OneModeNetwork.h"

using namespace korva;
using namespace behaviortest;

namespace
{

// The first network under "net", the second under "net2", both put into
// the setup's state; the second has ties of value 1 and 2.
struct TwoNetworks
{
    // The matrices behind the networks; the expected counts are read from these, not from the
    // network objects under test.
    Neighborhoods first;
    Neighborhoods second;
    // The fixture owns both networks while the setup is given raw pointers, so it has to live as
    // long as effects bound to that setup are used.
    std::unique_ptr<OneModeNetwork> pFirst;
    std::unique_ptr<OneModeNetwork> pSecond;
    // Owns the effect descriptions handed out by info().
    std::vector<std::unique_ptr<EffectInfo>> infos;

    TwoNetworks(BehaviorSetup& setup, const Adjacency& a, const Adjacency& b) :
        first{a},
        second{b},
        pFirst(oneModeNetwork(a)),
        pSecond(new OneModeNetwork(static_cast<int>(b.size()), false))
    {
        // Copies the stored value rather than a plain 1, so a matrix entry of 2 becomes a tie of
        // value 2. Zero entries are skipped and stay absent.
        for (int i = 0; i < second.n(); i++)
            for (int j = 0; j < second.n(); j++)
                if (b[i][j])
                    pSecond->setTieValue(i, j, b[i][j]);
        setup.network("net", pFirst.get());
        setup.network("net2", pSecond.get());
    }

    const EffectInfo* info(const std::string& name, double parameter = 0,
        const std::string& name1 = "net", const std::string& name2 = "net2")
    {
        // The objects live on the heap, so pointers returned earlier stay valid when the vector
        // grows. They die with the fixture, which must therefore outlive effects that still use
        // them.
        infos.emplace_back(new EffectInfo("beh", name, "eval", 1.0, parameter, name1, name2, ""));
        return infos.back().get();
    }
};

// Whether the second network has the tie ego -> j (direction 0), j -> ego
// (1) or both (2).
bool tiedInSecond(const Adjacency& b, int ego, int j, int direction)
{
    // Comparing with 0 makes a tie of value 2 count once, like a tie of value 1.
    const bool to = b[ego][j] > 0;
    const bool from = b[j][ego] > 0;
    return direction == 0 ? to : (direction == 1 ? from : to && from);
}

// The count D(i) of each kind, read from the adjacency matrices.
using Degree = std::function<int(int i)>;

// Counts the first-network neighbours of i (out-neighbours if forward, else in-neighbours) that
// are also tied to i in the second network. With subtract, the number of neighbours is taken off,
// so the result is zero or negative: two neighbours of which one is tied gives 1 - 2 = -1. The
// lambda keeps a reference to f and must not outlive it.
Degree doubleDegree(const TwoNetworks& f, bool forward, int direction, bool subtract)
{
    return [&f, forward, direction, subtract](int i) {
        const std::vector<int> neighbors = forward ? f.first.outs(i) : f.first.ins(i);
        int count = 0;
        for (int j : neighbors)
            count += tiedInSecond(f.second.a, i, j, direction);
        return subtract ? count - static_cast<int>(neighbors.size()) : count;
    };
}

// Sums the second network's in-degrees over i's neighbours in the first. In the hand fixture actor
// 0 has out-neighbours 1, 2 and 3 with in-degrees 2, 1 and 0, giving 3.
Degree mixedPopularity(const TwoNetworks& f, bool forward)
{
    return [&f, forward](int i) {
        int sum = 0;
        for (int j : forward ? f.first.outs(i) : f.first.ins(i))
            sum += f.second.indeg(j);
        return sum;
    };
}

// Like doubleDegree, but restricted to neighbours reciprocated in the first network. The direction
// applies to the second network alone.
Degree doubleRecDegree(const TwoNetworks& f, int direction)
{
    return [&f, direction](int i) {
        int count = 0;
        for (int j : f.first.mutual(i))
            count += tiedInSecond(f.second.a, i, j, direction);
        return count;
    };
}

// The statistic D(i) x_i; contributions are its change, and the endowment
// statistics fail with the interface's default.
BehaviorRow degreeRow(const char* name, double parameter, Degree degree)
{
    // The degree is captured by value because the row outlives this call. D(i) does not depend on
    // x, so moving x_i by d changes the statistic by d * D(i).
    auto ego = [degree](const X& x, int i, const Context&) { return degree(i) * x[i]; };
    return {name, parameter, ego, nullptr, nullptr, nullptr};
}

// A fixture small enough to count by hand. First network: 0 -> 1, 0 -> 2,
// 0 -> 3, 1 -> 0, 2 -> 0; second: 0 <-> 1, 0 -> 2, 3 -> 0, 2 -> 1. Actor 4
// has no ties.
Adjacency handFirst()
{
    Adjacency a(5, std::vector<int>(5, 0));
    a[0][1] = a[0][2] = a[0][3] = a[1][0] = a[2][0] = 1;
    return a;
}

Adjacency handSecond()
{
    Adjacency b(5, std::vector<int>(5, 0));
    b[0][1] = b[1][0] = b[0][2] = b[3][0] = b[2][1] = 1;
    return b;
}

BehaviorSetup handSetup()
{
    // Two rows of values for the same five actors as the hand matrices, with no flag set.
    return BehaviorSetup({{1, 2, 3, 2, 1}, {2, 2, 3, 1, 1}},
        Flags(2, std::vector<bool>(5, false)));
}

} // namespace

TEST(TwoNetworkBehaviorEffectsTest, EveryNameAgainstBruteForceWithMissingValues)
{
    for (unsigned seed : {11u, 12u})
    {
        BehaviorSetup setup = randomSetup(9, 3, 4, 0.15, seed);
        // The offsets give the setup and the two networks different seeds.
        Adjacency b = randomAdjacency(9, 0.6, seed + 100);
        // Valued ties count as ties.
        b[0][1] = b[0][1] ? 2 : 0;
        // Set regardless of the draw, so at least one tie of value 2 is present for both seeds.
        b[3][4] = 2;
        TwoNetworks f(setup, randomAdjacency(9, 0.55, seed + 200), b);
        // In the names, the first letter picks the out- (F) or in-neighbours (B) of the first
        // network; the second picks the direction in the second network: F is 0, B is 1, R is 2.
        const std::vector<BehaviorRow> rows = {
            degreeRow("FFDeg", 0, doubleDegree(f, true, 0, false)),
            degreeRow("BFDeg", 0, doubleDegree(f, false, 0, false)),
            degreeRow("FBDeg", 0, doubleDegree(f, true, 1, false)),
            degreeRow("BBDeg", 0, doubleDegree(f, false, 1, false)),
            degreeRow("FRDeg", 0, doubleDegree(f, true, 2, false)),
            degreeRow("BRDeg", 0, doubleDegree(f, false, 2, false)),
            // Parameters of 2 and more subtract the first network's degree.
            degreeRow("FFDeg", 1, doubleDegree(f, true, 0, false)),
            degreeRow("FFDeg", 2, doubleDegree(f, true, 0, true)),
            degreeRow("BBDeg", 3, doubleDegree(f, false, 1, true)),
            degreeRow("BRDeg", 2, doubleDegree(f, false, 2, true)),
            degreeRow("outdegMixedPop", 0, mixedPopularity(f, true)),
            degreeRow("indegMixedPop", 0, mixedPopularity(f, false)),
        };
        for (const BehaviorRow& row : rows)
        {
            checkBehaviorEffect(setup, row, f.info(row.name, row.parameter));
        }
        // The class without a short name, built directly.
        for (int direction = 0; direction < 3; direction++)
        {
            const BehaviorRow row =
                degreeRow("doubleRecDeg", 0, doubleRecDegree(f, direction));
            // The extra argument builds the effect in place of the default creation, since no name
            // leads to this class with a chosen direction.
            checkBehaviorEffect(setup, row, f.info(row.name),
                [direction](const Data*, const EffectInfo* pInfo) {
                    return std::unique_ptr<BehaviorEffect>(
                        new DoubleRecDegreeBehaviorEffect(pInfo, direction));
                });
        }
        // The data give the counts room to differ: no check above is vacuous.
        for (const Degree& degree : {doubleDegree(f, true, 2, false),
                 doubleDegree(f, false, 2, true), doubleRecDegree(f, 2)})
        {
            // A count equal for all nine actors, such as constant zero, could match a broken
            // effect by accident, so at least two distinct values are required.
            std::set<int> seen;
            for (int i = 0; i < 9; i++)
                seen.insert(degree(i));
            EXPECT_GE(seen.size(), 2u);
        }
    }
}

TEST(TwoNetworkBehaviorEffectsTest, CountsOfTheHandFixture)
{
    BehaviorSetup setup = handSetup();
    TwoNetworks f(setup, handFirst(), handSecond());
    struct Case
    {
        const char* name;
        double parameter;
        // Expected D(i), indexed by ego. For FFDeg with parameter 2, ego 2 has the single
        // out-neighbour 0 and no second-network tie to it, so 0 - 1 = -1; ego 1 is tied to its one
        // neighbour, so 1 - 1 = 0.
        int counts[5];
    };
    // Actor 0's out-neighbours 1, 2, 3: tied to 1 and 2, from 1 and 3, both
    // ways with 1 only. Its in-neighbours 1, 2: tied to both, from 1. The
    // second network's in-degrees are 2, 2, 1, 0, 0.
    const Case cases[] = {
        {"FFDeg", 0, {2, 1, 0, 0, 0}},
        {"FFDeg", 2, {-1, 0, -1, 0, 0}},
        {"FBDeg", 0, {2, 1, 1, 0, 0}},
        {"FRDeg", 0, {1, 1, 0, 0, 0}},
        {"BFDeg", 0, {2, 1, 0, 1, 0}},
        {"BBDeg", 0, {1, 1, 1, 0, 0}},
        {"BRDeg", 0, {1, 1, 0, 0, 0}},
        {"BRDeg", 2, {-1, 0, -1, -1, 0}},
        {"outdegMixedPop", 0, {3, 2, 2, 0, 0}},
        {"indegMixedPop", 0, {3, 2, 2, 2, 0}},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<BehaviorEffect> pEffect =
            createBehaviorEffect(setup.pData(), f.info(c.name, c.parameter));
        setup.bind(*pEffect);
        for (int ego = 0; ego < 5; ego++)
        {
            // Has to come before the contributions are requested, and again for each new ego.
            pEffect->preprocessEgo(ego);
            // A step down must give exactly the negative of a step up: a count of 3 yields -3 and
            // 3.
            for (int d : {-1, 1})
                EXPECT_EQ(pEffect->calculateChangeContribution(ego, d), d * c.counts[ego])
                    << c.name << " " << c.parameter << " ego " << ego;
        }
    }
    DoubleRecDegreeBehaviorEffect recip(f.info("doubleRecDeg"), 0);
    setup.bind(recip);
    // Actor 0's reciprocated neighbours 1 and 2, tied to both.
    EXPECT_EQ(recip.calculateDoubleRecDegree(0), 2);
    // Actor 1 has a mutual tie with 0 and also 1 -> 0 in the second network. Actor 3 receives a
    // tie from 0 without returning it, so it has no reciprocated neighbour.
    EXPECT_EQ(recip.calculateDoubleRecDegree(1), 1);
    EXPECT_EQ(recip.calculateDoubleRecDegree(3), 0);
}

TEST(TwoNetworkBehaviorEffectsTest, FactoryMakesTheClassOfEveryName)
{
    BehaviorSetup setup = handSetup();
    TwoNetworks f(setup, handFirst(), handSecond());
    for (const char* name : {"FFDeg", "BFDeg", "FBDeg", "BBDeg", "FRDeg", "BRDeg"})
    {
        std::unique_ptr<BehaviorEffect> pEffect =
            createBehaviorEffect(setup.pData(), f.info(name));
        // Dereferencing gives the dynamic type, and the comparison is exact: a subclass would fail
        // too. No binding is needed for this.
        EXPECT_EQ(typeid(*pEffect), typeid(DoubleDegreeBehaviorEffect)) << name;
    }
    for (const char* name : {"outdegMixedPop", "indegMixedPop"})
    {
        std::unique_ptr<BehaviorEffect> pEffect =
            createBehaviorEffect(setup.pData(), f.info(name));
        EXPECT_EQ(typeid(*pEffect), typeid(DegreeMixedPopularityEffect)) << name;
    }
}

TEST(TwoNetworkBehaviorEffectsTest, FirstAlterTotalsOfEveryActor)
{
    BehaviorSetup setup = handSetup();
    TwoNetworks f(setup, handFirst(), handSecond());
    DegreeMixedPopularityEffect effect(f.info("outdegMixedPop"), true);
    setup.bind(effect);
    setup.current() = {3, 1, 4, 2, 5};
    // Actor 4 has no ties, yet the totals of the other actors are read below: preprocessing one
    // ego must fill them for all.
    effect.preprocessEgo(4);
    // A copy of the centred values, which does not follow later changes to the current values.
    const std::vector<double> x = setup.centredCurrent();
    EXPECT_NEAR(effect.firstTotalAlterValue(0), x[1] + x[2] + x[3], 1e-12);
    EXPECT_NEAR(effect.firstTotalAlterValue(1), x[0], 1e-12);
    EXPECT_NEAR(effect.firstTotalAlterValue(4), 0, 1e-12);
    EXPECT_NEAR(effect.firstTotalInAlterValue(0), x[1] + x[2], 1e-12);
    EXPECT_NEAR(effect.firstTotalInAlterValue(3), x[0], 1e-12);
    EXPECT_NEAR(effect.firstTotalInAlterValue(4), 0, 1e-12);

    // The next ego's preprocessing sees the values changed in between.
    setup.current()[1] += 1;
    effect.preprocessEgo(2);
    // x was taken before the change, so the added 1 is written out. Actor 1 is both an out- and an
    // in-neighbour of actor 0, so both totals move.
    EXPECT_NEAR(effect.firstTotalAlterValue(0), x[1] + 1 + x[2] + x[3], 1e-12);
    EXPECT_NEAR(effect.firstTotalInAlterValue(0), x[1] + 1 + x[2], 1e-12);
}

TEST(TwoNetworkBehaviorEffectsTest, Refusals)
{
    BehaviorSetup setup = handSetup();
    TwoNetworks f(setup, handFirst(), handSecond());
    const EffectInfo* pInfo = f.info("FFDeg", 0, "net", "other");
    // Creation succeeds although 'other' is absent; names are looked up when the effect is bound.
    std::unique_ptr<BehaviorEffect> pEffect = createBehaviorEffect(setup.pData(), pInfo);
    EXPECT_EQ(messageOf([&]() { setup.bind(*pEffect); }), "Network 'other' expected.");
    // Both missing: the first one is named, in both forms of initialize.
    pEffect = createBehaviorEffect(setup.pData(), f.info("FFDeg", 0, "none", "other"));
    EXPECT_EQ(messageOf([&]() { setup.bind(*pEffect); }), "Network 'none' expected.");
    // The longer form of initialize takes two states; the same one serves for both here.
    EXPECT_EQ(messageOf([&]() {
        pEffect->initialize(setup.pData(), &setup.state(), &setup.state(), 0, &setup.cache());
    }),
        "Network 'none' expected.");
    // Unbound, the aggregates cannot be computed.
    EXPECT_EQ(messageOf([&]() { pEffect->preprocessEgo(0); }),
        "Effect 'FFDeg' is not initialized");

    // A second network on other actors, or on other receivers than the
    // first, would be read out of its range.
    OneModeNetwork larger(6, false);
    // Five senders match the behavior variable's actors, but three receivers differ from the first
    // network's five, so this gets past the actor check and fails the comparison of the two
    // networks.
    Network narrower(5, 3);
    setup.state().pNetwork("other", &larger);
    pEffect = createBehaviorEffect(setup.pData(), pInfo);
    EXPECT_EQ(messageOf([&]() { setup.bind(*pEffect); }),
        "Network 'other' does not connect the actors of behavior variable 'beh'.");
    // Replaces the six-actor network under the same name. The effect that just failed to bind is
    // reused, so binding again must look the network up afresh.
    setup.state().pNetwork("other", &narrower);
    EXPECT_EQ(messageOf([&]() { setup.bind(*pEffect); }),
        "Networks 'net' and 'other' of effect 'FFDeg' do not connect the same actors.");

    // The direction is checked in the constructor, before any binding; 3 and -1 lie just outside
    // either end of the range.
    EXPECT_EQ(messageOf([&]() { DoubleDegreeBehaviorEffect(f.info("FFDeg"), true, 3); }),
        "DoubleDegreeBehaviorEffect: secondDirection must be 0, 1, or 2");
    EXPECT_EQ(messageOf([&]() { DoubleDegreeBehaviorEffect(f.info("FFDeg"), true, -1); }),
        "DoubleDegreeBehaviorEffect: secondDirection must be 0, 1, or 2");
    EXPECT_EQ(messageOf([&]() { DoubleRecDegreeBehaviorEffect(f.info("rec"), 3); }),
        "DoubleRecDegreeBehaviorEffect: secondDirection must be 0, 1, or 2");

    // The reciprocated kind needs a one-mode first network, known once bound.
    Network twoMode(5, 5);
    twoMode.setTieValue(0, 1, 1);
    setup.state().pNetwork("two", &twoMode);
    // The network is five by five, so the size checks pass and both binding and preprocessing
    // succeed. The refusal comes when reciprocated ties are first needed, in the contribution and
    // in the statistic alike.
    DoubleRecDegreeBehaviorEffect recip(f.info("rec", 0, "two", "two"), 0);
    setup.bind(recip);
    recip.preprocessEgo(0);
    std::vector<double> x = setup.centredCurrent();
    const std::string oneMode = "One-mode first network expected in DoubleRecDegreeBehaviorEffect";
    EXPECT_EQ(messageOf([&]() { recip.calculateChangeContribution(0, 1); }), oneMode);
    EXPECT_EQ(messageOf([&]() { recip.egoStatistic(0, x.data()); }), oneMode);
}
