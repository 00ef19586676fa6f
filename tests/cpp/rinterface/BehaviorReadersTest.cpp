/*
 * Runs the readers that copy behaviour and continuous variables from R into a Data group. R code
 * builds the variable objects, the group readers create one variable for each and fill it, and the
 * tests read the values back through the getters. R stores actors as rows and observations as
 * columns, whereas the getters take the observation first. For refused input, both the message and
 * what remains in the group are checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "RTestSupport.h"
#include "VariableReaderSupport.h"
#include "data/ActorSet.h"
#include "data/BehaviorLongitudinalData.h"
#include "data/ContinuousLongitudinalData.h"
#include "data/Data.h"
#include "rinterface/BehaviorReaders.h"

#define R_NO_REMAP
#include <Rinternals.h>

using namespace korva;
using testsupport::evalRDoubles;
using variabletests::build;
using variabletests::inputErrorOf;

namespace
{

// A group of three observations with 4 pupils and 21 others.
class BehaviorReadersTest : public ::testing::Test
{
protected:
    // The sets differ in size, so a matrix that names the wrong set or has a wrong number of rows
    // is noticed.
    BehaviorReadersTest() : ldata(3)
    {
        lpPupils = ldata.createActorSet("pupils", 4);
        ldata.createActorSet("others", 21);
    }

    Data ldata;
    const ActorSet* lpPupils;
};

TEST_F(BehaviorReadersTest, StoresValuesFlagsAndDescriptionOfEachVariable)
{
    variabletests::loadBuilders();
    // R fills by column, so each four values are one observation. Counting from 0, actor 2 is
    // missing at observation 0 and actor 3 at observation 2.
    testsupport::evalR("brtValues <- matrix(c(1L, 2L, NA, 4L,  2L, 2L, 3L, 1L,  4L, 3L, 2L, NA), 4, 3)");
    // The first variable sets the optional arguments and the second leaves them out, so the checks
    // below also cover the defaults.
    auto group = build(
        "list(behaviour_variable('drink', brtValues, 'pupils', uponly = c(TRUE, FALSE),"
        "    downonly = c(FALSE, TRUE), simMean = 0.25, simMeans = c(friends = 0.4, advice = -0.1),"
        "    variance = 1.5, fill = 3L),"
        "  behaviour_variable('smoke', brtValues + 1L, 'pupils'))");
    setupBehaviorGroup(group->get(), &ldata);

    ASSERT_EQ(ldata.rDependentVariableData().size(), 2u);
    const BehaviorLongitudinalData* pDrink = ldata.pBehaviorData("drink");
    const BehaviorLongitudinalData* pSmoke = ldata.pBehaviorData("smoke");
    ASSERT_NE(pDrink, nullptr);
    ASSERT_NE(pSmoke, nullptr);
    // Ids follow the order of the variables in the list.
    EXPECT_EQ(pDrink->id(), 0);
    EXPECT_EQ(pSmoke->id(), 1);
    EXPECT_EQ(pDrink->pActorSet(), lpPupils);

    // Column-major R matrix against (observation, actor).
    const std::vector<double> values = evalRDoubles("brtValues");
    for (int t = 0; t < 3; t++)
    {
        for (int a = 0; a < 4; a++)
        {
            // Observation 2 and actor 1 give index 2 * 4 + 1 = 9, which holds 3.
            const double x = values[t * 4 + a];
            const bool missing = ISNA(x);
            EXPECT_EQ(pDrink->missing(t, a), missing) << t << " " << a;
            // A missing cell holds the fill value, 3 here, and 0 for the variable created without
            // one. The test for missing comes first, since NA cannot be cast to int.
            EXPECT_EQ(pDrink->value(t, a), missing ? 3 : static_cast<int>(x)) << t << " " << a;
            EXPECT_EQ(pSmoke->value(t, a), missing ? 0 : static_cast<int>(x) + 1);
        }
    }
    // One flag for each of the two periods between the three observations.
    EXPECT_TRUE(pDrink->upOnly(0));
    EXPECT_FALSE(pDrink->upOnly(1));
    EXPECT_FALSE(pDrink->downOnly(0));
    EXPECT_TRUE(pDrink->downOnly(1));
    EXPECT_FALSE(pSmoke->upOnly(0));
    EXPECT_DOUBLE_EQ(pDrink->similarityMean(), 0.25);
    EXPECT_DOUBLE_EQ(pDrink->variance(), 1.5);
    EXPECT_DOUBLE_EQ(pSmoke->variance(), 1.0);

    // The properties were derived from the non-missing values only.
    EXPECT_EQ(pDrink->min(), 1);
    EXPECT_EQ(pDrink->max(), 4);
    EXPECT_EQ(pDrink->range(), 3);
    // The mean of the three observation means, 7/3, 8/4 and 9/3, about 2.44. Pooling the ten
    // observed values would give 2.4.
    EXPECT_DOUBLE_EQ(pDrink->overallMean(), (7.0 / 3 + 2.0 + 3.0) / 3);
    // A value missing at the first observation counts as 0 here, not as the fill value 3.
    EXPECT_EQ(pDrink->valuesLessMissingStarts(0)[2], 0);
    // Similarity over a network uses that network's mean, 0 for others.
    EXPECT_DOUBLE_EQ(pDrink->similarityNetwork(1, 4, "friends"), 1.0 - 1.0 - 0.4);
    // 1 and 4 are a full range of 3 apart, so their similarity is 1 - 3/3 = 0. Subtracting the
    // mean of -0.1 leaves 0.1.
    EXPECT_DOUBLE_EQ(pDrink->similarityNetwork(1, 4, "advice"), 1.0 - 1.0 + 0.1);
    EXPECT_DOUBLE_EQ(pDrink->similarityNetwork(1, 4, "other"), 0.0);
}

TEST_F(BehaviorReadersTest, ContinuousVariablesKeepTheirRealValues)
{
    // The fill value lies above the real values, so a maximum of 3 shows that missing cells were
    // left out. The similarity means come as a list here and as a named vector in the behaviour
    // test.
    auto group = build(
        "list(continuous_variable('score', matrix(c(0.5, -1.25, NA, 2,  1, 1.5, 2.5, 0,"
        "    3, 0.75, 1, 1), 4, 3), 'pupils', simMean = 0.1, simMeans = list(friends = 0.3),"
        "    fill = 9.5))");
    setupContinuousGroup(group->get(), &ldata);

    const ContinuousLongitudinalData* pScore = ldata.pContinuousData("score");
    ASSERT_NE(pScore, nullptr);
    EXPECT_DOUBLE_EQ(pScore->value(0, 1), -1.25);
    EXPECT_DOUBLE_EQ(pScore->value(2, 1), 0.75);
    EXPECT_DOUBLE_EQ(pScore->value(0, 2), 9.5);
    EXPECT_TRUE(pScore->missing(0, 2));
    EXPECT_FALSE(pScore->missing(1, 2));
    EXPECT_DOUBLE_EQ(pScore->min(), -1.25);
    EXPECT_DOUBLE_EQ(pScore->max(), 3);
    EXPECT_DOUBLE_EQ(pScore->similarityMean(), 0.1);
    // Equal values have similarity 1, less the mean of 0.3.
    EXPECT_DOUBLE_EQ(pScore->similarityNetwork(0, 0, "friends"), 0.7);
}

// The variable is created before its matrices are checked: after an error
// it is in the group without values.
TEST_F(BehaviorReadersTest, CheckedErrorsLeaveTheVariableWithoutValues)
{
    struct Case
    {
        const char* code;
        const char* message;
    };
    // The matrices have 20 rows for 21 actors, then 2 columns for 3 observations. The messages
    // count actors and observations from 1, as R does, so x[[1]][2, 3] is actor 2 at observation
    // 3.
    const Case cases[] = {
        {"list(behaviour_variable('b', matrix(1:60, 20, 3), 'others'))",
            "wrong number of actors"},
        {"list(behaviour_variable('b', matrix(1:8, 4, 2), 'pupils'))",
            "wrong number of observations in Behavior"},
        {"list(local({ x <- behaviour_variable('b', matrix(1:12, 4, 3), 'pupils');"
         "  x[[1]][2, 3] <- NA; x }))",
            "Behavior: variable 'b': the values: actor 2 at observation 3 is NA; give an "
            "imputed value and mark it missing"},
        {"list(local({ x <- behaviour_variable('b', matrix(1:12, 4, 3), 'pupils');"
         "  attr(x[[1]], 'variance') <- NULL; x }))",
            "Behavior: variable 'b': the attribute \"variance\" is missing"},
    };
    for (const Case& c : cases)
    {
        // A fresh group for each case, because every case creates a variable named 'b'.
        Data data(3);
        data.createActorSet("pupils", 4);
        data.createActorSet("others", 21);
        auto group = build(c.code);
        EXPECT_EQ(inputErrorOf([&] { setupBehaviorGroup(group->get(), &data); }), c.message);
        const BehaviorLongitudinalData* pB = data.pBehaviorData("b");
        // Stops the test if the variable was not created, before the loop dereferences it.
        ASSERT_NE(pB, nullptr) << c.code;
        for (int a = 0; a < pB->n(); a++)
        {
            EXPECT_EQ(pB->value(0, a), 0);
            EXPECT_FALSE(pB->missing(0, a));
        }
    }

    Data data(3);
    data.createActorSet("pupils", 4);
    auto unknown = build("list(continuous_variable('c', matrix(1, 4, 3), 'nobody'))");
    EXPECT_EQ(inputErrorOf([&] { setupContinuousGroup(unknown->get(), &data); }),
        "Continuous: variable 'c': the group has no actor set named 'nobody'");
    // An unknown actor set is found before the variable is created, so here the group stays empty.
    EXPECT_TRUE(data.rDependentVariableData().empty());
}

TEST_F(BehaviorReadersTest, PerVariableReadersCheckTheirOwnData)
{
    // These readers fill a variable that already exists, so the test creates it itself.
    ContinuousLongitudinalData* pData = ldata.createContinuousData("c", lpPupils);
    auto wide = build("continuous_variable('c', matrix(0.5 * (1:16), 4, 4), 'pupils')");
    EXPECT_EQ(inputErrorOf([&] { setupContinuous(wide->get(), pData); }),
        "wrong number of observations in Continuous");
    auto fine = build("continuous_variable('c', matrix(0.5 * (1:12), 4, 3), 'pupils')");
    setupContinuous(fine->get(), pData);
    // The last of the twelve cells, 0.5 * 12.
    EXPECT_DOUBLE_EQ(pData->value(2, 3), 6.0);

    // Validation by the data itself still ends the call as an exception.
    BehaviorLongitudinalData* pFlat = ldata.createBehaviorData("flat", lpPupils);
    // The shape is right but every value is 2, so the dimension checks pass and the data's own
    // validation has to refuse it.
    auto flat = build("behaviour_variable('flat', matrix(2L, 4, 3), 'pupils')");
    EXPECT_THROW(setupBehavior(flat->get(), pFlat), std::logic_error);
}

} // namespace
