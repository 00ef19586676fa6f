/*
 * Checks the caches that hold an ego's tie values and configuration tables, for one network or an
 * ordered pair. A Cache creates each of them on request, returns the same object for later
 * requests and passes its current ego on through initialize. Tie values are compared with dense
 * matrices of the networks. The tests also fix when results may change: a modified network is not
 * seen by tie values or egocentric tables already read until initialize is called again, even for
 * the same ego.
 */
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <vector>

#include "TableTestSupport.h"
#include "model/tables/BetweennessTable.h"
#include "model/tables/Cache.h"
#include "model/tables/CriticalInStarTable.h"
#include "model/tables/MixedTwoPathTable.h"
#include "model/tables/NetworkCache.h"
#include "model/tables/TwoNetworkCache.h"
#include "model/tables/TwoPathTable.h"
#include "network/OneModeNetwork.h"

using namespace korva;
using tabletest::Matrix;

namespace
{

// Compares the cached out-ties with row ego of the matrix. An ego that is not a sender must give 0
// for each receiver.
void expectOutTieValues(const NetworkCache& cache, const Matrix& a, int ego)
{
    int m = static_cast<int>(a.empty() ? 0 : a[0].size());
    for (int j = 0; j < m; j++)
    {
        int expected = ego >= 0 && ego < static_cast<int>(a.size()) ? a[ego][j] : 0;
        EXPECT_EQ(cache.outTieValue(j), expected) << "ego " << ego << " alter " << j;
    }
}

// Compares the cached in-ties with column ego. The ego is checked against the number of rows, so
// the matrix has to be square; callers pass one-mode networks only.
void expectInTieValues(const NetworkCache& cache, const Matrix& a, int ego)
{
    int n = static_cast<int>(a.size());
    for (int i = 0; i < n; i++)
    {
        int expected = ego >= 0 && ego < n ? a[i][ego] : 0;
        EXPECT_EQ(cache.inTieValue(i), expected) << "ego " << ego << " alter " << i;
    }
}

} // namespace

TEST(CacheTest, CachesAreMadeOnceAndTakeTheCurrentEgo)
{
    OneModeNetwork a(6, false);
    OneModeNetwork b(6, false);
    a.setTieValue(3, 1, 2);
    a.setTieValue(4, 3, 5);
    b.setTieValue(3, 5, 1);
    b.setTieValue(3, 0, 7);

    Cache cache;
    EXPECT_EQ(cache.ego(), -1);
    // This cache is requested before any ego is set, so its tie values must read 0 and its tables
    // must report ego -1.
    NetworkCache* pA = cache.pNetworkCache(&a);
    EXPECT_EQ(pA->pNetwork(), &a);
    EXPECT_TRUE(pA->oneModeNetwork());
    EXPECT_EQ(pA->stepType(), 0);
    for (int j = 0; j < 6; j++)
    {
        EXPECT_EQ(pA->outTieValue(j), 0);
        EXPECT_EQ(pA->inTieValue(j), 0);
    }
    EXPECT_EQ(pA->pTwoPathTable()->ego(), -1);
    EXPECT_EQ(cache.pNetworkCache(&a), pA);

    cache.initialize(3);
    EXPECT_EQ(cache.ego(), 3);
    // This cache is requested after initialize(3) and must start at ego 3 without another
    // initialize, while pA has to follow from its earlier state.
    NetworkCache* pB = cache.pNetworkCache(&b);
    EXPECT_NE(pB, pA);
    expectOutTieValues(*pB, tabletest::denseMatrix(b), 3);
    expectInTieValues(*pB, tabletest::denseMatrix(b), 3);
    EXPECT_EQ(pB->pTwoPathTable()->ego(), 3);
    EXPECT_EQ(pB->pCriticalInStarTable()->ego(), 3);
    expectOutTieValues(*pA, tabletest::denseMatrix(a), 3);
    expectInTieValues(*pA, tabletest::denseMatrix(a), 3);

    // The order of the pair matters: (a, b) and (b, a) are two caches, and repeating a request
    // returns the one already made.
    TwoNetworkCache* pAB = cache.pTwoNetworkCache(&a, &b);
    TwoNetworkCache* pBA = cache.pTwoNetworkCache(&b, &a);
    EXPECT_NE(pAB, pBA);
    EXPECT_EQ(cache.pTwoNetworkCache(&a, &b), pAB);
    EXPECT_EQ(pAB->pFirstNetwork(), &a);
    EXPECT_EQ(pAB->pSecondNetwork(), &b);
    EXPECT_EQ(pAB->firstOutTieValue(1), 2);
    EXPECT_EQ(pAB->secondOutTieValue(0), 7);
    // The degree counts ties, not their values: actor 3 has ties of value 1 and 7 in b, giving 2,
    // and a single tie in a, giving 1.
    EXPECT_EQ(pAB->secondOutDegree(), 2);
    EXPECT_EQ(pBA->secondOutDegree(), 1);
    EXPECT_EQ(pAB->pFFTable()->ego(), 3);
    EXPECT_EQ(pAB->pRFTable()->ego(), 3);

    // Every cache moves with the Cache's ego.
    cache.initialize(4);
    EXPECT_EQ(pA->outTieValue(3), 5);
    // Ego 3 had value 2 here, so moving to ego 4 must also clear what the previous ego left
    // behind.
    EXPECT_EQ(pA->outTieValue(1), 0);
    EXPECT_EQ(pA->pInStarTable()->ego(), 4);
    EXPECT_EQ(pB->pBRTable()->ego(), 4);
    EXPECT_EQ(pAB->firstOutTieValue(3), 5);
    EXPECT_EQ(pAB->secondOutDegree(), 0);
    EXPECT_EQ(pBA->pEETable()->ego(), 4);

    pA->stepType(2);
    EXPECT_EQ(pA->stepType(), 2);
    EXPECT_THROW(cache.pNetworkCache(nullptr), std::invalid_argument);
    EXPECT_THROW(cache.pTwoNetworkCache(&a, nullptr), std::invalid_argument);
    // A failed request files nothing that a later initialize would trip on.
    cache.initialize(1);
}

TEST(CacheTest, TieValuesMatchTheNetworkForEveryEgo)
{
    // The fixed seed gives the same generator sequence on every run, so a failure can be
    // reproduced.
    std::mt19937 rng(81);
    OneModeNetwork oneMode(11, true);
    tabletest::fillRandomly(oneMode, 0.3, 0.5, rng, true);
    Network twoMode(7, 12);
    tabletest::fillRandomly(twoMode, 0.3, 0.0, rng);
    Matrix a = tabletest::denseMatrix(oneMode);
    Matrix b = tabletest::denseMatrix(twoMode);

    Cache cache;
    NetworkCache& oneModeCache = *cache.pNetworkCache(&oneMode);
    NetworkCache& twoModeCache = *cache.pNetworkCache(&twoMode);
    TwoNetworkCache& mixed = *cache.pTwoNetworkCache(&oneMode, &twoMode);
    // Egos outside either network, and egos known to one network only,
    // between valid ones, so every refill follows a different predecessor.
    for (int ego : {0, 10, -1, 5, 11, 3, 7, 6, 10, 2, 40})
    {
        cache.initialize(ego);
        expectOutTieValues(oneModeCache, a, ego);
        expectInTieValues(oneModeCache, a, ego);
        // In-ties are not compared for the two-mode cache, because inTieValue is a one-mode read
        // that aborts there in debug builds.
        expectOutTieValues(twoModeCache, b, ego);
        // The networks have 11 and 7 senders. Ego 10, for example, has a row in the first only, so
        // the second half of the pair must read as all zeros.
        bool firstSender = ego >= 0 && ego < 11;
        bool secondSender = ego >= 0 && ego < 7;
        for (int j = 0; j < 11; j++)
        {
            EXPECT_EQ(mixed.firstOutTieValue(j), firstSender ? a[ego][j] : 0);
        }
        int degree = 0;
        for (int j = 0; j < 12; j++)
        {
            EXPECT_EQ(mixed.secondOutTieValue(j), secondSender ? b[ego][j] : 0);
            // Adds one for a tie of whatever non-zero value, as the cached degree is a number of
            // ties and not a sum.
            degree += secondSender && b[ego][j] != 0;
        }
        EXPECT_EQ(mixed.secondOutDegree(), degree) << "ego " << ego;
    }
}

TEST(CacheTest, TieValuesAndEgocentricTablesChangeOnlyAtInitialize)
{
    OneModeNetwork network(5, false);
    network.setTieValue(1, 2, 1);
    network.setTieValue(2, 3, 1);
    Cache cache;
    cache.initialize(1);
    NetworkCache& networkCache = *cache.pNetworkCache(&network);
    TwoNetworkCache& pairCache = *cache.pTwoNetworkCache(&network, &network);
    // These first reads are needed: tables are counted when first read, so without them the later
    // checks would already count the changed ties. The path 1->2->3 gives the 1.
    EXPECT_EQ(networkCache.pTwoPathTable()->get(3), 1);
    EXPECT_EQ(pairCache.pFFTable()->get(3), 1);

    // Together 1->4 and 4->0 form a new two-path from ego 1 to actor 0, and 0->1 adds an in-tie.
    // None of it may show before the next initialize.
    network.setTieValue(1, 4, 3);
    network.setTieValue(0, 1, 2);
    network.setTieValue(4, 0, 1);
    EXPECT_EQ(networkCache.outTieValue(4), 0);
    EXPECT_EQ(networkCache.inTieValue(0), 0);
    EXPECT_EQ(pairCache.firstOutTieValue(4), 0);
    EXPECT_EQ(pairCache.secondOutDegree(), 1);
    EXPECT_EQ(networkCache.pTwoPathTable()->get(0), 0);
    EXPECT_EQ(pairCache.pFFTable()->get(0), 0);

    // The ego stays the same, so a shortcut that skips an unchanged ego would leave the old values
    // in place.
    cache.initialize(1);
    EXPECT_EQ(networkCache.outTieValue(4), 3);
    EXPECT_EQ(networkCache.inTieValue(0), 2);
    EXPECT_EQ(pairCache.firstOutTieValue(4), 3);
    EXPECT_EQ(pairCache.secondOutDegree(), 2);
    // The new path has tie values 3 and 1 but counts once, since tables count paths and ignore tie
    // values.
    EXPECT_EQ(networkCache.pTwoPathTable()->get(0), 1);
    EXPECT_EQ(pairCache.pFFTable()->get(0), 1);
}

TEST(CacheTest, TwoModeNetworksHaveOnlyTheInStarTable)
{
    Network twoMode(4, 6);
    OneModeNetwork oneMode(4, false);
    Cache cache;
    NetworkCache& networkCache = *cache.pNetworkCache(&twoMode);
    EXPECT_FALSE(networkCache.oneModeNetwork());
    // An in-star goes from the ego to a receiver and back to a sender, which works in a two-mode
    // network. The other tables are reported as null pointers, not by an exception, so callers
    // must check before use.
    EXPECT_NE(networkCache.pInStarTable(), nullptr);
    EXPECT_EQ(networkCache.pTwoPathTable(), nullptr);
    EXPECT_EQ(networkCache.pReverseTwoPathTable(), nullptr);
    EXPECT_EQ(networkCache.pOutStarTable(), nullptr);
    EXPECT_EQ(networkCache.pRRTable(), nullptr);
    EXPECT_EQ(networkCache.pCriticalInStarTable(), nullptr);
    EXPECT_EQ(networkCache.pRFTable(), nullptr);
    EXPECT_EQ(networkCache.pRBTable(), nullptr);
    EXPECT_EQ(networkCache.pFRTable(), nullptr);
    EXPECT_EQ(networkCache.pBRTable(), nullptr);
    EXPECT_EQ(networkCache.pBetweennessTable(), nullptr);

    TwoNetworkCache& pairCache = *cache.pTwoNetworkCache(&twoMode, &oneMode);
    EXPECT_FALSE(pairCache.firstOneMode());
    EXPECT_TRUE(pairCache.secondOneMode());
    EXPECT_EQ(pairCache.pFFTable(), nullptr);
    EXPECT_NE(pairCache.pFBTable(), nullptr);
    EXPECT_NE(pairCache.pRFTable(), nullptr);
    // Which pair tables exist depends on the order of the networks: this one is null with the
    // two-mode network first and present with the pair swapped.
    EXPECT_NE(cache.pTwoNetworkCache(&oneMode, &twoMode)->pFFTable(), nullptr);
}

TEST(CacheTest, NetworkCacheTablesAreCountedOnFirstReadOnly)
{
    // Creating caches and moving egos computes nothing: a network whose
    // walks would fail for every ego shows it, as only reads raise.
    Network twoMode(3, 2);
    Cache cache;
    cache.initialize(2);
    NetworkCache& networkCache = *cache.pNetworkCache(&twoMode);
    TwoNetworkCache& pairCache = *cache.pTwoNetworkCache(&twoMode, &twoMode);
    cache.initialize(2);
    // Ego 2 is a valid sender of this 3 by 2 network, but its last receiver is 1.
    EXPECT_THROW(pairCache.pBFTable()->get(0), std::out_of_range);
    // The in-star count starts from the senders, so ego 2 is valid here, and without ties the
    // result is 0.
    EXPECT_EQ(networkCache.pInStarTable()->get(0), 0);
}
