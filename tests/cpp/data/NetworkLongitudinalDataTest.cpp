/*
 * Tests the data of one network variable over several observations: tie values, missing flags and
 * structural flags go in, calculateProperties derives the rest. The derived part consists of tie
 * proportions, average degrees and two copies of the observed networks without missing tie
 * variables. Expected numbers are worked out by hand for small networks and recomputed from dense
 * arrays for random ones. The copies are null until calculateProperties has run, so tests of
 * derived results fill the data first, call it, and then read. Other tests cover defaults,
 * settings, range errors and networks of the wrong kind.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/ActorSet.h"
#include "data/NetworkLongitudinalData.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "data/SettingInfo.h"
#include "network/Network.h"
#include "network/OneModeNetwork.h"
#include "network/Permission_Type.h"
#include "network/TieIterator.h"

using namespace korva;

namespace
{

using TieSet = std::set<std::pair<int, int>>;

// A set makes the comparison independent of the order in which ties are visited. It keeps only the
// end points, so tie values need checks of their own.
TieSet tiesOf(const Network* network)
{
    TieSet ties;
    for (TieIterator it = network->ties(); it.valid(); it.next())
    {
        ties.insert({it.ego(), it.alter()});
    }
    return ties;
}

// Four actors, three observations. Observed, missing and structural tie
// variables per observation; the tie 0->1 is missing at 0 but still stored
// in the observed network, 2->3 is structural throughout, 3->1 has value 2.
class NetworkLongitudinalDataFixture : public ::testing::Test
{
protected:
    NetworkLongitudinalDataFixture() : lactors("actors", 4), ldata(5, "friends", &lactors, 3)
    {
        // The observations hold 4, 6 and 3 ties. They contain mutual pairs as well as one-way
        // ties, so in-degrees, out-degrees and reciprocal degrees come out differently.
        const std::vector<TieSet> observed = {
            {{0, 1}, {1, 0}, {1, 2}, {2, 3}},
            {{0, 1}, {1, 0}, {0, 2}, {2, 0}, {2, 3}, {3, 1}},
            {{0, 1}, {2, 3}, {3, 2}}};
        // The tie 1->2 exists at observation 0 and is missing at 1, and 0->2 exists at 1 and is
        // missing at 2. These two separate the copy that looks one observation ahead from the one
        // that does not.
        const std::vector<TieSet> missing = {{{0, 1}, {3, 2}}, {{1, 2}}, {{0, 2}}};
        const std::vector<TieSet> structural = {{{2, 3}}, {{2, 3}, {2, 1}}, {{2, 3}}};
        for (int o = 0; o < 3; o++)
        {
            for (const auto& tie : observed[o])
                ldata.tieValue(tie.first, tie.second, o, 1);
            for (const auto& tie : missing[o])
                ldata.missing(tie.first, tie.second, o, true);
            for (const auto& tie : structural[o])
                ldata.structural(tie.first, tie.second, o, true);
        }
        // Replaces the 1 stored in the loop. A value above 1 shows whether a calculation counts
        // ties or adds up their values.
        ldata.tieValue(3, 1, 1, 2);
    }

    // Members are constructed in the order of declaration. The data take the address of the actor
    // set in their constructor, so the set has to stay declared first.
    ActorSet lactors;
    OneModeNetworkLongitudinalData ldata;
};

TEST_F(NetworkLongitudinalDataFixture, StoredValuesAndFlags)
{
    EXPECT_EQ(ldata.tieValue(0, 1, 0), 1);
    EXPECT_EQ(ldata.tieValue(3, 1, 1), 2);
    EXPECT_EQ(ldata.tieValue(1, 3, 1), 0);
    EXPECT_TRUE(ldata.missing(0, 1, 0));
    EXPECT_FALSE(ldata.missing(1, 0, 0));
    EXPECT_TRUE(ldata.structural(2, 1, 1));
    EXPECT_FALSE(ldata.structural(2, 1, 0));
    // Actor 2 has the structural flags 2->3 and 2->1 at observation 1. The second counts although
    // no tie 2->1 is stored there, so flags are counted and not ties.
    EXPECT_EQ(ldata.structuralTieCount(2, 1), 2);
    EXPECT_EQ(ldata.structuralTieCount(2, 0), 1);
    EXPECT_EQ(ldata.structuralTieCount(0, 0), 0);

    // Setting a value or flag back to 0 removes the stored tie.
    ldata.tieValue(0, 1, 2, 0);
    ldata.missing(0, 2, 2, false);
    ldata.structural(2, 3, 2, false);
    // The three networks of an observation are independent: a value of 0 or a false flag removes
    // the entry from its own network.
    EXPECT_FALSE(ldata.pNetwork(2)->hasEdge(0, 1));
    EXPECT_EQ(ldata.pMissingTieNetwork(2)->tieCount(), 0);
    EXPECT_EQ(ldata.pStructuralTieNetwork(2)->tieCount(), 0);
}

TEST_F(NetworkLongitudinalDataFixture, CalculatePropertiesDerivesEverything)
{
    // Values set before are replaced by the recomputed ones.
    ldata.averageOutDegree(99);
    ldata.averageInDegree(98);
    ldata.averageReciprocalDegree(97);
    ldata.calculateProperties();

    // Present ties (not at missing tie variables) over the 12 possible ones
    // less the missing ones; the structural tie variables count as others.
    EXPECT_DOUBLE_EQ(ldata.observedDistribution(1, 0), 3.0 / 10);
    EXPECT_DOUBLE_EQ(ldata.observedDistribution(1, 1), 6.0 / 11);
    EXPECT_DOUBLE_EQ(ldata.observedDistribution(1, 2), 3.0 / 11);
    EXPECT_DOUBLE_EQ(ldata.observedDistribution(0, 0), 7.0 / 10);
    EXPECT_DOUBLE_EQ(ldata.observedDistribution(0, 1), 5.0 / 11);
    // The tie 3->1 of value 2 has been counted as present, under the value 1. Asking for the value
    // 2 itself, or for -1, gives 0.
    EXPECT_EQ(ldata.observedDistribution(2, 1), 0.0);
    EXPECT_EQ(ldata.observedDistribution(-1, 1), 0.0);

    // Degrees count stored ties (also at missing tie variables), not values,
    // over 4 actors x 3 observations. Out-degrees 1,2,1,0 / 2,1,2,1 / 1,0,1,1;
    // in-degrees 1,1,1,1 / 2,2,1,1 / 0,1,1,1; reciprocal degrees sum 2, 4, 2.
    EXPECT_DOUBLE_EQ(ldata.averageOutDegree(), 13.0 / 12);
    EXPECT_DOUBLE_EQ(ldata.averageSquaredOutDegree(), 19.0 / 12);
    EXPECT_DOUBLE_EQ(ldata.averageInDegree(), 13.0 / 12);
    EXPECT_DOUBLE_EQ(ldata.averageSquaredInDegree(), 17.0 / 12);
    EXPECT_DOUBLE_EQ(ldata.averageReciprocalDegree(), 8.0 / 12);

    // Less missing: without the tie variables missing at o and at o + 1;
    // less missing start: without those missing at o.
    EXPECT_EQ(tiesOf(ldata.pNetworkLessMissing(0)), (TieSet{{1, 0}, {2, 3}}));
    EXPECT_EQ(tiesOf(ldata.pNetworkLessMissingStart(0)), (TieSet{{1, 0}, {1, 2}, {2, 3}}));
    EXPECT_EQ(tiesOf(ldata.pNetworkLessMissing(1)),
        (TieSet{{0, 1}, {1, 0}, {2, 0}, {2, 3}, {3, 1}}));
    EXPECT_EQ(tiesOf(ldata.pNetworkLessMissingStart(1)),
        (TieSet{{0, 1}, {1, 0}, {0, 2}, {2, 0}, {2, 3}, {3, 1}}));
    // The last observation has no successor to look at, so both copies hold the same ties.
    EXPECT_EQ(tiesOf(ldata.pNetworkLessMissing(2)), (TieSet{{0, 1}, {2, 3}, {3, 2}}));
    EXPECT_EQ(tiesOf(ldata.pNetworkLessMissingStart(2)), (TieSet{{0, 1}, {2, 3}, {3, 2}}));
    // The copy keeps the value 2 and does not reduce the tie to 1.
    EXPECT_EQ(ldata.pNetworkLessMissing(1)->tieValue(3, 1), 2);

    // The copies are one-mode networks of their own; the observed data stay.
    for (int o = 0; o < 3; o++)
    {
        const Network* lessMissing = ldata.pNetworkLessMissing(o);
        const Network* lessMissingStart = ldata.pNetworkLessMissingStart(o);
        // Separate objects are needed because ties are removed from the copies. Shared pointers
        // would let that removal change the observed data or the other copy.
        EXPECT_NE(lessMissing, ldata.pNetwork(o));
        EXPECT_NE(lessMissingStart, ldata.pNetwork(o));
        EXPECT_NE(lessMissing, lessMissingStart);
        EXPECT_NE(dynamic_cast<const OneModeNetwork*>(lessMissing), nullptr);
        EXPECT_NE(dynamic_cast<const OneModeNetwork*>(lessMissingStart), nullptr);
    }
    // Observation 0 still has its 4 ties, including the missing 0->1, and observation 1 still has
    // 0->2, which was dropped from a copy.
    EXPECT_EQ(ldata.pNetwork(0)->tieCount(), 4);
    EXPECT_TRUE(ldata.pNetwork(1)->hasEdge(0, 2));
    EXPECT_EQ(ldata.pMissingTieNetwork(0)->tieCount(), 2);
}

TEST(NetworkLongitudinalDataTest, TieProportionsOfOneObservation)
{
    // Three actors with the ties 0->1 and 1->0; six possible tie variables.
    struct Case
    {
        const char* label;
        TieSet missing;
        double proportion;
    };
    TieSet all = {{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}};
    // A missing tie that is present leaves both counts, so 2/6 becomes 1/5. A missing tie that is
    // absent leaves only the total, giving 2/5. With everything missing the total is 0, and the
    // proportion is defined as 0 instead of a division by zero.
    const std::vector<Case> cases = {
        {"nothing missing", {}, 2.0 / 6},
        {"a present tie missing", {{0, 1}}, 1.0 / 5},
        {"an absent tie missing", {{1, 2}}, 2.0 / 5},
        {"everything missing", all, 0.0},
    };
    ActorSet actors("actors", 3);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Each case gets new data, so flags from an earlier case cannot carry over.
        OneModeNetworkLongitudinalData data(0, "net", &actors, 1);
        data.tieValue(0, 1, 0, 1);
        data.tieValue(1, 0, 0, 1);
        for (const auto& tie : c.missing)
            data.missing(tie.first, tie.second, 0, true);
        data.calculateProperties();
        EXPECT_DOUBLE_EQ(data.observedDistribution(1, 0), c.proportion);
        // The two proportions add up to 1 even when everything is missing: then the value 0 has
        // proportion 1.
        EXPECT_DOUBLE_EQ(data.observedDistribution(0, 0), 1 - c.proportion);
    }
}

// From about 46,341 actors the number of tie variables no longer fits in
// an int: 50,000 actors with a few ties, one-mode and two-mode.
TEST(NetworkLongitudinalDataTest, TieProportionsOfLargeGroups)
{
    const int n = 50000;
    ActorSet actors("actors", n);
    ActorSet others("others", n);
    OneModeNetworkLongitudinalData oneMode(0, "net", &actors, 1);
    NetworkLongitudinalData twoMode(1, "bip", &actors, &others, 1, false);
    // The cast gives both list elements the same pointer type. Without it the compiler could not
    // deduce the type of the braced list.
    for (NetworkLongitudinalData* pData : {static_cast<NetworkLongitudinalData*>(&oneMode), &twoMode})
    {
        // Three ties are stored and one of them is flagged missing below, together with the absent
        // tie 3->4. That leaves 2 present ties, and 2 tie variables to take off the total.
        pData->tieValue(0, 1, 0, 1);
        pData->tieValue(n - 1, 7, 0, 1);
        pData->tieValue(12345, n - 2, 0, 1);
        pData->missing(12345, n - 2, 0, true);
        pData->missing(3, 4, 0, true);
        pData->calculateProperties();
    }
    // The products below are formed in double, because n * n as an int would overflow: 50,000 x
    // 50,000 is 2,500,000,000, above the largest 32-bit int.
    const double nn = n;
    EXPECT_DOUBLE_EQ(oneMode.observedDistribution(1, 0), 2 / (nn * (nn - 1) - 2));
    EXPECT_DOUBLE_EQ(twoMode.observedDistribution(1, 0), 2 / (nn * nn - 2));
    EXPECT_EQ(oneMode.pNetwork(0)->maxTieCount(), 2499950000LL);
    EXPECT_EQ(twoMode.pNetwork(0)->maxTieCount(), 2500000000LL);
    // The average degree counts the missing tie as well, so it is 3 over n where the proportion
    // used 2.
    EXPECT_DOUBLE_EQ(oneMode.averageOutDegree(), 3 / nn);
}

TEST(NetworkLongitudinalDataTest, TwoMode)
{
    ActorSet senders("senders", 2);
    ActorSet receivers("receivers", 3);
    // Unequal sizes, 2 senders and 3 receivers, reveal any place where the two are swapped.
    NetworkLongitudinalData data(1, "affiliation", &senders, &receivers, 2, false);
    EXPECT_FALSE(data.oneModeNetwork());
    EXPECT_EQ(data.n(), 2);
    EXPECT_EQ(data.m(), 3);
    EXPECT_EQ(data.pSenders(), &senders);
    EXPECT_EQ(data.pActorSet(), &senders);
    EXPECT_EQ(data.pReceivers(), &receivers);
    for (int o = 0; o < 2; o++)
    {
        for (const Network* network :
            {data.pNetwork(o), data.pMissingTieNetwork(o), data.pStructuralTieNetwork(o)})
        {
            EXPECT_FALSE(network->isOneMode());
            EXPECT_EQ(network->n(), 2);
            EXPECT_EQ(network->m(), 3);
        }
    }

    // Sender 0 and receiver 0 are different actors: (0, 0) is an ordinary tie.
    for (const auto& tie : TieSet{{0, 0}, {0, 2}, {1, 1}})
        data.tieValue(tie.first, tie.second, 0, 1);
    for (const auto& tie : TieSet{{0, 1}, {1, 0}, {1, 2}})
        data.tieValue(tie.first, tie.second, 1, 1);
    // No tie 0->2 is stored at observation 1, so this flag reduces the total there to 5. It also
    // removes the tie 0->2 of observation 0 from the copy that looks ahead.
    data.missing(0, 2, 1, true);
    data.structural(1, 1, 0, true);
    data.calculateProperties();

    // The structural flag on 1->1 changes nothing: the tie is one of the 3 counted over 6 tie
    // variables.
    EXPECT_DOUBLE_EQ(data.observedDistribution(1, 0), 3.0 / 6);
    EXPECT_DOUBLE_EQ(data.observedDistribution(1, 1), 3.0 / 5);
    // In-degrees over 3 receivers x 2 observations, out-degrees over
    // 2 senders x 2 observations (2,1 and 1,2).
    EXPECT_DOUBLE_EQ(data.averageInDegree(), 1.0);
    EXPECT_DOUBLE_EQ(data.averageSquaredInDegree(), 1.0);
    EXPECT_DOUBLE_EQ(data.averageOutDegree(), 1.5);
    EXPECT_DOUBLE_EQ(data.averageSquaredOutDegree(), 2.5);
    // A tie from a sender to a receiver has no reverse tie in two-mode data, so the average stays
    // at 0.
    EXPECT_EQ(data.averageReciprocalDegree(), 0.0);

    EXPECT_EQ(tiesOf(data.pNetworkLessMissing(0)), (TieSet{{0, 0}, {1, 1}}));
    EXPECT_EQ(tiesOf(data.pNetworkLessMissingStart(0)), (TieSet{{0, 0}, {0, 2}, {1, 1}}));
    EXPECT_EQ(tiesOf(data.pNetworkLessMissing(1)), (TieSet{{0, 1}, {1, 0}, {1, 2}}));
    EXPECT_FALSE(data.pNetworkLessMissing(0)->isOneMode());
    EXPECT_EQ(data.pNetworkLessMissing(0)->m(), 3);
}

// Brute force over dense matrices on random data, one-mode and two-mode.
TEST(NetworkLongitudinalDataTest, PropertiesMatchDenseRecomputation)
{
    std::mt19937 rng(20240611);
    // Values, missing flags and structural flags are drawn independently, so their combinations
    // occur, such as a stored value at a missing tie variable.
    std::bernoulli_distribution coin(0.35);
    std::uniform_int_distribution<int> value(1, 3);
    struct Shape
    {
        bool oneMode;
        int n;
        int m;
        int observations;
    };
    // The two-mode shapes have fewer senders than receivers in one case and more in the other, so
    // a divisor or loop bound taken from the wrong side shows. The shapes also differ in the
    // number of observations.
    for (const Shape& shape :
        {Shape{true, 5, 5, 3}, Shape{true, 7, 7, 2}, Shape{false, 4, 6, 3}, Shape{false, 6, 2, 4}})
    {
        for (int round = 0; round < 5; round++)
        {
            // The actor sets are declared before the data, so the data, which refer to them, are
            // destroyed first.
            ActorSet senders("senders", shape.n);
            ActorSet receivers("receivers", shape.m);
            std::unique_ptr<NetworkLongitudinalData> data;
            if (shape.oneMode)
                data.reset(new OneModeNetworkLongitudinalData(0, "x", &senders, shape.observations));
            else
                data.reset(new NetworkLongitudinalData(0, "x", &senders, &receivers,
                    shape.observations, false));
            const int K = shape.observations;
            const int n = shape.n;
            const int m = shape.m;
            std::vector<std::vector<std::vector<int>>> x(K,
                std::vector<std::vector<int>>(n, std::vector<int>(m, 0)));
            auto miss = x;
            for (int o = 0; o < K; o++)
                for (int i = 0; i < n; i++)
                    for (int j = 0; j < m; j++)
                    {
                        // One-mode data refuse to store a tie from an actor to itself. The dense
                        // arrays keep 0 on the diagonal, which is what reading such a pair is
                        // expected to give.
                        if (shape.oneMode && i == j)
                            continue;
                        if (coin(rng))
                        {
                            x[o][i][j] = value(rng);
                            data->tieValue(i, j, o, x[o][i][j]);
                        }
                        if (coin(rng))
                        {
                            miss[o][i][j] = 1;
                            data->missing(i, j, o, true);
                        }
                        // The flag is not recorded in a dense array. The expected results are
                        // formed without it, so they match only if structural flags have no
                        // influence on them.
                        if (coin(rng))
                            data->structural(i, j, o, true);
                    }
            data->calculateProperties();

            double in = 0, inSq = 0, out = 0, outSq = 0, recip = 0;
            for (int o = 0; o < K; o++)
            {
                int present = 0, available = 0;
                for (int i = 0; i < n; i++)
                {
                    int degree = 0;
                    for (int j = 0; j < m; j++)
                    {
                        // The comparison adds 1 for a tie whatever its value from 1 to 3, and it
                        // includes missing tie variables. The counts below leave those out.
                        degree += x[o][i][j] != 0;
                        if (!(shape.oneMode && i == j) && !miss[o][i][j])
                        {
                            available++;
                            present += x[o][i][j] != 0;
                        }
                        // The test of oneMode has to come first: in a 4 by 6 shape, j = 5 would be
                        // past the last row of x. A mutual pair is met as (i, j) and as (j, i), so
                        // it adds 2, one for each actor.
                        if (shape.oneMode && x[o][i][j] && x[o][j][i])
                            recip++;
                    }
                    out += degree;
                    outSq += degree * degree;
                }
                for (int j = 0; j < m; j++)
                {
                    int degree = 0;
                    for (int i = 0; i < n; i++)
                        degree += x[o][i][j] != 0;
                    in += degree;
                    inSq += degree * degree;
                }
                // With no usable tie variable the expected proportion is 0, as in the case with
                // everything missing above.
                double proportion = available ? static_cast<double>(present) / available : 0;
                EXPECT_DOUBLE_EQ(data->observedDistribution(1, o), proportion);

                for (int i = 0; i < n; i++)
                    for (int j = 0; j < m; j++)
                    {
                        bool missingHere = miss[o][i][j];
                        // The bound is tested before miss[o + 1] is read. At the last observation
                        // the result is false, so nothing more is removed there.
                        bool missingNext = o + 1 < K && miss[o + 1][i][j];
                        // A stored value of 2 or 3 is expected unchanged in both copies unless a
                        // flag removes it. If it is missing at o, both expectations are 0; if only
                        // at o + 1, just the second is.
                        int start = missingHere ? 0 : x[o][i][j];
                        int both = missingNext ? 0 : start;
                        ASSERT_EQ(data->pNetworkLessMissingStart(o)->tieValue(i, j), start);
                        ASSERT_EQ(data->pNetworkLessMissing(o)->tieValue(i, j), both);
                        ASSERT_EQ(data->pNetwork(o)->tieValue(i, j), x[o][i][j]);
                    }
            }
            // Sums run over all observations before dividing: in-degrees by receivers times
            // observations, out-degrees and reciprocal degrees by senders times observations.
            EXPECT_DOUBLE_EQ(data->averageInDegree(), in / (m * K));
            EXPECT_DOUBLE_EQ(data->averageSquaredInDegree(), inSq / (m * K));
            EXPECT_DOUBLE_EQ(data->averageOutDegree(), out / (n * K));
            EXPECT_DOUBLE_EQ(data->averageSquaredOutDegree(), outSq / (n * K));
            EXPECT_DOUBLE_EQ(data->averageReciprocalDegree(), recip / (n * K));
        }
    }
}

TEST(NetworkLongitudinalDataTest, DefaultsOfANewVariable)
{
    ActorSet actors("actors", 4);
    OneModeNetworkLongitudinalData data(3, "friends", &actors, 3);
    EXPECT_EQ(data.id(), 3);
    EXPECT_EQ(data.name(), "friends");
    EXPECT_EQ(data.observationCount(), 3);
    EXPECT_TRUE(data.oneModeNetwork());
    EXPECT_EQ(data.pSenders(), &actors);
    EXPECT_EQ(data.pReceivers(), &actors);
    EXPECT_EQ(data.m(), 4);
    // This is the largest 32-bit int, so no degree held in an int can exceed the default.
    EXPECT_EQ(data.maxDegree(), 2147483647);
    EXPECT_EQ(data.modelType(), 1);
    EXPECT_FALSE(data.networkModelTypeContemp());
    EXPECT_EQ(data.universalOffset(), 0.0);
    EXPECT_TRUE(data.rSettingNames().empty());
    EXPECT_FALSE(data.symmetric());
    EXPECT_EQ(data.balanceMean(), 0.0);
    EXPECT_EQ(data.structuralMean(), 0.0);
    EXPECT_EQ(data.averageInDegree(), 0.0);
    EXPECT_EQ(data.averageSquaredInDegree(), 0.0);
    EXPECT_EQ(data.averageOutDegree(), 0.0);
    EXPECT_EQ(data.averageSquaredOutDegree(), 0.0);
    EXPECT_EQ(data.averageReciprocalDegree(), 0.0);
    // Three observations have two periods between them, so 0 and 1 are the valid period numbers.
    for (int period = 0; period < 2; period++)
    {
        EXPECT_FALSE(data.upOnly(period));
        EXPECT_FALSE(data.downOnly(period));
    }
    for (int o = 0; o < 3; o++)
    {
        for (const Network* network :
            {data.pNetwork(o), data.pMissingTieNetwork(o), data.pStructuralTieNetwork(o)})
        {
            const OneModeNetwork* oneMode = dynamic_cast<const OneModeNetwork*>(network);
            // A fatal check, because the lines after it dereference the pointer.
            ASSERT_NE(oneMode, nullptr);
            EXPECT_FALSE(oneMode->loopsPermitted());
            EXPECT_EQ(oneMode->n(), 4);
            EXPECT_EQ(oneMode->tieCount(), 0);
        }
        // Before calculateProperties: nothing derived, and reading is safe.
        EXPECT_EQ(data.pNetworkLessMissing(o), nullptr);
        EXPECT_EQ(data.pNetworkLessMissingStart(o), nullptr);
    }
    // The networks do not permit loops, so storing a tie from actor 1 to itself is refused with
    // invalid_argument, not as a range error.
    EXPECT_THROW(data.tieValue(1, 1, 0, 1), std::invalid_argument);

    data.maxDegree(5);
    // The model type decides the answer of networkModelTypeContemp: it was false for the default 1
    // and is true for 11.
    data.modelType(11);
    data.universalOffset(-1.5);
    data.symmetric(true);
    data.balanceMean(0.25);
    data.structuralMean(0.75);
    EXPECT_EQ(data.maxDegree(), 5);
    EXPECT_TRUE(data.networkModelTypeContemp());
    EXPECT_EQ(data.universalOffset(), -1.5);
    EXPECT_TRUE(data.symmetric());
    EXPECT_EQ(data.balanceMean(), 0.25);
    EXPECT_EQ(data.structuralMean(), 0.75);
}

TEST(NetworkLongitudinalDataTest, SettingsInOrderAdded)
{
    ActorSet actors("actors", 3);
    OneModeNetworkLongitudinalData data(0, "friends", &actors, 2);
    data.addSettingName("u", "universal", "", Permission_Type::BOTH);
    data.addSettingName("p", "primary", "", Permission_Type::UP);
    data.addSettingName("d", "dyadic", "advice", Permission_Type::DOWN);
    const std::vector<SettingInfo>& settings = data.rSettingNames();
    // Stops the test if the size is wrong, since the elements 0 to 2 are read by index below.
    ASSERT_EQ(settings.size(), 3u);
    EXPECT_EQ(settings[0].getId(), "u");
    EXPECT_EQ(settings[0].getSettingType(), "universal");
    EXPECT_EQ(settings[0].getCovarName(), "");
    EXPECT_EQ(settings[0].getPermType(), Permission_Type::BOTH);
    EXPECT_EQ(settings[1].getSettingType(), "primary");
    EXPECT_EQ(settings[1].getPermType(), Permission_Type::UP);
    EXPECT_EQ(settings[2].getId(), "d");
    EXPECT_EQ(settings[2].getCovarName(), "advice");
    EXPECT_EQ(settings[2].getPermType().value(), 2);

    SettingInfo copy(settings[2]);
    EXPECT_EQ(copy.getId(), "d");
    EXPECT_EQ(copy.getSettingType(), "dyadic");
    EXPECT_EQ(copy.getCovarName(), "advice");
    EXPECT_EQ(copy.getPermType(), Permission_Type::DOWN);
    // Assignment has to replace all that the copy took from the third setting, including its
    // permission type.
    copy = settings[0];
    EXPECT_EQ(copy.getSettingType(), "universal");
    EXPECT_EQ(copy.getPermType(), Permission_Type::BOTH);
}

TEST(NetworkLongitudinalDataTest, RangeErrors)
{
    ActorSet senders("senders", 3);
    ActorSet receivers("receivers", 2);
    NetworkLongitudinalData data(0, "x", &senders, &receivers, 2, false);
    // With two observations, 2 is the first number outside the range, so a check that is off by
    // one would let it through.
    const std::string observationError = "The observation 2 is not in the range [0,2)";
    const std::vector<std::pair<const char*, std::function<void()>>> observationCalls = {
        {"pNetwork", [&] { data.pNetwork(2); }},
        {"pNetwork const", [&] { static_cast<const NetworkLongitudinalData&>(data).pNetwork(2); }},
        {"pStructuralTieNetwork", [&] { data.pStructuralTieNetwork(2); }},
        {"pMissingTieNetwork", [&] { data.pMissingTieNetwork(2); }},
        {"pNetworkLessMissing", [&] { data.pNetworkLessMissing(2); }},
        {"pNetworkLessMissingStart", [&] { data.pNetworkLessMissingStart(2); }},
        {"tieValue", [&] { data.tieValue(0, 0, 2); }},
        {"tieValue set", [&] { data.tieValue(0, 0, 2, 1); }},
        {"missing", [&] { data.missing(0, 0, 2); }},
        {"missing set", [&] { data.missing(0, 0, 2, true); }},
        {"structural", [&] { data.structural(0, 0, 2); }},
        {"structural set", [&] { data.structural(0, 0, 2, true); }},
        {"structuralTieCount", [&] { data.structuralTieCount(0, 2); }},
        {"observedDistribution", [&] { data.observedDistribution(1, 2); }},
    };
    for (const auto& call : observationCalls)
    {
        SCOPED_TRACE(call.first);
        try
        {
            call.second();
            ADD_FAILURE() << "no exception";
        }
        catch (const std::out_of_range& e)
        {
            EXPECT_EQ(e.what(), observationError);
        }
    }
    // Negative numbers must be refused as well. The table above covers only the upper end.
    EXPECT_THROW(data.pNetwork(-1), std::out_of_range);
    EXPECT_THROW(data.observedDistribution(0, -1), std::out_of_range);

    // Actors are checked by the networks: senders against 3, receivers
    // against 2.
    const std::vector<std::pair<const char*, std::function<void()>>> actorCalls = {
        {"sender", [&] { data.tieValue(3, 0, 0); }},
        {"negative sender", [&] { data.tieValue(-1, 0, 0, 1); }},
        {"receiver", [&] { data.tieValue(2, 2, 1); }},
        {"receiver set", [&] { data.tieValue(0, 2, 1, 1); }},
        {"missing", [&] { data.missing(0, 2, 0); }},
        {"missing set", [&] { data.missing(3, 0, 0, true); }},
        {"structural", [&] { data.structural(0, -1, 0); }},
        {"structural set", [&] { data.structural(0, 5, 0, true); }},
        {"structuralTieCount", [&] { data.structuralTieCount(3, 0); }},
    };
    for (const auto& call : actorCalls)
    {
        SCOPED_TRACE(call.first);
        EXPECT_THROW(call.second(), std::out_of_range);
    }
    // The refused stores have left no tie behind in either observation.
    EXPECT_EQ(data.pNetwork(0)->tieCount() + data.pNetwork(1)->tieCount(), 0);
}

// The only way to store an observed network of another kind in one-mode data.
class AdoptingNetworkData : public OneModeNetworkLongitudinalData
{
public:
    using OneModeNetworkLongitudinalData::OneModeNetworkLongitudinalData;
    using NetworkLongitudinalData::adoptNetwork;
};

TEST(NetworkLongitudinalDataTest, OneModeDataRefuseOtherNetworks)
{
    ActorSet actors("actors", 3);
    // Uses the subclass above, which makes adoptNetwork callable from the test.
    AdoptingNetworkData data(0, "x", &actors, 2);
    data.tieValue(0, 1, 0, 1);
    data.averageOutDegree(4.5);
    // The sizes fit a variable of 3 actors, so the network is adopted. Its kind is examined only
    // when calculateProperties runs.
    std::unique_ptr<Network> plain(new Network(3, 3));
    plain->setTieValue(1, 2, 1);
    data.adoptNetwork(1, std::move(plain));
    EXPECT_EQ(data.tieValue(1, 2, 1), 1);

    try
    {
        data.calculateProperties();
        FAIL() << "no exception";
    }
    catch (const std::logic_error& e)
    {
        // The text matters because invalid_argument and out_of_range are also logic errors and
        // would be caught by the same handler.
        EXPECT_STREQ(e.what(), "One-mode network expected in NetworkLongitudinalData.");
    }
    // Refused before anything changed, although observation 0 is sound.
    EXPECT_EQ(data.averageOutDegree(), 4.5);
    EXPECT_EQ(data.pNetworkLessMissing(0), nullptr);

    // Only networks of the variable's sizes are taken.
    EXPECT_THROW(data.adoptNetwork(0, nullptr), std::invalid_argument);
    EXPECT_THROW(data.adoptNetwork(0, std::unique_ptr<Network>(new Network(3, 2))),
        std::invalid_argument);
    EXPECT_THROW(data.adoptNetwork(2, std::unique_ptr<Network>(new Network(3, 3))),
        std::out_of_range);

    // Replacing the unsuitable network makes the same data usable again. Observation 0 has kept
    // its tie 0->1, hence 1 of 6.
    data.adoptNetwork(1, std::unique_ptr<Network>(new OneModeNetwork(3, false)));
    data.calculateProperties();
    EXPECT_DOUBLE_EQ(data.observedDistribution(1, 0), 1.0 / 6);
}

TEST(NetworkLongitudinalDataTest, EmptyActorSetGivesZeroAverages)
{
    ActorSet actors("nobody", 0);
    OneModeNetworkLongitudinalData data(0, "x", &actors, 2);
    // With no actors, the averages and the proportion would have a divisor of 0. The results must
    // be 0, not NaN, and the copies are still created, with size 0.
    data.calculateProperties();
    EXPECT_EQ(data.averageInDegree(), 0.0);
    EXPECT_EQ(data.averageOutDegree(), 0.0);
    EXPECT_EQ(data.averageReciprocalDegree(), 0.0);
    EXPECT_EQ(data.observedDistribution(1, 0), 0.0);
    EXPECT_EQ(data.pNetworkLessMissing(1)->n(), 0);
}

} // namespace
