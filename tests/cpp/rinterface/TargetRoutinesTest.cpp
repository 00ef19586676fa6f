#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RTestSupport.h"
#include "rinterface/RoutineTestSupport.h"
#include "data/ActorSet.h"
#include "data/Data.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "model/Model.h"
#include "model/State.h"
#include "rinterface/ExternalPointers.h"
#include "rinterface/Routines.h"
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

// One group of 4 actors with 3 observations of the network "friends": the
// tie 0 -> 1 appears in the first period, 1 -> 2 in the second. The model
// has the basic rates of both periods and a density evaluation row; R's
// variable `frames` holds the frames with their effect pointers.
class TargetRoutinesTest : public testsupport::RoutineTest
{
protected:
    TargetRoutinesTest()
    {
        Data* pData = new Data(3);
        lgroups.push_back(pData);
        ActorSet* pActors = pData->createActorSet("actors", 4);
        OneModeNetworkLongitudinalData* pFriends =
            pData->createOneModeNetworkData("friends", pActors);
        pFriends->tieValue(0, 1, 1, 1);
        pFriends->tieValue(0, 1, 2, 1);
        pFriends->tieValue(1, 2, 2, 1);
        pFriends->calculateProperties();
        publishGroups();

        createModel("list(rbind(rate_rows(1:2, name = 'friends'), "
            "effects_frame('density', name = 'friends')))");
    }

    // getTargets with the fixture's objects.
    SEXP targets(SEXP parallelRun, SEXP actorStatistics)
    {
        SEXP result = R_NilValue;
        auto error = catchRError([&]() {
            result = getTargets(lgroupsPointer->get(), modelPointer(), lframes->get(),
                parallelRun, actorStatistics, R_NilValue);
        });
        EXPECT_FALSE(error.raised) << error.message;
        return result;
    }

};

TEST_F(TargetRoutinesTest, AnyParallelRunValueSetsTheFlagForGood)
{
    targets(R_NilValue, R_NilValue);
    EXPECT_FALSE(model()->parallelRun());
    // FALSE sets it too: only NULL leaves the flag alone.
    auto pFalse = evalRObject("FALSE");
    SEXP result = targets(pFalse->get(), R_NilValue);
    EXPECT_TRUE(model()->parallelRun());
    EXPECT_TRUE(Rf_isMatrix(result));
    targets(R_NilValue, R_NilValue);
    EXPECT_TRUE(model()->parallelRun());

    model()->parallelRun(false);
    auto pOne = evalRObject("1L");
    targets(pFalse->get(), pOne->get());
    EXPECT_TRUE(model()->parallelRun());
}

TEST_F(TargetRoutinesTest, StatisticsWithoutSimulationLeaveTheScoresAlone)
{
    const EffectRows rows(lframes->get(), model(), "test");
    ASSERT_EQ(rows.size(), 3);
    const Data* pData = lgroups[0];
    State state(pData, 2, false);
    const StatisticCalculator calculator(pData, model(), &state, 1);

    std::vector<double> statistics(3, 7.0);
    std::vector<double> scores(3, 42.0);
    getStatistics(rows, calculator, 1, 0, pData, nullptr, &statistics, &scores);
    // The first rate row is of the other period; one tie changed in period 2,
    // and two ties exist at its end.
    EXPECT_EQ(statistics, (std::vector<double>{0.0, 1.0, 2.0}));
    EXPECT_EQ(scores, std::vector<double>(3, 42.0));

    // Too short a vector is refused rather than written past its end.
    std::vector<double> tooShort(2, 0.0);
    EXPECT_THROW(getStatistics(rows, calculator, 1, 0, pData, nullptr, &tooShort, &scores),
        std::invalid_argument);

    const StatisticCalculator withActors(pData, model(), &state, 1, true);
    std::vector<ActorValues> values;
    getActorStatistics(rows, withActors, pData, &values);
    ASSERT_EQ(values.size(), 1u);
    ASSERT_EQ(values[0].lcount, 4);
    EXPECT_EQ(std::vector<double>(values[0].lpValues, values[0].lpValues + 4),
        (std::vector<double>{1.0, 1.0, 0.0, 0.0}));
    getActorStatistics(rows, withActors, pData, nullptr);

    // Without a target only the network types come back.
    SEXP types = createRObjectAttributes(rows, R_NilValue);
    ASSERT_EQ(TYPEOF(types), STRSXP);
    ASSERT_EQ(XLENGTH(types), 1);
    EXPECT_STREQ(CHAR(STRING_ELT(types, 0)), "oneMode");
}

} // namespace
