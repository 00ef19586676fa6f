// The scores of a simulated period laid out by the effect rows, and the
// simulated networks as R objects.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "RTestSupport.h"
#include "rinterface/RoutineTestSupport.h"
#include "data/ActorSet.h"
#include "data/ConstantCovariate.h"
#include "data/Data.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "engine/EpochSimulation.h"
#include "engine/NetworkVariable.h"
#include "model/Model.h"
#include "model/State.h"
#include "network/Network.h"
#include "network/TieIterator.h"
#include "rinterface/ExternalPointers.h"
#include "rinterface/Routines.h"
#include "rinterface/SimulatedVariables.h"
#include "rinterface/StatisticResults.h"
#include "statistics/StatisticCalculator.h"

#define R_NO_REMAP
#include <Rinternals.h>

using namespace korva;
using testsupport::catchRError;
using testsupport::evalR;
using testsupport::evalRObject;
using testsupport::PreservedObject;

namespace
{

// The integer matrix m as rows of its entries.
std::vector<std::vector<int>> matrixRows(SEXP m)
{
    // EXPECT is used here because gtest's ASSERT macros return without a value and so cannot stand
    // in a function that returns one. A wrong type or shape is recorded as a failure and the
    // reading goes on.
    EXPECT_EQ(TYPEOF(m), INTSXP);
    SEXP dim = Rf_getAttrib(m, R_DimSymbol);
    EXPECT_EQ(XLENGTH(dim), 2);
    const int rows = INTEGER(dim)[0];
    const int columns = INTEGER(dim)[1];
    std::vector<std::vector<int>> result(rows, std::vector<int>(columns));
    for (int r = 0; r < rows; r++)
    {
        for (int c = 0; c < columns; c++)
        {
            // R stores matrices by column, so entry (r, c) lies at r + c * rows. In a matrix of 6
            // rows, row 2 of column 1 is element 2 + 1 * 6 = 8.
            result[r][c] = INTEGER(m)[r + c * rows];
        }
    }
    return result;
}

// One group of 5 actors with 3 observations of the network "friends" and a
// constant covariate "cov". The frames hold the basic rates of both periods,
// an out-degree rate, a covariate rate and three evaluation effects.
class SimulatedResultsTest : public testsupport::RoutineTest
{
protected:
    // The order matters: the ties are stored before calculateProperties, and the group is complete
    // before publishGroups, whose pointer createModel passes on to the effects routine.
    SimulatedResultsTest()
    {
        lpData = new Data(3);
        // From here the base fixture owns the data and deletes it through lgroups; lpData only
        // borrows it.
        lgroups.push_back(lpData);
        ActorSet* pActors = lpData->createActorSet("actors", 5);
        lpFriends = lpData->createOneModeNetworkData("friends", pActors);
        // The arguments are sender, receiver, observation and value. Each period changes two ties:
        // the first drops 2 -> 3 and adds 1 -> 2, the second drops 0 -> 1 and adds 4 -> 0.
        lpFriends->tieValue(0, 1, 0, 1);
        lpFriends->tieValue(2, 3, 0, 1);
        lpFriends->tieValue(0, 1, 1, 1);
        lpFriends->tieValue(1, 2, 1, 1);
        lpFriends->tieValue(1, 2, 2, 1);
        lpFriends->tieValue(4, 0, 2, 1);
        lpFriends->calculateProperties();
        ConstantCovariate* pCov = lpData->createConstantCovariate("cov", pActors);
        for (int i = 0; i < 5; i++)
        {
            // The values run from -1 for actor 0 through 0 for actor 2 to 1 for actor 4, so the
            // covariate rate differs between actors.
            pCov->value(i, 0.5 * i - 1);
        }
        publishGroups();

        // The tests address rows by position, so this order is fixed: 0 and 1 are the basic rates,
        // 2 is outRate, 3 is RateX on cov, and 4 to 6 are density, recip and transTrip.
        const std::string frames = "list(rbind(rate_rows(1:2, name = 'friends', initialValue = 4), "
            "effects_frame(c('outRate', 'RateX'), type = 'rate', name = 'friends', "
            "rateType = c('structural', 'covariate'), interaction1 = c('', 'cov'), "
            "initialValue = c(0.1, -0.2)), "
            "effects_frame(c('density', 'recip', 'transTrip'), name = 'friends', "
            "initialValue = c(-1, 1, 0.3))))";
        createModel(frames);
    }

    // Simulates period 1 (from 0) with scores.
    EpochSimulation& simulate(int seed)
    {
        // Scores are switched on before the simulation is built and run, since the tests read them
        // afterwards.
        model()->needScores(true);
        lpSimulation = std::make_unique<EpochSimulation>(lpData, model());
        testsupport::withRSeed(seed, [&] { lpSimulation->runEpoch(1); });
        return *lpSimulation;
    }

    // Valid only after simulate, which creates lpSimulation. The cast gives null if the variable
    // is not a network.
    NetworkVariable* friends() const
    {
        return dynamic_cast<NetworkVariable*>(lpSimulation->pVariable("friends"));
    }

    Data* lpData;
    OneModeNetworkLongitudinalData* lpFriends;
    // As a member of the derived class it is destroyed before the base destructor runs, so the
    // simulation is gone before the data and model it was built from are deleted.
    std::unique_ptr<EpochSimulation> lpSimulation;
};

TEST_F(SimulatedResultsTest, ScoresAreTheSimulationsPerRow)
{
    const EffectRows rows(lframes->get(), model(), "test");
    ASSERT_EQ(rows.size(), 7);
    EpochSimulation& simulation = simulate(17);
    const DependentVariable* pFriends = simulation.pVariable("friends");
    ASSERT_NE(pFriends, nullptr);
    // The calculator reads the simulated end state.
    const StatisticCalculator calculator(lpData, model(), simulation.pState(), 1);

    // The fill values 7 and 42 are markers: an entry that getStatistics leaves unwritten keeps its
    // marker, so the expected zeros of row 0 prove that it was written.
    std::vector<double> statistics(7, 7.0);
    std::vector<double> scores(7, 42.0);
    getStatistics(rows, calculator, 1, 0, lpData, &simulation, &statistics, &scores);

    const std::vector<EffectRow>& r = rows.rRows();
    // The basic rate of the other period scores 0; that of the period reads
    // the variable's score.
    EXPECT_EQ(statistics[0], 0.0);
    EXPECT_EQ(scores[0], 0.0);
    EXPECT_EQ(scores[1], pFriends->basicRateScore());
    EXPECT_EQ(statistics[1], calculator.distance(lpFriends, 1));
    EXPECT_EQ(scores[2], pFriends->outDegreeScore(friends()));
    EXPECT_EQ(scores[3], pFriends->constantCovariateScore(lpData->pConstantCovariate("cov")));
    for (int j = 2; j < 7; j++)
    {
        EXPECT_EQ(statistics[j], calculator.statistic(r[j].lpEffectInfo)) << j;
    }
    // This loop starts at 4 because the scores of the rate rows 2 and 3 come from the variable's
    // own getters, checked above, while evaluation scores are looked up by effect.
    for (int j = 4; j < 7; j++)
    {
        EXPECT_EQ(scores[j], simulation.score(r[j].lpEffectInfo)) << j;
    }
    // A real run accumulates non-zero scores, so equality above is not 0 == 0.
    EXPECT_NE(scores[1], 0.0);
    EXPECT_NE(scores[2], 0.0);
    EXPECT_NE(scores[3], 0.0);
    EXPECT_NE(scores[4], 0.0);

    // The scores must have room for every row.
    std::vector<double> tooShort(6, 0.0);
    // Six entries for seven rows is one too few. A null score vector is refused as well when a
    // simulation is given.
    EXPECT_THROW(getStatistics(rows, calculator, 1, 0, lpData, &simulation, &statistics,
        &tooShort), std::invalid_argument);
    EXPECT_THROW(getStatistics(rows, calculator, 1, 0, lpData, &simulation, &statistics,
        nullptr), std::invalid_argument);
}

TEST_F(SimulatedResultsTest, UnknownRateEffectsRaiseTheirErrors)
{
    simulate(3);
    const StatisticCalculator calculator(lpData, model(), lpSimulation->pState(), 1);
    struct Case
    {
        const char* edit;
        const char* message;
    };
    // R counts from 1, so index 3 is the outRate row and index 4 the RateX row. The second case
    // keeps a known name but changes its type, and the message still reports the name.
    const Case cases[] = {
        {"f[[1]]$shortName[3] <- 'oddRate'", "Unexpected rate effect oddRate\n"},
        {"f[[1]]$rateType[3] <- 'diffusion'", "Unexpected rate effect outRate\n"},
        {"f[[1]]$interaction1[4] <- 'nothing'", "No individual covariate named nothing."},
    };
    for (const Case& c : cases)
    {
        Rf_defineVar(Rf_install("simframes"), lframes->get(), R_GlobalEnv);
        // Assigning into f changes a copy, as R values do, so lframes stays intact and each case
        // starts from the unedited frames.
        auto pFrames = evalRObject(std::string("{ f <- simframes; ") + c.edit + "; f }");
        const EffectRows rows(pFrames->get(), model(), "test");
        std::vector<double> statistics(7, 0.0);
        std::vector<double> scores(7, 0.0);
        auto error = catchRError([&]() {
            getStatistics(rows, calculator, 1, 0, lpData, lpSimulation.get(), &statistics,
                &scores);
        });
        EXPECT_TRUE(error.raised) << c.edit;
        EXPECT_EQ(error.message, c.message);
        // Without a simulation no score lookup is made.
        getStatistics(rows, calculator, 1, 0, lpData, nullptr, &statistics, &scores);
    }
}

TEST_F(SimulatedResultsTest, SimulatedNetworkAsEdgeListAndAdjacency)
{
    simulate(29);
    const Network& network = *friends()->pNetwork();
    // Without ties the edge list comparisons would hold trivially.
    ASSERT_GT(network.tieCount(), 0);
    std::vector<std::vector<int>> expected;
    for (TieIterator iter = network.ties(); iter.valid(); iter.next())
    {
        // Actors are shifted to R's counting from 1. The rows are compared in order, so the edge
        // list must follow the iterator's order too.
        expected.push_back({iter.ego() + 1, iter.alter() + 1, iter.value()});
    }
    auto pEdges = std::make_unique<PreservedObject>(var_to_sexp(friends()));
    EXPECT_EQ(matrixRows(pEdges->get()), expected);
    auto pSame = std::make_unique<PreservedObject>(net_to_sexp(&network));
    EXPECT_EQ(matrixRows(pSame->get()), expected);

    auto pAdjacency = std::make_unique<PreservedObject>(getAdjacency(network));
    const std::vector<std::vector<int>> adjacency = matrixRows(pAdjacency->get());
    // The sizes are asserted first because the loops below index without bounds checks.
    ASSERT_EQ(adjacency.size(), 5u);
    for (int i = 0; i < 5; i++)
    {
        ASSERT_EQ(adjacency[i].size(), 5u);
        for (int j = 0; j < 5; j++)
        {
            EXPECT_EQ(adjacency[i][j], network.tieValue(i, j)) << i << "," << j;
        }
    }
}

TEST(SimulatedVariablesTest, EdgeListShapesAndValues)
{
    Network empty(3, 4);
    auto pNone = std::make_unique<PreservedObject>(getEdgeList(empty));
    EXPECT_EQ(TYPEOF(pNone->get()), INTSXP);
    // The dimensions are read directly because matrixRows returns an empty vector for zero rows
    // and would lose the column count. The 3 expected below counts the columns sender, receiver
    // and value, not the senders.
    SEXP dim = Rf_getAttrib(pNone->get(), R_DimSymbol);
    ASSERT_EQ(XLENGTH(dim), 2);
    EXPECT_EQ(INTEGER(dim)[0], 0);
    EXPECT_EQ(INTEGER(dim)[1], 3);

    // Two-mode, valued: rows by sender then receiver, 1-based.
    Network network(3, 4);
    // The ties are set out of order to show that the rows come out sorted: 2 -> 0 is set first but
    // ends as the last row, {3, 1, 1}.
    network.setTieValue(2, 0, 1);
    network.setTieValue(0, 3, 2);
    network.setTieValue(0, 1, 1);
    auto pEdges = std::make_unique<PreservedObject>(getEdgeList(network));
    EXPECT_EQ(matrixRows(pEdges->get()),
        (std::vector<std::vector<int>>{{1, 2, 1}, {1, 4, 2}, {3, 1, 1}}));
    // With 3 senders and 4 receivers, a transposed result would have the wrong shape. Tie 0 -> 3
    // of value 2 appears as the last entry of the first row.
    auto pAdjacency = std::make_unique<PreservedObject>(getAdjacency(network));
    EXPECT_EQ(matrixRows(pAdjacency->get()),
        (std::vector<std::vector<int>>{{0, 1, 0, 2}, {0, 0, 0, 0}, {1, 0, 0, 0}}));
    EXPECT_THROW(net_to_sexp(nullptr), std::invalid_argument);
}

} // namespace
