/*
 * Checks what the base class of network effects does for its subclasses, using small effects that
 * log the hooks, lack a tie statistic or replace only the endowment form. An effect is built from
 * a description, bound by initialize to data, state and cache, and then asked for statistics. The
 * statistic loop takes its ties from the network it is given, or from the bound one for the
 * evaluation statistic, while the tables and in-ties come from the bound network. The effect keeps
 * pointers to its description, network and cache, so these locals must live as long as it is used.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ActorSet.h"
#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "effects/NetworkEffect.h"
#include "model/EffectInfo.h"
#include "model/State.h"
#include "model/tables/Cache.h"
#include "model/tables/NetworkCache.h"
#include "model/tables/TableTestSupport.h"
#include "network/Network.h"
#include "network/OneModeNetwork.h"

using namespace korva;

namespace
{

// Exposes the bound members and makes every hook observable. Its tie
// statistic reads the ego, a table and the cached in-ties, so the loop must
// have prepared the effect's own network for the ego.
class ProbeEffect : public NetworkEffect
{
public:
    explicit ProbeEffect(const EffectInfo* pInfo) : NetworkEffect(pInfo)
    {
    }

    double calculateContribution(int) const override
    {
        return 0;
    }

    void initializeStatisticCalculation() override
    {
        llog += "init;";
    }

    // The base version still runs, so that its preparation for the ego is kept; the log entry is
    // written after it.
    void preprocessEgo(int ego) override
    {
        NetworkEffect::preprocessEgo(ego);
        llog += "pre" + std::to_string(ego) + ";";
    }

    void onNextEgo(int ego) override
    {
        llog += "next" + std::to_string(ego) + ";";
    }

    // Logs the call, then leaves the summing to the base, which calls tieStatistic for the ties of
    // the given network.
    double egoStatistic(int ego, const Network* pNetwork) override
    {
        llog += "ego" + std::to_string(ego) + ";";
        return NetworkEffect::egoStatistic(ego, pNetwork);
    }

    double tieStatistic(int alter) override
    {
        // Puts three readings into separate decimal places: ego 2 with three two-paths to the
        // alter and a tie back gives 2000 + 30 + 1 = 2031. With seven actors there are at most
        // seven two-paths, so they cannot reach the thousands. It needs a two-path table, which an
        // effect on a two-mode network does not have.
        return 1000.0 * ego() + 10.0 * pTwoPathTable()->get(alter) + (inTieExists(alter) ? 1 : 0);
    }

    void cleanupStatisticCalculation() override
    {
        llog += "cleanup;";
    }

    // The order matters: the binding test compares the list with one in the same order and takes
    // index 2 as the in-star table.
    std::vector<const void*> tables() const
    {
        return {pTwoPathTable(), pReverseTwoPathTable(), pInStarTable(), pOutStarTable(),
            pCriticalInStarTable(), pRRTable(), pRFTable(), pRBTable(), pFRTable(), pBRTable()};
    }

    using NetworkEffect::pData;
    using NetworkEffect::pNetwork;
    using NetworkEffect::pNetworkCache;
    using NetworkEffect::stepType;

    // Grows over all calls; a test that compares the whole log after earlier statistics has to
    // clear it first.
    std::string llog;
};

// Overrides nothing of the statistic; fails only if a tie is visited.
class BareEffect : public NetworkEffect
{
public:
    explicit BareEffect(const EffectInfo* pInfo) : NetworkEffect(pInfo)
    {
    }

    double calculateContribution(int) const override
    {
        return 0;
    }
};

// Only the endowment form is overridden; creation must reach it.
class EndowmentOnlyEffect : public BareEffect
{
public:
    using BareEffect::BareEffect;

    // The two overloads return different numbers, 17 and 23, so that the creation test can tell
    // which one was reached.
    double endowmentStatistic(Network*) override
    {
        return 17;
    }

    std::pair<double, double*> endowmentStatistic(Network*, bool) override
    {
        return {23, nullptr};
    }
};

// Declares the variables only: "friends" among 7 actors and "visits" from them to 4 events. The
// current networks are made by each test, in matching sizes, and put into a state.
struct Group
{
    Group() : data(2)
    {
        ActorSet* pActors = data.createActorSet("actors", 7);
        ActorSet* pEvents = data.createActorSet("events", 4);
        data.createOneModeNetworkData("friends", pActors);
        data.createNetworkData("visits", pActors, pEvents);
    }

    Data data;
};

EffectInfo info(const std::string& variable, const std::string& name = "probe")
{
    return EffectInfo(variable, name, "eval", 0.5, 0, "", "", "");
}

} // namespace

TEST(NetworkEffectTest, ConstructionLeavesTheEffectUnbound)
{
    EffectInfo description = info("friends");
    ProbeEffect effect(&description);
    EXPECT_EQ(effect.pEffectInfo(), &description);
    EXPECT_EQ(effect.parameter(), 0.5);
    effect.parameter(-2);
    EXPECT_EQ(effect.parameter(), -2);
    EXPECT_EQ(effect.period(), 0);
    EXPECT_EQ(effect.pCache(), nullptr);
    EXPECT_EQ(effect.pNetwork(), nullptr);
    EXPECT_EQ(effect.pData(), nullptr);
    EXPECT_EQ(effect.pNetworkCache(), nullptr);
    EXPECT_EQ(effect.stepType(), -1);
    EXPECT_FALSE(effect.egoEffect());
    for (const void* pTable : effect.tables())
    {
        EXPECT_EQ(pTable, nullptr);
    }
    // Asking for a statistic before binding is refused with an exception instead of following the
    // null network pointer.
    EXPECT_THROW(effect.evaluationStatistic(), std::logic_error);
}

TEST(NetworkEffectTest, InitializeBindsNetworkDataCacheStepTypeAndTables)
{
    Group group;
    OneModeNetwork friends(7, false);
    Network visits(7, 4);
    Network other(7, 7);
    State state;
    state.pNetwork("friends", &friends);
    state.pNetwork("visits", &visits);
    State second;
    // The second state has another network under the same name, so binding to the wrong state
    // would show in pNetwork().
    second.pNetwork("friends", &other);
    Cache cache;
    // Set before binding and different from the unbound -1, so the 2 found below must come from
    // the cache of this network.
    cache.pNetworkCache(&friends)->stepType(2);

    EffectInfo oneMode = info("friends");
    ProbeEffect effect(&oneMode);
    // The two-state form binds the first state only.
    effect.initialize(&group.data, &state, &second, 1, &cache);
    NetworkCache* pNetworkCache = cache.pNetworkCache(&friends);
    EXPECT_EQ(effect.period(), 1);
    EXPECT_EQ(effect.pCache(), &cache);
    EXPECT_EQ(effect.pNetwork(), &friends);
    EXPECT_EQ(effect.pData(), group.data.pNetworkData("friends"));
    EXPECT_EQ(effect.pNetworkCache(), pNetworkCache);
    EXPECT_EQ(effect.stepType(), 2);
    EXPECT_EQ(effect.n(), 7);
    std::vector<const void*> expected = {pNetworkCache->pTwoPathTable(),
        pNetworkCache->pReverseTwoPathTable(), pNetworkCache->pInStarTable(),
        pNetworkCache->pOutStarTable(), pNetworkCache->pCriticalInStarTable(),
        pNetworkCache->pRRTable(), pNetworkCache->pRFTable(), pNetworkCache->pRBTable(),
        pNetworkCache->pFRTable(), pNetworkCache->pBRTable()};
    EXPECT_EQ(effect.tables(), expected);
    for (const void* pTable : expected)
    {
        EXPECT_NE(pTable, nullptr);
    }

    EffectInfo twoMode = info("visits");
    ProbeEffect twoModeEffect(&twoMode);
    twoModeEffect.initialize(&group.data, &state, 0, &cache);
    std::vector<const void*> tables = twoModeEffect.tables();
    EXPECT_EQ(tables[2], cache.pNetworkCache(&visits)->pInStarTable());
    EXPECT_NE(tables[2], nullptr);
    // Takes out the in-star table, the one table a two-mode network has; the nine left must be
    // null.
    tables.erase(tables.begin() + 2);
    for (const void* pTable : tables)
    {
        EXPECT_EQ(pTable, nullptr);
    }
    // No receiver of a two-mode network sends a tie to the ego.
    visits.setTieValue(0, 0, 1);
    // The cache is turned to the ego before the effect is prepared for it, and the tie is already
    // set by then.
    cache.initialize(0);
    twoModeEffect.preprocessEgo(0);
    EXPECT_TRUE(twoModeEffect.outTieExists(0));
    EXPECT_FALSE(twoModeEffect.inTieExists(0));
}

TEST(NetworkEffectTest, MissingVariableFailsAfterStoringPeriodAndCache)
{
    Group group;
    OneModeNetwork friends(7, false);
    State state;
    state.pNetwork("friends", &friends);
    Cache cache;
    Cache otherCache;

    EffectInfo description = info("friends");
    ProbeEffect effect(&description);
    effect.initialize(&group.data, &state, 0, &cache);

    // Rebinding to a group without the variable keeps the earlier network.
    Data empty(2);
    try
    {
        effect.initialize(&empty, &state, 1, &otherCache);
        FAIL() << "no exception";
    }
    catch (const std::logic_error& e)
    {
        EXPECT_STREQ(e.what(), "Data for network variable 'friends' expected.");
    }
    // The failure leaves the effect half rebound: the new period and cache are stored and the data
    // pointer is null, while the network and its cache are still the earlier ones. It has to be
    // initialized again before further use.
    EXPECT_EQ(effect.period(), 1);
    EXPECT_EQ(effect.pCache(), &otherCache);
    EXPECT_EQ(effect.pData(), nullptr);
    EXPECT_EQ(effect.pNetwork(), &friends);
    EXPECT_EQ(effect.pNetworkCache(), cache.pNetworkCache(&friends));

    // The data knows the variable, the state does not.
    State noNetworks;
    EXPECT_THROW(effect.initialize(&group.data, &noNetworks, 0, &cache), std::logic_error);
}

// The two networks are filled independently: the given one decides which ties are summed, the
// bound one what each tie adds. Mixing up their roles would change the sums.
TEST(NetworkEffectTest, StatisticSumsTieStatisticsOfTheGivenNetworkOverOwnTables)
{
    Group group;
    std::mt19937 rng(11);
    OneModeNetwork own(7, false);
    Network summation(7, 7);
    tabletest::fillRandomly(own, 0.35, 0.5, rng);
    tabletest::fillRandomly(summation, 0.35, 0.5, rng);
    tabletest::Matrix a = tabletest::denseMatrix(own);
    tabletest::Matrix s = tabletest::denseMatrix(summation);

    State state;
    state.pNetwork("friends", &own);
    Cache cache;
    EffectInfo description = info("friends");
    ProbeEffect effect(&description);
    effect.initialize(&group.data, &state, 0, &cache);

    std::vector<double> expected(7, 0);
    double total = 0;
    for (int i = 0; i < 7; i++)
    {
        std::vector<int> twoPaths =
            tabletest::twoPathCounts(a, OUT_TIES, a, OUT_TIES, i, 7, 7);
        for (int j = 0; j < 7; j++)
        {
            if (s[i][j] != 0)
            {
                // The tie i to j comes from the given network, but the tie back, a[j][i], from the
                // bound one.
                expected[i] += 1000.0 * i + 10.0 * twoPaths[j] + (a[j][i] != 0 ? 1 : 0);
            }
        }
        total += expected[i];
    }

    std::pair<double, double*> result = effect.endowmentStatistic(&summation, true);
    // The caller owns the array. It is wrapped before the first check, so a failed assertion does
    // not leak it.
    std::unique_ptr<double[]> actorValues(result.second);
    // Exact comparison is sound here, since the terms are small whole numbers, which doubles add
    // without rounding.
    EXPECT_EQ(result.first, total);
    ASSERT_NE(actorValues, nullptr);
    for (int i = 0; i < 7; i++)
    {
        EXPECT_EQ(actorValues[i], expected[i]) << "ego " << i;
    }
    EXPECT_EQ(effect.creationStatistic(&summation), total);

    // The evaluation statistic runs the same loop on the bound network.
    effect.llog.clear();
    std::pair<double, double*> ownResult = effect.evaluationStatistic(false);
    EXPECT_EQ(ownResult.second, nullptr);
    std::string log = "init;";
    for (int i = 0; i < 7; i++)
    {
        std::string ego = std::to_string(i);
        log += "pre" + ego + ";next" + ego + ";ego" + ego + ";";
    }
    // The calculation is opened and closed once, and each ego goes through preparation, onNextEgo
    // and its statistic in that order, whether or not it has ties.
    EXPECT_EQ(effect.llog, log + "cleanup;");
}

TEST(NetworkEffectTest, NetworkWithoutSendersGivesZeroAndAnEmptyArray)
{
    Group group;
    OneModeNetwork own(7, false);
    own.setTieValue(0, 1, 1);
    State state;
    state.pNetwork("friends", &own);
    Cache cache;
    EffectInfo description = info("friends");
    ProbeEffect effect(&description);
    effect.initialize(&group.data, &state, 0, &cache);

    // The bound network has seven senders and a tie, this one has none, so the loop must follow
    // the given network. The array has length zero but is not null, and still has to be freed.
    Network noSenders(0, 7);
    std::pair<double, double*> result = effect.endowmentStatistic(&noSenders, true);
    std::unique_ptr<double[]> actorValues(result.second);
    EXPECT_EQ(result.first, 0);
    EXPECT_NE(actorValues, nullptr);
    EXPECT_EQ(effect.llog, "init;cleanup;");
}

TEST(NetworkEffectTest, CreationUsesAnOverriddenEndowmentStatistic)
{
    // Never bound: creation goes straight to the overridden endowment forms, which touch neither
    // network nor cache.
    EffectInfo description = info("friends");
    EndowmentOnlyEffect effect(&description);
    Network gained(7, 7);
    EXPECT_EQ(effect.creationStatistic(&gained), 17);
    EXPECT_EQ(effect.creationStatistic(&gained, true).first, 23);
}

TEST(NetworkEffectTest, MissingTieStatisticFailsOnlyWhenATieIsVisited)
{
    Group group;
    OneModeNetwork own(7, false);
    State state;
    state.pNetwork("friends", &own);
    Cache cache;
    EffectInfo description = info("friends", "bare");
    BareEffect effect(&description);
    effect.initialize(&group.data, &state, 0, &cache);
    EXPECT_EQ(effect.evaluationStatistic(), 0);

    // The effect holds a pointer to the network, so a tie added after binding is seen without
    // initializing again.
    own.setTieValue(4, 2, 1);
    try
    {
        effect.evaluationStatistic();
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "tieStatistic not implemented for bare");
    }
}
