/*
 * The tests build network objects with small R helpers, pass them to the one-mode and bipartite
 * readers, and compare what the Data then holds: ties, missing and structural flags, period flags,
 * settings and derived primary networks. The R side counts actors and observations from 1 and the
 * C++ side from 0, so the entry (1,2,1) is expected as the tie (0,1) with value 1, while error
 * messages keep the R numbers. Readers fill the Data step by step, and a fault stops them where it
 * is found. Several tests therefore check what an error leaves behind as well as its text, which
 * fixes the order in which a network is read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "RTestSupport.h"
#include "data/ActorSet.h"
#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "data/SettingInfo.h"
#include "network/Network.h"
#include "network/Permission_Type.h"
#include "rinterface/NetworkReaders.h"
#include "utils/RError.h"

#define R_NO_REMAP
#include <Rinternals.h>

using namespace korva;
using testsupport::evalR;
using testsupport::evalRObject;

namespace
{

typedef std::pair<int, int> Pair;
// Entries (ego, alter) from 0 to value.
typedef std::map<Pair, int> Entries;

// Returns the text of the RError that the body throws. Any other outcome is recorded as a failure
// here and gives an empty string, so a caller that expects a message also fails its own
// comparison. The readers are called directly, without the guard of an R routine, which is why
// errors arrive as C++ exceptions.
std::string messageOf(const std::function<void()>& body)
{
    try
    {
        body();
    }
    catch (const RError& e)
    {
        return e.what();
    }
    catch (const std::exception& e)
    {
        ADD_FAILURE() << "unexpected exception: " << e.what();
        return "";
    }
    ADD_FAILURE() << "no exception";
    return "";
}

// The network objects of the R side: an observation is a list of three
// integer matrices of (ego, alter, value) columns, actors from 1.
class NetworkReadersTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // R fills a matrix by columns, so with three rows each triple becomes one entry: c(1,2,1,
        // 2,3,2) gives the columns (1,2,1) and (2,3,2). NULL becomes a matrix of three rows and no
        // columns, an observation without entries of that kind.
        evalR("nrtObs <- function(ties = NULL, missing = NULL, structural = NULL) {"
              "  em <- function(e) matrix(as.integer(e), nrow = 3);"
              "  list(em(ties), em(missing), em(structural)) }");
        // The list of observations itself carries everything else as attributes. The period flags
        // have one element fewer than there are observations. An attribute given as NULL is not
        // stored at all, so a network without settings has no "settingsinfo".
        evalR("nrtNet <- function(name, obs, nodeSet = 'actors', uponly = NULL, downonly = NULL,"
              "                   settings = NULL, symmetric = FALSE, balmean = 0,"
              "                   structmean = 0) {"
              "  periods <- length(obs) - 1;"
              "  if (is.null(uponly)) uponly <- rep(FALSE, periods);"
              "  if (is.null(downonly)) downonly <- rep(FALSE, periods);"
              "  structure(obs, name = name, nodeSet = nodeSet, symmetric = symmetric,"
              "    balmean = balmean, structmean = structmean, averageInDegree = 0,"
              "    averageOutDegree = 0, uponly = uponly, downonly = downonly,"
              "    settingsinfo = settings) }");
        // The defaults are empty strings; a setting that lacks these elements altogether has to be
        // written as a plain list.
        evalR("nrtSetting <- function(id, type, covar = '', only = '')"
              "  list(id = id, type = type, covar = covar, only = only)");
    }

    // The fixture keeps each object for the rest of the test, so the returned SEXP is not
    // collected when later R code runs. The caller does not release it.
    SEXP object(const std::string& code)
    {
        lobjects.push_back(evalRObject(code));
        return lobjects.back()->get();
    }

    // Every tie of the observed network as (ego, alter) -> value.
    static Entries ties(const Network& network)
    {
        // Comparing the whole map with the expected one catches surplus ties as well as absent or
        // wrong ones.
        Entries result;
        for (TieIterator it = network.ties(); it.valid(); it.next())
        {
            result[Pair(it.ego(), it.alter())] = it.value();
        }
        return result;
    }

    std::vector<std::unique_ptr<testsupport::PreservedObject>> lobjects;
};

TEST_F(NetworkReadersTest, OneModeGroupStoresTiesFlagsPeriodsAndAttributes)
{
    Data data(3);
    const ActorSet* pActors = data.createActorSet("actors", 5);
    // Observation 1 ends with 0 to 1 as 1 and 1 to 2 as 2, since the tie 1 to 3 is set and then
    // removed. A missing or structural entry flags its pair for any value other than 0: (3,1,7)
    // flags it, (5,4,0) does not, and 3,4,1 followed by 3,4,0 leaves the pair unflagged. In
    // downonly c(0L, 2L) the 2 likewise counts as TRUE.
    SEXP group = object(
        "list(nrtNet('friends', list("
        // Tie values in order: a later entry replaces an earlier one, 0
        // removes the tie; a 0 on the diagonal states what is there anyway.
        // A valued tie is kept where it is structural.
        "  nrtObs(c(1,2,1, 2,3,2, 1,3,1, 1,3,0, 4,4,0), c(4,5,1, 5,4,0, 3,1,7),"
        "         c(2,1,1, 2,3,1)),"
        "  nrtObs(),"
        "  nrtObs(c(5,1,1), NULL, c(3,4,1, 3,4,0))),"
        "  uponly = c(TRUE, FALSE), downonly = c(0L, 2L), symmetric = TRUE,"
        "  balmean = 0.25, structmean = 0.5))");
    setupOneModeGroup(group, &data);

    ASSERT_EQ(data.rDependentVariableData().size(), 1u);
    OneModeNetworkLongitudinalData* pNet = data.pOneModeNetworkData("friends");
    ASSERT_NE(pNet, nullptr);
    EXPECT_EQ(pNet->pActorSet(), pActors);
    EXPECT_TRUE(pNet->symmetric());
    EXPECT_EQ(pNet->balanceMean(), 0.25);
    EXPECT_EQ(pNet->structuralMean(), 0.5);
    EXPECT_TRUE(pNet->rSettingNames().empty());
    EXPECT_TRUE(data.rSimVariableData().empty());
    // Two periods for three observations.
    EXPECT_TRUE(pNet->upOnly(0));
    EXPECT_FALSE(pNet->upOnly(1));
    EXPECT_FALSE(pNet->downOnly(0));
    EXPECT_TRUE(pNet->downOnly(1));

    const std::vector<Entries> expectedTies = {
        {{{0, 1}, 1}, {{1, 2}, 2}}, {}, {{{4, 0}, 1}}};
    const std::vector<std::set<Pair>> expectedMissing = {{{3, 4}, {2, 0}}, {}, {}};
    const std::vector<std::set<Pair>> expectedStructural = {{{1, 0}, {1, 2}}, {}, {}};
    // All pairs are checked, not just the flagged ones, so a flag stored for the wrong pair,
    // direction or observation shows up. The diagonal is left out because a one-mode network has
    // no loops.
    for (int t = 0; t < 3; t++)
    {
        EXPECT_EQ(ties(*pNet->pNetwork(t)), expectedTies[t]) << "observation " << t;
        for (int i = 0; i < 5; i++)
        {
            for (int j = 0; j < 5; j++)
            {
                if (i == j)
                {
                    continue;
                }
                EXPECT_EQ(pNet->missing(i, j, t), expectedMissing[t].count(Pair(i, j)) == 1)
                    << i << "," << j << " at " << t;
                EXPECT_EQ(pNet->structural(i, j, t), expectedStructural[t].count(Pair(i, j)) == 1)
                    << i << "," << j << " at " << t;
            }
        }
    }
    // The properties were derived after the values were in.
    ASSERT_NE(pNet->pNetworkLessMissing(0), nullptr);
    // Neither missing pair, (3,4) or (2,0), carries a tie, so both observed ties remain.
    EXPECT_EQ(pNet->pNetworkLessMissing(0)->tieCount(), 2);
}

TEST_F(NetworkReadersTest, BipartiteGroupReadsSendersAndReceiversSeparately)
{
    Data data(2);
    const ActorSet* pPupils = data.createActorSet("pupils", 3);
    const ActorSet* pClubs = data.createActorSet("clubs", 2);
    // The entry (2,2,1) is no loop here, as pupil 2 and club 2 belong to different sets. The value
    // 4 from pupil 3 to club 1 is allowed because that pair is structural. The other structural
    // pair, pupil 1 and club 1, has no tie at this observation but still counts, which makes the
    // structural network hold two.
    SEXP group = object(
        "list(nrtNet('member', list("
        "  nrtObs(c(2,2,1, 3,1,4), c(1,2,1), c(1,1,1, 3,1,1)),"
        "  nrtObs(c(1,1,1))), nodeSet = c('pupils', 'clubs'), uponly = TRUE),"
        "  nrtNet('second', list(nrtObs(), nrtObs()), nodeSet = c('clubs', 'pupils')))");
    setupBipartiteGroup(group, &data);

    ASSERT_EQ(data.rDependentVariableData().size(), 2u);
    NetworkLongitudinalData* pNet = data.pNetworkData("member");
    ASSERT_NE(pNet, nullptr);
    EXPECT_FALSE(pNet->oneModeNetwork());
    EXPECT_EQ(pNet->pSenders(), pPupils);
    EXPECT_EQ(pNet->pReceivers(), pClubs);
    EXPECT_TRUE(pNet->upOnly(0));
    EXPECT_FALSE(pNet->downOnly(0));
    EXPECT_EQ(ties(*pNet->pNetwork(0)), (Entries{{{1, 1}, 1}, {{2, 0}, 4}}));
    EXPECT_EQ(ties(*pNet->pNetwork(1)), (Entries{{{0, 0}, 1}}));
    EXPECT_TRUE(pNet->missing(0, 1, 0));
    EXPECT_FALSE(pNet->missing(0, 1, 1));
    EXPECT_TRUE(pNet->structural(0, 0, 0));
    EXPECT_EQ(pNet->pStructuralTieNetwork(0)->tieCount(), 2);
    EXPECT_NE(pNet->pNetworkLessMissing(1), nullptr);

    // The same two sets in the opposite order: the first name in nodeSet gives the senders, the
    // second the receivers, whatever order the sets were created in.
    NetworkLongitudinalData* pSecond = data.pNetworkData("second");
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pSecond->pSenders(), pClubs);
    EXPECT_EQ(pSecond->pReceivers(), pPupils);
}

TEST_F(NetworkReadersTest, ObservationReadersFillOnlyTheirObservation)
{
    Data data(3);
    data.createActorSet("a", 4);
    data.createActorSet("b", 2);
    OneModeNetworkLongitudinalData* pOneMode =
        data.createOneModeNetworkData("f", data.pActorSet("a"));
    NetworkLongitudinalData* pTwoMode =
        data.createNetworkData("m", data.pActorSet("a"), data.pActorSet("b"));
    // One object serves both readers, since its alters stay within the two actors of set "b". The
    // observation argument counts from 0, so the one-mode data get it at the second observation
    // and the two-mode data at the third; elsewhere nothing may appear.
    SEXP observation = object("nrtObs(c(4,2,1), c(1,2,1), c(2,1,1))");
    setupOneModeNetwork(observation, pOneMode, 1);
    setupBipartiteNetwork(observation, pTwoMode, 2);
    for (int t = 0; t < 3; t++)
    {
        EXPECT_EQ(pOneMode->tieValue(3, 1, t), t == 1 ? 1 : 0);
        EXPECT_EQ(pOneMode->missing(0, 1, t), t == 1);
        EXPECT_EQ(pOneMode->structural(1, 0, t), t == 1);
        EXPECT_EQ(pTwoMode->tieValue(3, 1, t), t == 2 ? 1 : 0);
        EXPECT_EQ(pTwoMode->missing(0, 1, t), t == 2);
        EXPECT_EQ(pTwoMode->structural(1, 0, t), t == 2);
    }
}

TEST_F(NetworkReadersTest, SettingsAreStoredInOrderWithTheirPermissions)
{
    Data data(2);
    data.createActorSet("actors", 3);
    // The last setting is written by hand with its elements in another order, without covar and
    // only, and with an extra element: elements are found by name, absent ones count as empty and
    // unknown ones are ignored. For only, "up" and "down" restrict; "upward" is neither and gives
    // BOTH, just like an empty value.
    SEXP group = object(
        "list(nrtNet('friends', list(nrtObs(), nrtObs()), settings = list("
        "  nrtSetting('u', 'universal', only = 'up'),"
        "  nrtSetting('p', 'primary', only = 'down'),"
        "  nrtSetting('d', 'dyadic', covar = 'near', only = 'upward'),"
        "  list(type = 'dyadic', id = 'e', extra = 'x'))))");
    setupOneModeGroup(group, &data);

    const std::vector<SettingInfo>& rSettings =
        data.pOneModeNetworkData("friends")->rSettingNames();
    ASSERT_EQ(rSettings.size(), 4u);
    const char* ids[] = {"u", "p", "d", "e"};
    const char* types[] = {"universal", "primary", "dyadic", "dyadic"};
    const char* covars[] = {"", "", "near", ""};
    const Permission_Type permissions[] = {Permission_Type::UP, Permission_Type::DOWN,
        Permission_Type::BOTH, Permission_Type::BOTH};
    for (std::size_t s = 0; s < rSettings.size(); s++)
    {
        EXPECT_EQ(rSettings[s].getId(), ids[s]);
        EXPECT_EQ(rSettings[s].getSettingType(), types[s]);
        EXPECT_EQ(rSettings[s].getCovarName(), covars[s]);
        EXPECT_EQ(rSettings[s].getPermType(), permissions[s]) << s;
    }
}

// The primary network data against the definition, recomputed pair by pair:
// i and j (i != j) are linked when tied in either direction or when they
// share a neighbour.
TEST_F(NetworkReadersTest, PrimaryNetworkDataHoldTheObservedPrimaryLayers)
{
    const int n = 9;
    const int observations = 3;
    // The fixed seed makes a run repeatable. The ties may still differ between standard libraries,
    // because the distribution's algorithm is not prescribed; that does no harm, as the
    // expectation is computed from the ties actually drawn.
    std::mt19937 random(17);
    std::bernoulli_distribution tie(0.12);
    std::vector<std::vector<std::vector<bool>>> adjacency(observations,
        std::vector<std::vector<bool>>(n, std::vector<bool>(n, false)));
    std::ostringstream code;
    code << "list(nrtNet('friends', list(";
    for (int t = 0; t < observations; t++)
    {
        std::ostringstream entries;
        bool first = true;
        for (int i = 0; i < n; i++)
        {
            for (int j = 0; j < n; j++)
            {
                if (i != j && tie(random))
                {
                    // Each drawn tie is recorded twice: in adjacency from 0 for the expectation
                    // and in the R code from 1 for the reader. Its value is 1, since these ties
                    // are not all structural and other values would be refused.
                    adjacency[t][i][j] = true;
                    entries << (first ? "" : ",") << i + 1 << "," << j + 1 << ",1";
                    first = false;
                }
            }
        }
        // Missing and structural flags of the observed network stay out of
        // the primary data.
        code << (t ? "," : "") << "nrtObs(c(" << entries.str() << "), c(1,2,1, 3,4,1), c(2,1,1))";
    }
    // The network has both a universal and a primary setting, and the reader then adds the derived
    // network "primary(friends)" to the simulation variables.
    code << "), settings = list(nrtSetting('u', 'universal'), nrtSetting('p', 'primary'))))";

    Data data(observations);
    const ActorSet* pActors = data.createActorSet("actors", n);
    setupOneModeGroup(object(code.str()), &data);

    ASSERT_EQ(data.rSimVariableData().size(), 1u);
    OneModeNetworkLongitudinalData* pPrimary = data.pOneModeSimNetworkData("primary(friends)");
    ASSERT_NE(pPrimary, nullptr);
    EXPECT_EQ(pPrimary->pActorSet(), pActors);
    EXPECT_TRUE(pPrimary->rSettingNames().empty());
    // Not a dependent variable: only the observed network is one.
    EXPECT_EQ(data.rDependentVariableData().size(), 1u);

    for (int t = 0; t < observations; t++)
    {
        const auto& a = adjacency[t];
        // Direction is dropped here, so the expected network is symmetric although the observed
        // one need not be.
        auto neighbours = [&](int x, int y) { return a[x][y] || a[y][x]; };
        Entries expected;
        for (int i = 0; i < n; i++)
        {
            for (int j = 0; j < n; j++)
            {
                if (i == j)
                {
                    continue;
                }
                bool linked = neighbours(i, j);
                // Ties 0 to 1 and 2 to 1 make 1 a shared neighbour and link 0 and 2 both ways,
                // with no tie between them. The search stops at the first such h, and a pair
                // already tied skips it.
                for (int h = 0; h < n && !linked; h++)
                {
                    linked = h != i && h != j && neighbours(i, h) && neighbours(j, h);
                }
                if (linked)
                {
                    expected[Pair(i, j)] = 1;
                }
            }
        }
        // With no expected links the comparison below would hold for an empty result too and prove
        // little.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(ties(*pPrimary->pNetwork(t)), expected) << "observation " << t;
        EXPECT_EQ(pPrimary->pMissingTieNetwork(t)->tieCount(), 0);
        EXPECT_EQ(pPrimary->pStructuralTieNetwork(t)->tieCount(), 0);
        EXPECT_NE(pPrimary->pNetworkLessMissing(t), nullptr);
    }
}

// A ministep sets a tie to 1 - v: only 0 and 1 toggle. Ties that start a
// period and are not structural must be one of them; any value is kept at a
// structural tie and at the last observation, which starts no period.
TEST_F(NetworkReadersTest, TiesThatTheSimulationMayChangeMustBeZeroOrOne)
{
    // Three observations make two periods, so the first and second observations start one and the
    // third does not.
    Data data(3);
    data.createActorSet("actors", 3);
    data.createActorSet("clubs", 4);
    // In the first observation the plain tie has the value 1, and 11 and -5 stand at structural
    // pairs. The last observation holds 2 and -2147483647 without any structural flag. The latter
    // is the smallest integer R can hold, because the next one down is its NA.
    SEXP kept = object(
        "list(nrtNet('kept', list(nrtObs(c(1,2,1, 2,3,11, 3,1,-5), NULL, c(2,3,1, 3,1,1)),"
        "  nrtObs(c(1,3,1)), nrtObs(c(1,2,2, 3,2,-2147483647)))))");
    setupOneModeGroup(kept, &data);
    EXPECT_EQ(ties(*data.pNetworkData("kept")->pNetwork(0)),
        (Entries{{{0, 1}, 1}, {{1, 2}, 11}, {{2, 0}, -5}}));
    EXPECT_EQ(ties(*data.pNetworkData("kept")->pNetwork(2)),
        (Entries{{{0, 1}, 2}, {{2, 1}, -2147483647}}));

    const struct
    {
        const char* routine;
        const char* network;
        const char* message;
    } cases[] = {
        {"OneMode", "nrtNet('a', list(nrtObs(c(1,2,1, 2,3,2)), nrtObs(), nrtObs()))",
         "OneMode: network \"a\", observation 1: the tie from actor 2 to actor 3 has the "
         "value 2, but a tie that the simulation may change (not structural) must be 0 or 1"},
        // Structural at another observation, or missing, does not count.
        {"OneMode", "nrtNet('b', list(nrtObs(NULL, NULL, c(3,1,1)),"
         "  nrtObs(c(3,1,-2147483647), c(3,1,1)), nrtObs()))",
         "OneMode: network \"b\", observation 2: the tie from actor 3 to actor 1 has the "
         "value -2147483647, but a tie that the simulation may change (not structural) must "
         "be 0 or 1"},
        {"Bipartite", "nrtNet('c', list(nrtObs(c(3,4,-1)), nrtObs(), nrtObs()),"
         "  nodeSet = c('actors', 'clubs'))",
         "Bipartite: network \"c\", observation 1: the tie from actor 3 to actor 4 has the "
         "value -1, but a tie that the simulation may change (not structural) must be 0 or 1"},
    };
    for (const auto& c : cases)
    {
        SEXP group = object(std::string("list(") + c.network + ")");
        EXPECT_EQ(messageOf([&]() {
            // The routine's name picks the reader and also begins the expected message, so a case
            // must name the reader that suits its network.
            if (std::string(c.routine) == "OneMode")
            {
                setupOneModeGroup(group, &data);
            }
            else
            {
                setupBipartiteGroup(group, &data);
            }
        }), c.message);
    }
}

TEST_F(NetworkReadersTest, WhatWasReadBeforeAnErrorStays)
{
    Data data(2);
    data.createActorSet("actors", 4);
    // The first network is complete, the second fails at its single setting
    // (after its data exist and the setting is stored), the third is never
    // reached.
    SEXP settingsFault = object(
        "list(nrtNet('first', list(nrtObs(c(1,2,1)), nrtObs()),"
        "       settings = list(nrtSetting('u', 'universal'), nrtSetting('p', 'primary'))),"
        "     nrtNet('second', list(nrtObs(c(1,2,1)), nrtObs()),"
        "       settings = list(nrtSetting('u', 'universal'))),"
        "     nrtNet('third', list(nrtObs(), nrtObs())))");
    EXPECT_EQ(messageOf([&]() { setupOneModeGroup(settingsFault, &data); }),
        "if setting are present use universal and primary");
    // "first" and "second" were created, "third" was not, and "first" alone got as far as its
    // primary network.
    ASSERT_EQ(data.rDependentVariableData().size(), 2u);
    ASSERT_EQ(data.rSimVariableData().size(), 1u);
    EXPECT_NE(data.pOneModeSimNetworkData("primary(first)"), nullptr);
    OneModeNetworkLongitudinalData* pSecond = data.pOneModeNetworkData("second");
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pSecond->rSettingNames().size(), 1u);
    // The settings are read before the observations, so the tie that the object gives for "second"
    // was never stored.
    EXPECT_EQ(pSecond->pNetwork(0)->tieCount(), 0);
    EXPECT_EQ(data.pOneModeNetworkData("third"), nullptr);

    // Entries before a faulty one are stored; nothing after it.
    SEXP entryFault = object(
        "list(nrtNet('fourth', list(nrtObs(c(1,2,1, 3,3,1, 2,3,1)), nrtObs()),"
        "       settings = list(nrtSetting('u', 'universal'), nrtSetting('p', 'primary'))))");
    // Entry 1 is stored, entry 2 is a loop with a value other than 0 and stops the reader, and
    // entry 3 (2 to 3) never arrives. A loop entry of value 0 would pass, as it does in the first
    // test.
    EXPECT_EQ(messageOf([&]() { setupOneModeGroup(entryFault, &data); }),
        "OneMode: network \"fourth\", observation 1, ties, entry 2: ego and alter are both "
        "actor 3, but the network has no loops");
    OneModeNetworkLongitudinalData* pFourth = data.pOneModeNetworkData("fourth");
    ASSERT_NE(pFourth, nullptr);
    EXPECT_EQ(ties(*pFourth->pNetwork(0)), (Entries{{{0, 1}, 1}}));
    EXPECT_EQ(pFourth->rSettingNames().size(), 2u);
    // No primary data for a network whose observations failed.
    EXPECT_EQ(data.pOneModeSimNetworkData("primary(fourth)"), nullptr);

    // One observation for a group of two. The count is compared after the network data are
    // created, so "m" exists in spite of the error.
    SEXP countFault = object("list(nrtNet('m', list(nrtObs()), nodeSet = c('actors', 'actors')))");
    EXPECT_EQ(messageOf([&]() { setupBipartiteGroup(countFault, &data); }),
        "wrong number of observations in bipartite");
    EXPECT_NE(data.pNetworkData("m"), nullptr);
}

TEST_F(NetworkReadersTest, FaultsFoundBeforeTheNetworkDataExistCreateNothing)
{
    Data data(2);
    data.createActorSet("actors", 3);
    // The second case drops an attribute by giving it as NULL. All cases share one Data, so the
    // check after the loop shows that none of them created a network before its fault was found.
    const std::pair<const char*, const char*> cases[] = {
        {"list(nrtNet('f', list(nrtObs(), nrtObs()), nodeSet = 'nobody'))",
            "OneMode: network \"f\": \"nodeSet\" names the actor set \"nobody\", which the group "
            "does not have"},
        {"list(structure(nrtNet('f', list(nrtObs(), nrtObs())), structmean = NULL))",
            "OneMode: network \"f\": the attribute \"structmean\" is missing"},
        {"list(nrtNet('f', list(nrtObs(), nrtObs()), settings = 'universal'))",
            "OneMode: network \"f\": \"settingsinfo\": expected a list, found character"},
    };
    for (const auto& c : cases)
    {
        SEXP group = object(c.first);
        EXPECT_EQ(messageOf([&]() { setupOneModeGroup(group, &data); }), c.second);
    }
    EXPECT_TRUE(data.rDependentVariableData().empty());
}

} // namespace
