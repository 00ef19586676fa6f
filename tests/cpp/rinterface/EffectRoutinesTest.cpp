/*
 * Runs effects, interactionEffects and updateParameters on R data frames and checks what ends up
 * in the C++ Model. A shared fixture builds two data groups, evaluates frames written as R source,
 * and keeps each successful result both as an R global variable and in lmodels, so that later R
 * expressions can pick effect pointers out of it. The interaction tests feed those pointers back
 * as components, and the update tests feed them back with new parameter values. Along the way the
 * tests pin the error messages and what a refused call leaves behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RTestSupport.h"
#include "data/ActorSet.h"
#include "data/BehaviorLongitudinalData.h"
#include "data/Data.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "model/EffectInfo.h"
#include "model/Model.h"
#include "rinterface/EffectRoutines.h"
#include "rinterface/ExternalPointers.h"
#include "utils/RError.h"
#include "rinterface/RoutineGuard.h"
#include "rinterface/Routines.h"

#define R_NO_REMAP
#include <Rinternals.h>

using namespace korva;
using testsupport::catchRError;
using testsupport::evalR;
using testsupport::evalRObject;
using testsupport::PreservedObject;
using testsupport::RErrorResult;

namespace
{

typedef std::vector<EffectInfo*> EffectList;

// Two groups of the same variables: the first with 3 observations (periods
// 1 and 2 in R's numbering), the second with 2 (period 1): 3 periods in
// all. Each has 4 actors, the one-mode network "friends" and the behaviour
// variable "smoke".
class EffectRoutinesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        testsupport::sourceTestthatHelper("helper-effects.R");
    }

    EffectRoutinesTest()
    {
        for (int observations : {3, 2})
        {
            // The observation count sets the periods: 3 observations give 2 periods and 2 give 1.
            // The vectors below share one index, so lfriends[1] and lsmoke[1] belong to R's group
            // 2.
            Data* pData = new Data(observations);
            lgroups.push_back(pData);
            ActorSet* pActors = pData->createActorSet("actors", 4);
            lfriends.push_back(pData->createOneModeNetworkData("friends", pActors));
            lsmoke.push_back(pData->createBehaviorData("smoke", pActors));
        }
        // The pointer is made from the address of the vector, so lgroups must stay in place while
        // R code can use it. It is declared before lgroupsPointer and therefore destroyed after
        // it.
        lgroupsPointer = std::make_unique<PreservedObject>(groupListPointer(&lgroups));
    }

    ~EffectRoutinesTest() override
    {
        for (auto& pResult : lmodels)
        {
            SEXP pointer = VECTOR_ELT(VECTOR_ELT(pResult->get(), 0), 0);
            // One of these models may already have been deleted by the test through deleteModel,
            // hence the lookup that allows null; deleting null does nothing. The pointer is then
            // cleared so that R is not left with the old address.
            delete pModelOrNull(pointer);
            clearPointer(pointer);
        }
        for (Data* pData : lgroups)
        {
            delete pData;
        }
    }

    // Calls effects with the frames of the R expression. On success the
    // result is kept as R's variable `name` and its model is deleted with
    // the fixture.
    RErrorResult callEffects(const std::string& frames, const std::string& name = "res")
    {
        // The frames are evaluated outside catchRError, so the error it returns can only come from
        // effects, not from a mistake in the R source.
        auto pFrames = evalRObject(frames);
        std::unique_ptr<PreservedObject> pResult;
        RErrorResult error = catchRError([&]() {
            pResult = std::make_unique<PreservedObject>(
                effects(lgroupsPointer->get(), pFrames->get()));
        });
        // After a failed call nothing is stored: model() and rowAddress() go on reading the
        // previous successful result, and the R variable keeps its old value.
        if (!error.raised)
        {
            // The variable is set before the move below, which leaves pResult empty.
            Rf_defineVar(Rf_install(name.c_str()), pResult->get(), R_GlobalEnv);
            lmodels.push_back(std::move(pResult));
        }
        return error;
    }

    // The model of the latest successful effects call.
    Model* model() const
    {
        // A result is a list of two: the first element holds the model pointer, the second one
        // list per frame with one effect pointer per row. Indexes here count from 0, so this is
        // res[[1]][[1]] in R.
        return pModel(VECTOR_ELT(VECTOR_ELT(lmodels.back()->get(), 0), 0));
    }

    // The address of a row's effect pointer in the latest result.
    static const void* address(SEXP result, int frame, int row)
    {
        return R_ExternalPtrAddr(VECTOR_ELT(VECTOR_ELT(VECTOR_ELT(result, 1), frame), row));
    }

    // Reads the latest result only. Once a test calls effects again, the same frame and row mean
    // the new model's pointer.
    const void* rowAddress(int frame, int row) const
    {
        return address(lmodels.back()->get(), frame, row);
    }

    GroupList lgroups;
    std::vector<OneModeNetworkLongitudinalData*> lfriends;
    std::vector<BehaviorLongitudinalData*> lsmoke;
    std::unique_ptr<PreservedObject> lgroupsPointer;
    // In order of creation. The last one is what model() and rowAddress() read, so a test that
    // makes a second model must save the first model or its pointer beforehand.
    std::vector<std::unique_ptr<PreservedObject>> lmodels;
};

// In terms of the frame's columns, parameter is initialValue and internal is parm. A null pInfo
// ends only this helper, not the calling test.
void expectInfo(const EffectInfo* pInfo, const std::string& variable, const std::string& name,
    const std::string& type, double parameter, double internal,
    const std::string& interaction1, const std::string& interaction2,
    const std::string& rateType)
{
    ASSERT_NE(pInfo, nullptr);
    SCOPED_TRACE(name + "/" + type);
    EXPECT_EQ(pInfo->variableName(), variable);
    EXPECT_EQ(pInfo->effectName(), name);
    EXPECT_EQ(pInfo->effectType(), type);
    EXPECT_DOUBLE_EQ(pInfo->parameter(), parameter);
    EXPECT_DOUBLE_EQ(pInfo->internalEffectParameter(), internal);
    EXPECT_EQ(pInfo->interactionName1(), interaction1);
    EXPECT_EQ(pInfo->interactionName2(), interaction2);
    EXPECT_EQ(pInfo->rateType(), rateType);
}

// For updateParameters, which the tests call as plain C++ and which reports faults by throwing
// RError. An exception of another type is not caught here and fails the test by itself.
template<class Body>
void expectInputError(Body body, const std::string& message)
{
    try
    {
        body();
        ADD_FAILURE() << "no RError, expected: " << message;
    }
    catch (const RError& e)
    {
        EXPECT_EQ(std::string(e.what()), message);
    }
}

// Covers each way a row can be filed. In the first frame, rows 0 to 3 are rates (periods 1 and 2
// of group 1, period 1 of group 2, period 2 of the setting "primary") and rows 4 to 7 hold one
// effect of each type. The second has a rate and an effect, the third only scales. Values differ
// within a frame, so a swapped row is noticed.
const char* const FULL_MODEL = R"({
    friends <- rbind(rate_rows(c(1, 2), c(2.5, 3.5), name = 'friends'),
                     rate_rows(1, 4.5, name = 'friends', group = 2),
                     rate_rows(2, 0.7, name = 'friends', setting = 'primary'),
                     effects_frame(c('density', 'recip', 'outRate', 'egoX'), name = 'friends',
                                   type = c('eval', 'endow', 'rate', 'creation'),
                                   initialValue = c(-1, 0.3, 0.2, 0.05), parm = c(0, 2, 0, 1),
                                   interaction1 = c('', '', '', 'x'),
                                   interaction2 = c('', '', '', 'y'),
                                   rateType = c('', '', 'structural', '')))
    smoke <- rbind(rate_rows(1, 1.5, name = 'smoke', netType = 'behavior'),
                   effects_frame('linear', name = 'smoke', netType = 'behavior',
                                 initialValue = 0.4))
    height <- scale_rows(c(1, 3), c(0.5, 0.25))
    list(friends, smoke, height)
})";

} // namespace

TEST_F(EffectRoutinesTest, EffectsFilesRatesScalesAndDescriptions)
{
    ASSERT_FALSE(callEffects(FULL_MODEL).raised);
    SEXP result = lmodels.back()->get();
    // The model pointer sits in a list of its own, and the second element mirrors the shape of the
    // input: three frames of 8, 2 and 2 rows.
    ASSERT_EQ(XLENGTH(result), 2);
    ASSERT_EQ(XLENGTH(VECTOR_ELT(result, 0)), 1);
    SEXP frames = VECTOR_ELT(result, 1);
    ASSERT_EQ(XLENGTH(frames), 3);
    ASSERT_EQ(XLENGTH(VECTOR_ELT(frames, 0)), 8);
    ASSERT_EQ(XLENGTH(VECTOR_ELT(frames, 1)), 2);
    ASSERT_EQ(XLENGTH(VECTOR_ELT(frames, 2)), 2);

    Model* pModel = model();
    EXPECT_EQ(pModel->numberOfPeriods(), 3);

    // Parameter rows have null pointers; the other rows point to their
    // descriptions, filed by type.
    for (int row = 0; row < 4; row++)
    {
        EXPECT_EQ(rowAddress(0, row), nullptr) << row;
    }
    // These sizes are asserted before the [0] accesses below, which would otherwise read past the
    // end of an empty vector.
    ASSERT_EQ(pModel->rEvaluationEffects("friends").size(), 1u);
    ASSERT_EQ(pModel->rEndowmentEffects("friends").size(), 1u);
    ASSERT_EQ(pModel->rRateEffects("friends").size(), 1u);
    ASSERT_EQ(pModel->rCreationEffects("friends").size(), 1u);
    EXPECT_EQ(rowAddress(0, 4), pModel->rEvaluationEffects("friends")[0]);
    EXPECT_EQ(rowAddress(0, 5), pModel->rEndowmentEffects("friends")[0]);
    EXPECT_EQ(rowAddress(0, 6), pModel->rRateEffects("friends")[0]);
    EXPECT_EQ(rowAddress(0, 7), pModel->rCreationEffects("friends")[0]);
    expectInfo(pModel->rEvaluationEffects("friends")[0], "friends", "density", "eval", -1, 0,
        "", "", "");
    expectInfo(pModel->rEndowmentEffects("friends")[0], "friends", "recip", "endow", 0.3, 2,
        "", "", "");
    expectInfo(pModel->rRateEffects("friends")[0], "friends", "outRate", "rate", 0.2, 0, "",
        "", "structural");
    expectInfo(pModel->rCreationEffects("friends")[0], "friends", "egoX", "creation", 0.05, 1,
        "x", "y", "");
    // A plain effect has no components; only rows given to interactionEffects fill them.
    EXPECT_EQ(pModel->rEvaluationEffects("friends")[0]->pEffectInfo1(), nullptr);

    EXPECT_EQ(rowAddress(1, 0), nullptr);
    ASSERT_EQ(pModel->rEvaluationEffects("smoke").size(), 1u);
    EXPECT_EQ(rowAddress(1, 1), pModel->rEvaluationEffects("smoke")[0]);
    expectInfo(pModel->rEvaluationEffects("smoke")[0], "smoke", "linear", "eval", 0.4, 0, "",
        "", "");
    // The basic rate of smoke is a number in the model, not a description, so it leaves this list
    // empty. In the friends frame, outRate is of type rate as well but does get a description.
    EXPECT_TRUE(pModel->rRateEffects("smoke").empty());

    EXPECT_EQ(rowAddress(2, 0), nullptr);
    EXPECT_EQ(rowAddress(2, 1), nullptr);
    EXPECT_TRUE(pModel->rRateEffects("height").empty());

    // Rates by variable, group and period; unset periods read 1.
    EXPECT_DOUBLE_EQ(pModel->basicRateParameter(lfriends[0], 0), 2.5);
    // R's period 2 is index 1 here. The group is chosen by passing that group's own variable, so
    // lfriends[1] with period 0 reads the row with group 2.
    EXPECT_DOUBLE_EQ(pModel->basicRateParameter(lfriends[0], 1), 3.5);
    EXPECT_DOUBLE_EQ(pModel->basicRateParameter(lfriends[1], 0), 4.5);
    EXPECT_DOUBLE_EQ(pModel->settingRateParameter(lfriends[0], "primary", 0), 1.0);
    // The setting's rate is kept apart from the basic rate of the same period, which is 3.5.
    EXPECT_DOUBLE_EQ(pModel->settingRateParameter(lfriends[0], "primary", 1), 0.7);
    EXPECT_DOUBLE_EQ(pModel->settingRateParameter(lfriends[1], "primary", 0), 1.0);
    EXPECT_DOUBLE_EQ(pModel->basicRateParameter(lsmoke[0], 0), 1.5);
    EXPECT_DOUBLE_EQ(pModel->basicRateParameter(lsmoke[0], 1), 1.0);
    EXPECT_DOUBLE_EQ(pModel->basicRateParameter(lsmoke[1], 0), 1.0);
    // Scale parameters belong to no variable or group. Their index runs over the periods of all
    // groups, so R's period 3 is index 2, the only period of the second group; period 2 was not
    // given and stays 1.
    EXPECT_DOUBLE_EQ(pModel->basicScaleParameter(0), 0.5);
    EXPECT_DOUBLE_EQ(pModel->basicScaleParameter(1), 1.0);
    EXPECT_DOUBLE_EQ(pModel->basicScaleParameter(2), 0.25);

    // Every call makes a model of its own.
    ASSERT_FALSE(callEffects(FULL_MODEL, "res2").raised);
    EXPECT_NE(model(), pModel);
    // The row address now comes from the second result, so the first model must not recognise it
    // although both models were built from the same frames.
    EXPECT_FALSE(pModel->ownsEffect(
        static_cast<const EffectInfo*>(rowAddress(0, 4))));
}

TEST_F(EffectRoutinesTest, ColumnsAreFoundByNameAndTheLastOfTwinsWins)
{
    // The frame's columns are reversed and a second "name" column is put in front of the real one.
    // If the first match won, both rows would belong to "bogus".
    ASSERT_FALSE(callEffects(R"({
        f <- rbind(rate_rows(1, 2, name = 'friends'),
                   effects_frame('density', name = 'friends', initialValue = -1))
        f <- f[rev(names(f))]
        twin <- c(list(name = c('bogus', 'bogus')), unclass(f))
        list(twin, twin)
    })").raised);
    Model* pModel = model();
    // The same frame is passed twice, so the density effect is added once per frame; the repeated
    // rate row just sets the value 2 again.
    ASSERT_EQ(pModel->rEvaluationEffects("friends").size(), 2u);
    EXPECT_TRUE(pModel->rEvaluationEffects("bogus").empty());
    expectInfo(pModel->rEvaluationEffects("friends")[0], "friends", "density", "eval", -1, 0,
        "", "", "");
    EXPECT_DOUBLE_EQ(pModel->basicRateParameter(lfriends[0], 0), 2.0);

    // Later frames are read through the positions of the first one.
    RErrorResult error = callEffects(R"({
        f <- effects_frame('density', name = 'friends')
        list(f, f[rev(names(f))])
    })");
    // Reversing the columns moves netType, which is also the first column looked for, so it is the
    // one named in the message.
    EXPECT_TRUE(error.raised);
    EXPECT_EQ(error.message,
        "effects: frame 2: the column \"netType\" is not where it is in the first frame");
}

TEST_F(EffectRoutinesTest, MissingColumnsAreReportedInOrder)
{
    // The single names stand in the order in which the columns are looked up. The last three
    // entries drop several at once: without type and setting the report is about setting, because
    // type comes last.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"netType", "cannot find nettype"},
        {"name", "cannot find network name"},
        {"shortName", "cannot find effectName"},
        {"parm", "cannot find internal parameter"},
        {"interaction1", "cannot find interaction1"},
        {"interaction2", "cannot find interaction2"},
        {"initialValue", "cannot find initial value"},
        {"group", "cannot find group"},
        {"period", "cannot find period"},
        {"effectPtr", "cannot find effect pointer"},
        {"rateType", "cannot find rate type"},
        {"effect1", "cannot find effect1"},
        {"effect2", "cannot find effect2"},
        {"effect3", "cannot find effect3"},
        {"setting",
            "cannot find setting col; reconstruct effects object with this version of Lindvar"},
        {"type", "cannot find effect type"},
        // The first missing column in the order of the checks is reported.
        {"c('setting', 'parm')", "cannot find internal parameter"},
        {"c('type', 'setting')",
            "cannot find setting col; reconstruct effects object with this version of Lindvar"},
        {"names(f)", "cannot find nettype"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        // An entry with a parenthesis is an R expression and is pasted as it stands; a bare column
        // name has to be quoted. So "parm" becomes 'parm', while names(f) drops every column.
        const std::string drop = c.first.find('(') == std::string::npos ?
            "'" + c.first + "'" : c.first;
        RErrorResult error = callEffects("{ f <- effects_frame('density', name = 'friends'); "
            "list(f[setdiff(names(f), " + drop + ")]) }");
        EXPECT_TRUE(error.raised);
        EXPECT_EQ(error.message, c.second);
    }
    // A frame without names at all.
    RErrorResult error = callEffects("list(list(1, 2, 3))");
    // Here the names attribute is absent altogether, and the lookup still has to end with the
    // message for the first column.
    EXPECT_EQ(error.message, "cannot find nettype");
}

TEST_F(EffectRoutinesTest, FaultyRowsRaiseErrorsBeforeAnythingIsRead)
{
    struct Case
    {
        const char* frames;
        std::string message;
    };
    // The faulty row mostly comes second, after a good one, so that a message with a fixed row
    // number would not pass.
    const std::string row2 = "effects: frame 1, row 2";
    // Ranges depend on the row: group 1 has periods 1 and 2, so 3 is refused, while in group 2
    // already period 2 is too large. Scale rows count over all 3 periods, so 4 and 0 lie just
    // outside. The one-element setting column needs unclass, since a data frame would repeat the
    // value for both rows; the fault then appears at row 2.
    const std::vector<Case> cases = {
        {"list(rate_rows(1, name = 'smoke', netType = 'behavior', setting = 'primary'))",
            "setting found for behavior variable smoke"},
        {"list(effects_frame('scale', type = 'rate', name = 'height', setting = 'x'))",
            "setting found for variable height"},
        {"list(scale_rows(4))", "Array basicScaleParameter out of bounds\n"},
        {"list(scale_rows(0))", "Array basicScaleParameter out of bounds\n"},
        {"list(rbind(rate_rows(1, name = 'friends'), rate_rows(1, name = 'friends', group = 3)))",
            row2 + ": the group 3 is not in the range [1,2]"},
        {"list(rbind(rate_rows(1, name = 'friends'), rate_rows(1, name = 'friends', group = 0)))",
            row2 + ": the group 0 is not in the range [1,2]"},
        {"list(rbind(rate_rows(1, name = 'friends'), rate_rows(3, name = 'friends')))",
            row2 + ": the period 3 is not in the range [1,2] of group 1"},
        {"list(rbind(rate_rows(1, name = 'friends'), rate_rows(2, name = 'friends', group = 2)))",
            row2 + ": the period 2 is not in the range [1,1] of group 2"},
        {"list(rbind(rate_rows(1, name = 'friends'), rate_rows(0, name = 'friends', "
         "setting = 'primary')))",
            row2 + ": the period 0 is not in the range [1,2] of group 1"},
        {"list(rate_rows(1, name = 'nobody'))",
            "effects: frame 1, row 1: group 1 has no network variable named \"nobody\""},
        {"list(rate_rows(1, name = 'friends', netType = 'behavior'))",
            "effects: frame 1, row 1: group 1 has no behavior variable named \"friends\""},
        {"list(rate_rows(1, name = 'smoke', setting = 'primary'))",
            "effects: frame 1, row 1: group 1 has no network variable named \"smoke\""},
        {"list(rate_rows(1, name = 'friends'), rate_rows(1, name = 'friends', group = 2), "
         "rate_rows(1, name = 'smoke'))",
            "effects: frame 3, row 1: group 1 has no network variable named \"smoke\""},
        {"{ f <- effects_frame('density', name = 'friends'); f$parm <- 'a'; list(f) }",
            "effects: frame 1, row 1, column \"parm\": expected an integer, found character"},
        {"{ f <- effects_frame('density', name = 'friends'); f$parm <- 0.5; list(f) }",
            "effects: frame 1, row 1, column \"parm\": expected a whole number"},
        {"{ f <- effects_frame(c('density', NA), name = 'friends'); list(f) }",
            "effects: frame 1, row 2, column \"shortName\": NA is not allowed"},
        {"{ f <- unclass(effects_frame(c('density', 'recip'), name = 'friends')); "
         "f$setting <- ''; list(f) }",
            "effects: frame 1, row 2, column \"setting\": expected at least 2 element(s), "
            "found 1"},
        {"list(effects_frame('density', name = 'friends'), 3)",
            "effects: frame 2: expected a list, found double"},
        {"3", "effects: the effects data frames: expected a list, found double"},
        // The model rejects types it does not know; that is a fault of the
        // library's input that reaches R as the library's exception.
        {"list(effects_frame('density', name = 'friends', type = 'Eval'))",
            LIBRARY_EXCEPTION_MESSAGE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.frames);
        RErrorResult error = callEffects(c.frames);
        EXPECT_TRUE(error.raised);
        EXPECT_EQ(error.message, c.message);
    }

    // Only a data pointer will do.
    auto pFrames = evalRObject("list()");
    // A list stands where the external pointer belongs, so the kind of object must be checked
    // before any address is taken from it.
    RErrorResult error = catchRError([&]() { effects(pFrames->get(), pFrames->get()); });
    EXPECT_EQ(error.message, "expected the data pointer made by setupData");
}

TEST_F(EffectRoutinesTest, EmptyFramesGiveEmptyLists)
{
    ASSERT_FALSE(callEffects("list()").raised);
    // The number of periods comes from the data groups, 2 + 1, and not from the frames.
    EXPECT_EQ(model()->numberOfPeriods(), 3);
    EXPECT_EQ(XLENGTH(VECTOR_ELT(lmodels.back()->get(), 1)), 0);

    ASSERT_FALSE(callEffects("list(effects_frame(character(0)), "
        "effects_frame('density', name = 'friends'))").raised);
    SEXP frames = VECTOR_ELT(lmodels.back()->get(), 1);
    // A frame without rows keeps its place as an empty list, so the results of later frames stay
    // at the index of their input.
    EXPECT_EQ(XLENGTH(VECTOR_ELT(frames, 0)), 0);
    EXPECT_EQ(XLENGTH(VECTOR_ELT(frames, 1)), 1);
}

// Adds calls of interactionEffects to the fixture. A test must first call callEffects, since both
// the default model and the pointers used in the R expressions come from its result.
class InteractionEffectsTest : public EffectRoutinesTest
{
protected:
    RErrorResult callInteractions(const std::string& frames, SEXP modelPointer = nullptr)
    {
        auto pFrames = evalRObject(frames);
        // The default is the latest model. Tests that make a second one pass the pointer of the
        // first, or the call would work on the wrong model.
        SEXP pointer =
            modelPointer ? modelPointer : VECTOR_ELT(VECTOR_ELT(lmodels.back()->get(), 0), 0);
        // Dropped first, so that a refused call leaves no earlier result to be mistaken for its
        // own.
        lresult.reset();
        return catchRError([&]() {
            lresult = std::make_unique<PreservedObject>(interactionEffects(pointer, pFrames->get()));
        });
    }

    std::unique_ptr<PreservedObject> lresult;
};

const std::string FOREIGN =
    ": the effect pointer is not one of this model (of another model, or deleted)";

// Row 1 is a rate and has a null pointer; rows 2, 3 and 4 are density, recip and transTrip. With p
// for the pointers of this frame, p[[2]] is density in R and simple[0] in C++.
const char* const THREE_EFFECTS = "list(rbind(rate_rows(1, name = 'friends'), "
    "effects_frame(c('density', 'recip', 'transTrip'), name = 'friends')))";

TEST_F(InteractionEffectsTest, InteractionsOfTheModelsOwnDescriptions)
{
    ASSERT_FALSE(callEffects(THREE_EFFECTS).raised);
    Model* pModel = model();
    // A copy, because the call below appends an interaction to the model's own list. It keeps the
    // three components at indexes 0 to 2.
    const EffectList simple = pModel->rEvaluationEffects("friends");
    ASSERT_EQ(simple.size(), 3u);

    ASSERT_FALSE(callInteractions(R"({
        p <- res[[2]][[1]]
        list(interaction_frame(c('unspInt', 'unspInt'), effect1 = p[c(2, 2)],
                               effect2 = p[c(3, 3)], effect3 = list(NULL, p[[4]]),
                               type = c('eval', 'endow'), name = 'friends',
                               initialValue = c(0.5, 0.6)),
             effects_frame(character(0)),
             interaction_frame('unspInt', effect1 = p[3], effect2 = p[4], name = 'smoke'))
    })").raised);
    // Unlike the result of effects, this one has no model pointer: its single element is the list
    // of frames.
    SEXP result = lresult->get();
    ASSERT_EQ(XLENGTH(result), 1);
    SEXP frames = VECTOR_ELT(result, 0);
    ASSERT_EQ(XLENGTH(frames), 3);
    // A frame without rows gives one null external pointer here, where effects gives an empty
    // list.
    ASSERT_EQ(TYPEOF(VECTOR_ELT(frames, 1)), EXTPTRSXP);
    EXPECT_EQ(R_ExternalPtrAddr(VECTOR_ELT(frames, 1)), nullptr);
    ASSERT_EQ(XLENGTH(VECTOR_ELT(frames, 0)), 2);
    ASSERT_EQ(XLENGTH(VECTOR_ELT(frames, 2)), 1);

    const EffectList eval = pModel->rEvaluationEffects("friends");
    ASSERT_EQ(eval.size(), 4u);
    ASSERT_EQ(pModel->rEndowmentEffects("friends").size(), 1u);
    ASSERT_EQ(pModel->rEvaluationEffects("smoke").size(), 1u);
    // The new effect follows the three simple ones. The second row has type endow, so it is filed
    // in the endowment list instead.
    const EffectInfo* pTwoWay = eval[3];
    const EffectInfo* pThreeWay = pModel->rEndowmentEffects("friends")[0];
    EXPECT_EQ(R_ExternalPtrAddr(VECTOR_ELT(VECTOR_ELT(frames, 0), 0)), pTwoWay);
    EXPECT_EQ(R_ExternalPtrAddr(VECTOR_ELT(VECTOR_ELT(frames, 0), 1)), pThreeWay);
    EXPECT_EQ(R_ExternalPtrAddr(VECTOR_ELT(VECTOR_ELT(frames, 2), 0)),
        pModel->rEvaluationEffects("smoke")[0]);

    expectInfo(pTwoWay, "friends", "unspInt", "eval", 0.5, 0, "", "", "");
    EXPECT_EQ(pTwoWay->pEffectInfo1(), simple[0]);
    EXPECT_EQ(pTwoWay->pEffectInfo2(), simple[1]);
    // The NULL in the effect3 column turns the first row into an interaction of two effects.
    EXPECT_EQ(pTwoWay->pEffectInfo3(), nullptr);
    expectInfo(pThreeWay, "friends", "unspInt", "endow", 0.6, 0, "", "", "");
    EXPECT_EQ(pThreeWay->pEffectInfo1(), simple[0]);
    EXPECT_EQ(pThreeWay->pEffectInfo2(), simple[1]);
    EXPECT_EQ(pThreeWay->pEffectInfo3(), simple[2]);
    // The components are recip and transTrip of "friends", though the interaction itself belongs
    // to "smoke": a component is looked up in the whole model, not only under the variable of the
    // row.
    EXPECT_EQ(pModel->rEvaluationEffects("smoke")[0]->pEffectInfo1(), simple[1]);
}

// Component pointers are validated against the model's descriptions before
// anything is read through them.
TEST_F(InteractionEffectsTest, ForeignNullAndWrongKindComponentsAreRefused)
{
    ASSERT_FALSE(callEffects(THREE_EFFECTS, "res").raised);
    Model* pModel = model();
    // Taken before "other" is made, because from then on the latest model is the foreign one.
    SEXP modelPointer = VECTOR_ELT(VECTOR_ELT(lmodels.back()->get(), 0), 0);
    ASSERT_FALSE(callEffects(THREE_EFFECTS, "other").raised);

    const std::string where = "interactionEffects: frame 1, row 2, column ";
    // In each case the first row is good and the second is at fault. Three kinds are told apart:
    // an effect pointer of another model, a missing one (NULL, or the null pointer of the rate row
    // p[[1]]), and an object that is no effect pointer, such as the model pointer res[[1]][[1]] or
    // a string. As every call leaves its good row behind, the 8 cases bring the model from 3 to 11
    // evaluation effects.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"effect1 = list(p[[2]], other[[2]][[1]][[2]])", where + "\"effect1\"" + FOREIGN},
        {"effect1 = list(p[[2]], p[[1]])", where + "\"effect1\": no effect pointer"},
        {"effect1 = list(p[[2]], NULL)", where + "\"effect1\": no effect pointer"},
        {"effect1 = list(p[[2]], res[[1]][[1]])",
            where + "\"effect1\": expected an effect pointer made by effects"},
        {"effect1 = list(p[[2]], 'density')",
            where + "\"effect1\": expected an effect pointer made by effects"},
        {"effect1 = p[c(2, 3)], effect2 = list(p[[3]], other[[2]][[1]][[3]])",
            where + "\"effect2\"" + FOREIGN},
        {"effect1 = p[c(2, 3)], effect2 = list(p[[3]], NULL)", where + "\"effect2\": no effect pointer"},
        {"effect1 = p[c(2, 3)], effect2 = p[c(3, 4)], effect3 = list(NULL, other[[2]][[1]][[4]])",
            where + "\"effect3\"" + FOREIGN},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        std::string arguments = c.first;
        // Cases about effect1 alone get a valid effect2 for both rows, so the second component
        // cannot be what is refused.
        if (arguments.find("effect2") == std::string::npos)
        {
            arguments += ", effect2 = p[c(3, 3)]";
        }
        RErrorResult error = callInteractions("{ p <- res[[2]][[1]]; "
            "list(interaction_frame(c('unspInt', 'unspInt'), " + arguments +
            ", name = 'friends')) }", modelPointer);
        EXPECT_TRUE(error.raised);
        EXPECT_EQ(error.message, c.second);
    }
    // The good first row of each call stays in the model.
    EXPECT_EQ(pModel->rEvaluationEffects("friends").size(), 3u + cases.size());

    // The groups pointer is an external pointer too, so being one is not enough: the check has to
    // tell the kinds apart.
    RErrorResult wrongKind = callInteractions("list()", lgroupsPointer->get());
    EXPECT_EQ(wrongKind.message, "expected the model pointer made by effects");
}

// Pointers into a deleted model address freed memory. The model in use was
// made before the deleted one, and the refused calls make nothing, so none
// of its descriptions can sit at those addresses.
TEST_F(InteractionEffectsTest, PointersOfADeletedModelAreRefused)
{
    ASSERT_FALSE(callEffects(THREE_EFFECTS, "res").raised);
    Model* pModel = model();
    SEXP modelPointer = VECTOR_ELT(VECTOR_ELT(lmodels.back()->get(), 0), 0);
    ASSERT_FALSE(callEffects(THREE_EFFECTS, "stale").raised);
    SEXP stalePointer = VECTOR_ELT(VECTOR_ELT(lmodels.back()->get(), 0), 0);
    // R still holds the effect pointers in `stale` after this. They must be recognised by
    // comparing addresses with those the live model owns, never by reading through them.
    ASSERT_FALSE(catchRError([&]() { deleteModel(stalePointer); }).raised);

    const std::string where = "interactionEffects: frame 1, row 1, column ";
    // The counter is the row of the stale pointer and one more than the number of the effect
    // column: 3 puts s[3] into effect2, and the message must name "effect2".
    for (int component = 2; component <= 4; component++)
    {
        SCOPED_TRACE(component);
        std::string arguments = "effect1 = s[2], effect2 = p[3]";
        if (component == 3)
        {
            arguments = "effect1 = p[2], effect2 = s[3]";
        }
        else if (component == 4)
        {
            arguments = "effect1 = p[2], effect2 = p[3], effect3 = s[4]";
        }
        RErrorResult error = callInteractions("{ p <- res[[2]][[1]]; s <- stale[[2]][[1]]; "
            "list(interaction_frame('unspInt', " + arguments + ", name = 'friends')) }",
            modelPointer);
        EXPECT_TRUE(error.raised);
        EXPECT_EQ(error.message, where + "\"effect" + std::to_string(component - 1) + "\"" +
            FOREIGN);
    }
    // The refused row was the only one in each call, so nothing was added.
    EXPECT_EQ(pModel->rEvaluationEffects("friends").size(), 3u);

    // A deleted model is reported differently from a pointer of the wrong kind, which shows that
    // its pointer is still known as a model pointer.
    RErrorResult deleted = callInteractions("list()", stalePointer);
    EXPECT_EQ(deleted.message, "the model pointer made by effects has been deleted");
}

// Feeds the results of effects back into updateParameters, which changes values in an existing
// model by walking the same frames with a new parameter vector.
class UpdateParametersTest : public EffectRoutinesTest
{
protected:
    // Frames of 5, 3 and 2 rows, then the same frames with the pointers
    // that effects returned for them, as `upd`.
    void SetUp() override
    {
        // Together the frames have 10 rows, the length theta must have. They mix rows with null
        // pointers (rates, a setting rate, scales) and rows with effect pointers, so both ways of
        // storing a value are used.
        evalR(R"({
            f1 <- rbind(rate_rows(c(1, 2), name = 'friends'),
                        rate_rows(1, name = 'friends', setting = 'primary'),
                        effects_frame(c('density', 'recip'), name = 'friends'))
            f2 <- rbind(rate_rows(1, name = 'smoke', netType = 'behavior'),
                        rate_rows(1, name = 'smoke', netType = 'behavior', group = 2),
                        effects_frame('linear', name = 'smoke', netType = 'behavior'))
            f3 <- scale_rows(c(1, 3))
        })");
        ASSERT_FALSE(callEffects("list(f1, f2, f3)").raised);
        // Saved here because model() follows the latest call, and a test that builds another model
        // would otherwise update and check the wrong one.
        lmodel = model();
        evalR("upd <- list(with_pointers(f1, res[[2]][[1]]), with_pointers(f2, res[[2]][[2]]), "
            "with_pointers(f3, res[[2]][[3]]))");
    }

    // Passes the groups and the model as C++ objects rather than R pointers, so faults arrive as
    // RError and are checked with expectInputError.
    void update(const std::string& frames, const std::string& theta)
    {
        auto pFrames = evalRObject(frames);
        auto pTheta = evalRObject(theta);
        updateParameters(pFrames->get(), pTheta->get(), &lgroups, lmodel);
    }

    // The model of the frames; tests may make others after it.
    Model* lmodel = nullptr;
};

TEST_F(UpdateParametersTest, ThetaRunsThroughAllRowsOfAllFrames)
{
    // Theta is 10 to 19, one value per row without a restart between frames: the first frame takes
    // 10 to 14, the second 15 to 17 and the third 18 and 19. A value that is its row's index plus
    // 10 shows at once where a shift began.
    update("upd", "10 + 0:9");
    Model* pModel = lmodel;
    EXPECT_DOUBLE_EQ(pModel->basicRateParameter(lfriends[0], 0), 10);
    EXPECT_DOUBLE_EQ(pModel->basicRateParameter(lfriends[0], 1), 11);
    EXPECT_DOUBLE_EQ(pModel->settingRateParameter(lfriends[0], "primary", 0), 12);
    EXPECT_DOUBLE_EQ(pModel->rEvaluationEffects("friends")[0]->parameter(), 13);
    EXPECT_DOUBLE_EQ(pModel->rEvaluationEffects("friends")[1]->parameter(), 14);
    EXPECT_DOUBLE_EQ(pModel->basicRateParameter(lsmoke[0], 0), 15);
    EXPECT_DOUBLE_EQ(pModel->basicRateParameter(lsmoke[1], 0), 16);
    EXPECT_DOUBLE_EQ(pModel->rEvaluationEffects("smoke")[0]->parameter(), 17);
    EXPECT_DOUBLE_EQ(pModel->basicScaleParameter(0), 18);
    // The scale frame has rows for periods 1 and 3 only, so the one between them keeps its value.
    EXPECT_DOUBLE_EQ(pModel->basicScaleParameter(1), 1);
    EXPECT_DOUBLE_EQ(pModel->basicScaleParameter(2), 19);
    // Nothing is added: only values change.
    EXPECT_EQ(pModel->rEvaluationEffects("friends").size(), 2u);
    EXPECT_EQ(pModel->rRateEffects("friends").size(), 0u);
    // No row covers "friends" in group 2, so its rate is still 1 and the update of group 1 has not
    // spilled over.
    EXPECT_DOUBLE_EQ(pModel->basicRateParameter(lfriends[1], 0), 1);

    // Integer parameter vectors are as good.
    update("upd", "1:10");
    // The sequence 1:10 is an integer vector in R, while the sum used above is a double one. The
    // first and last row together show that the whole vector was read.
    EXPECT_DOUBLE_EQ(pModel->basicRateParameter(lfriends[0], 0), 1);
    EXPECT_DOUBLE_EQ(pModel->basicScaleParameter(2), 10);
}

TEST_F(UpdateParametersTest, ThetaMustHaveOneValuePerRow)
{
    // One value too few and one too many are both refused, so surplus values are not silently
    // ignored.
    expectInputError([&]() { update("upd", "as.double(1:9)"); },
        "updateParameters: theta has 9 values for 10 rows of effects");
    expectInputError([&]() { update("upd", "as.double(1:11)"); },
        "updateParameters: theta has 11 values for 10 rows of effects");
    expectInputError([&]() { update("upd", "as.character(1:10)"); },
        "updateParameters: theta: expected a number vector, found character");
    // Checked before any row is read.
    EXPECT_DOUBLE_EQ(lmodel->basicRateParameter(lfriends[0], 0), 1);
    // The parameters still have the values they had after SetUp, 1 for the rate and 0 for the
    // effect.
    EXPECT_DOUBLE_EQ(lmodel->rEvaluationEffects("friends")[0]->parameter(), 0);
}

TEST_F(UpdateParametersTest, FaultyRowsAreRefusedAndEarlierRowsKeepTheirValues)
{
    // Makes a foreign pointer for the second case. It also becomes the latest model, so the checks
    // below go through lmodel.
    ASSERT_FALSE(callEffects("list(f1)", "other").raised);
    // The place of the fault decides how much is updated: a bad row 5 of the first frame stops
    // after four rows, while the two faults in row 2 of the third frame come after nine. The moved
    // column of the last case is found before any value changes.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"u[[1]]$effectPtr[5] <- list(NULL)",
            "updateParameters: frame 1, row 5, column \"effectPtr\": no effect pointer"},
        {"u[[1]]$effectPtr[5] <- other[[2]][[1]][5]",
            "updateParameters: frame 1, row 5, column \"effectPtr\"" + FOREIGN},
        {"u[[1]]$effectPtr[5] <- u[[1]]$effectPtr[1]",
            "updateParameters: frame 1, row 5, column \"effectPtr\": no effect pointer"},
        {"u[[3]]$setting[2] <- 'x'", "setting found for behavior variable height"},
        {"u[[2]]$setting[2] <- 'x'", "setting found for behavior variable smoke"},
        {"u[[2]]$group[2] <- 5L",
            "updateParameters: frame 2, row 2: the group 5 is not in the range [1,2]"},
        {"u[[3]]$period[2] <- 4L", "Array basicScaleParameter out of bounds\n"},
        {"u[[2]] <- u[[2]][rev(names(u[[2]]))]",
            "updateParameters: frame 2: the column \"netType\" is not where it is in the "
            "first frame"},
    };
    // Each round has its own hundred, so a value tells which call wrote it and from which row: 707
    // is round 7, the eighth row.
    int round = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        round++;
        // R copies on change, so the fault goes into u only and each round starts again from the
        // intact upd.
        evalR("{ u <- upd; " + c.first + " }");
        expectInputError([&]() { update("u", std::to_string(100 * round) + " + 0:9"); },
            c.second);
    }
    // The last fault was in the layout, found before any row; the one
    // before it came at the last row, after all others were updated.
    EXPECT_DOUBLE_EQ(lmodel->basicRateParameter(lfriends[0], 0), 700);
    EXPECT_DOUBLE_EQ(lmodel->rEvaluationEffects("smoke")[0]->parameter(), 707);
    EXPECT_DOUBLE_EQ(lmodel->basicScaleParameter(0), 708);
    // Both faults in the last row, its setting in round 4 and its period in round 7, stopped the
    // call before this value was written, so it is still the initial 1.
    EXPECT_DOUBLE_EQ(lmodel->basicScaleParameter(2), 1);
}
