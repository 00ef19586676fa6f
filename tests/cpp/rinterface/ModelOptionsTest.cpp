/*
 * The tests call setupModelOptions the way R does and then look straight at the C++ objects it
 * changed. Each test writes its arguments as R code in an Options, setOptions evaluates them and
 * makes the call, and the result says whether an R error was raised and with which text. The
 * fixture keeps the model, the groups and their variables as plain members, so the effect of a
 * call, or what a refused call left behind, is read from the same objects the external pointers
 * lead to. Two groups of 3 and 2 observations give 2 + 1 = 3 periods, the number that the targets
 * have to match. The dump tests add a temporary working directory, because data.txt is found by a
 * relative name.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "RTestSupport.h"
#include "data/ActorSet.h"
#include "data/BehaviorLongitudinalData.h"
#include "data/Data.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "model/Model.h"
#include "rinterface/ExternalPointers.h"
#include "rinterface/RoutineGuard.h"
#include "rinterface/Routines.h"

#define R_NO_REMAP
#include <Rinternals.h>

using namespace korva;
using testsupport::catchRError;
using testsupport::evalRObject;
using testsupport::PreservedObject;
using testsupport::RErrorResult;

namespace
{

// The arguments of setupModelOptions after the two pointers, as R code.
struct Options
{
    // With these defaults a call succeeds and asks for nothing extra, so a test overrides just the
    // options it is about. Those that may be left out are NULL; printData and simpleRates need a
    // value, and NULL for printData is refused as "expected an integer, found NULL".
    std::string maxDegree = "NULL";
    std::string universalOffset = "NULL";
    std::string conditionalVariable = "NULL";
    std::string targets = "NULL";
    std::string printData = "0L";
    std::string parallelRun = "NULL";
    std::string modelType = "NULL";
    std::string behModelType = "NULL";
    std::string simpleRates = "0L";
    std::string normalizeSettingRates = "NULL";
};

// Groups of the given observation counts, each with 4 actors, the network
// "friends" and the behaviour variable "smoke"; the model is the test's own.
class ModelOptionsTest : public ::testing::Test
{
protected:
    // Both pointers are given addresses of members, which stay put for the life of the fixture.
    // That is why a test can add or swap groups in lgroups after this constructor and still make
    // its call with the same pointer.
    ModelOptionsTest()
    {
        for (int observations : {3, 2})
        {
            addGroup(observations);
        }
        lgroupsPointer = std::make_unique<PreservedObject>(groupListPointer(&lgroups));
        lmodelPointer = std::make_unique<PreservedObject>(modelPointer(&lmodel));
    }

    // The fixture owns the groups. The entries of lfriends and lsmoke were created by the groups
    // and are not deleted separately.
    ~ModelOptionsTest() override
    {
        for (Data* pData : lgroups)
        {
            delete pData;
        }
    }

    // One call appends to lgroups, lfriends and lsmoke alike, so index g means the same group in
    // all three. Swapping entries of lgroups alone breaks that match, and a test that does so must
    // not index lfriends or lsmoke by the new positions.
    Data* addGroup(int observations)
    {
        Data* pData = new Data(observations);
        lgroups.push_back(pData);
        ActorSet* pActors = pData->createActorSet("actors", 4);
        lfriends.push_back(pData->createOneModeNetworkData("friends", pActors));
        lsmoke.push_back(pData->createBehaviorData("smoke", pActors));
        return pData;
    }

    RErrorResult setOptions(const Options& options)
    {
        // Evaluating an argument allocates in R, which may collect objects that nothing refers to.
        // Holding each result here keeps the earlier arguments alive while the later ones are made
        // and until the call has returned.
        std::vector<std::unique_ptr<PreservedObject>> arguments;
        // The order here is the positional order of the routine: arguments[0] is maxDegree and
        // arguments[9] normalizeSettingRates. A new option has to be added in the same place in
        // this list and in the call below.
        for (const std::string* pCode : {&options.maxDegree, &options.universalOffset,
                 &options.conditionalVariable, &options.targets, &options.printData,
                 &options.parallelRun, &options.modelType, &options.behModelType,
                 &options.simpleRates, &options.normalizeSettingRates})
        {
            arguments.push_back(evalRObject(*pCode));
        }
        // An R error raised by the call ends up in the returned result, so the check of the return
        // value inside the body counts just for calls that succeed.
        return catchRError([&]() {
            SEXP result = setupModelOptions(lgroupsPointer->get(), lmodelPointer->get(),
                arguments[0]->get(), arguments[1]->get(), arguments[2]->get(),
                arguments[3]->get(), arguments[4]->get(), arguments[5]->get(),
                arguments[6]->get(), arguments[7]->get(), arguments[8]->get(),
                arguments[9]->get());
            EXPECT_EQ(result, R_NilValue);
        });
    }

    GroupList lgroups;
    std::vector<OneModeNetworkLongitudinalData*> lfriends;
    std::vector<BehaviorLongitudinalData*> lsmoke;
    Model lmodel;
    // Members are destroyed in reverse order, so the two R objects declared last go before the
    // model and the group list whose addresses they were given.
    std::unique_ptr<PreservedObject> lgroupsPointer;
    std::unique_ptr<PreservedObject> lmodelPointer;
};

// Runs the test in a fresh temporary working directory, where the dump goes.
class ModelOptionsDumpTest : public ModelOptionsTest
{
protected:
    // The base constructor has already built the groups. getcwd with a null buffer allocates the
    // string, hence the copy and the free; mkdtemp writes the chosen name over the X characters,
    // hence a writable array instead of a literal.
    ModelOptionsDumpTest()
    {
        char* previous = getcwd(nullptr, 0);
        lprevious = previous;
        std::free(previous);
        char pattern[] = "/tmp/lindvar-options-XXXXXX";
        ldirectory = mkdtemp(pattern);
        EXPECT_EQ(chdir(ldirectory.c_str()), 0);
    }

    // The process has to leave the directory before it is removed, and later tests in the same
    // process expect the old working directory back.
    ~ModelOptionsDumpTest() override
    {
        EXPECT_EQ(chdir(lprevious.c_str()), 0);
        std::system(("rm -rf " + ldirectory).c_str());
    }

    // Reads from the current directory, so it finds the dump of the running test. A file that does
    // not exist gives an empty string.
    static std::string dataText()
    {
        std::ifstream in("data.txt");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string lprevious;
    std::string ldirectory;
};

} // namespace

TEST_F(ModelOptionsTest, WithoutOptionsOnlyPeriodsAndSimpleRatesAreSet)
{
    // Set beforehand to tell "left alone" from "set to FALSE": a NULL normalizeSettingRates must
    // leave this true.
    lmodel.normalizeSettingRates(true);
    // The values before the call are what a NULL maxDegree and universalOffset must preserve, so
    // they are taken from the object and not written out as constants.
    const int maxDegree = lfriends[0]->maxDegree();
    const double offset = lfriends[0]->universalOffset();
    Options options;
    options.simpleRates = "1L";
    ASSERT_FALSE(setOptions(options).raised);
    EXPECT_EQ(lmodel.numberOfPeriods(), 3);
    EXPECT_TRUE(lmodel.simpleRates());
    EXPECT_TRUE(lmodel.normalizeSettingRates());
    EXPECT_FALSE(lmodel.conditional());
    EXPECT_FALSE(lmodel.parallelRun());
    EXPECT_EQ(lmodel.conditionalDependentVariable(), "");
    EXPECT_EQ(lmodel.targetChange(lgroups[0], 0), 1);
    for (OneModeNetworkLongitudinalData* pFriends : lfriends)
    {
        EXPECT_EQ(pFriends->maxDegree(), maxDegree);
        EXPECT_DOUBLE_EQ(pFriends->universalOffset(), offset);
        EXPECT_EQ(pFriends->modelType(), 1);
    }
    EXPECT_EQ(lsmoke[0]->behModelType(), 1);

    // simpleRates is applied on every call, normalizeSettingRates only when
    // given.
    options.simpleRates = "FALSE";
    // Just the first element counts: c(FALSE, TRUE) turns the option off.
    options.normalizeSettingRates = "c(FALSE, TRUE)";
    ASSERT_FALSE(setOptions(options).raised);
    EXPECT_FALSE(lmodel.simpleRates());
    EXPECT_FALSE(lmodel.normalizeSettingRates());
}

TEST_F(ModelOptionsTest, TargetsRunThroughTheGroupsAndTheirPeriods)
{
    // A group of one observation has no periods and takes no target.
    Data* pSingle = addGroup(1);
    // The groups now have 3, 1 and 2 observations, thus 2, 0 and 1 periods. Of the targets 4, 6, 2
    // the first two go to group 0, the middle group uses up none, and the 2 reaches group 2. With
    // the single group last, a wrongly consumed target would not show.
    std::swap(lgroups[1], lgroups[2]);
    Options options;
    // Of two names the first one conditions; the second is ignored.
    options.conditionalVariable = "c('friends', 'smoke')";
    options.targets = "c(4L, 6L, 2L)";
    ASSERT_FALSE(setOptions(options).raised);
    EXPECT_TRUE(lmodel.conditional());
    EXPECT_EQ(lmodel.conditionalDependentVariable(), "friends");
    EXPECT_EQ(lmodel.numberOfPeriods(), 3);
    EXPECT_EQ(lmodel.targetChange(lgroups[0], 0), 4);
    EXPECT_EQ(lmodel.targetChange(lgroups[0], 1), 6);
    EXPECT_EQ(lmodel.targetChange(lgroups[2], 0), 2);
    EXPECT_EQ(lgroups[1], pSingle);

    // Set again on a later call; a behaviour variable may condition too.
    options.conditionalVariable = "'smoke'";
    // Written without L these are doubles, which are accepted when whole, and 0 is a valid target.
    options.targets = "c(1, 0, 9)";
    ASSERT_FALSE(setOptions(options).raised);
    EXPECT_EQ(lmodel.conditionalDependentVariable(), "smoke");
    EXPECT_EQ(lmodel.targetChange(lgroups[0], 0), 1);
    EXPECT_EQ(lmodel.targetChange(lgroups[0], 1), 0);
    EXPECT_EQ(lmodel.targetChange(lgroups[2], 0), 9);
}

TEST_F(ModelOptionsTest, NamedOptionsReachTheVariableOfThatNameInEveryGroup)
{
    // With a second network in both groups, and the two names given in opposite orders below, a
    // reader that went by position instead of by name would swap the values.
    lgroups[0]->createOneModeNetworkData("advice", lgroups[0]->pActorSet("actors"));
    lgroups[1]->createOneModeNetworkData("advice", lgroups[1]->pActorSet("actors"));
    Options options;
    // Mixing 3L and 5 makes R store the whole vector as double, so this also covers whole numbers
    // that arrive as doubles.
    options.maxDegree = "c(friends = 3L, advice = 5)";
    options.universalOffset = "c(advice = 0.25, friends = -1.5)";
    options.modelType = "c(friends = 7L)";
    options.behModelType = "c(smoke = 2L)";
    options.parallelRun = "FALSE";
    ASSERT_FALSE(setOptions(options).raised);
    for (std::size_t g = 0; g < lgroups.size(); g++)
    {
        SCOPED_TRACE(g);
        NetworkLongitudinalData* pAdvice = lgroups[g]->pNetworkData("advice");
        EXPECT_EQ(lfriends[g]->maxDegree(), 3);
        EXPECT_EQ(pAdvice->maxDegree(), 5);
        EXPECT_DOUBLE_EQ(lfriends[g]->universalOffset(), -1.5);
        EXPECT_DOUBLE_EQ(pAdvice->universalOffset(), 0.25);
        EXPECT_EQ(lfriends[g]->modelType(), 7);
        EXPECT_EQ(pAdvice->modelType(), 1);
        EXPECT_EQ(lsmoke[g]->behModelType(), 2);
    }
    // Given at all, even as FALSE, sets parallel runs.
    EXPECT_TRUE(lmodel.parallelRun());
    EXPECT_FALSE(lmodel.conditional());
}

TEST_F(ModelOptionsTest, UnknownNamesAndMalformedOptionsAreRefused)
{
    // Only the first group has "advice": the second raises the error, while
    // what the first received stays.
    lgroups[0]->createOneModeNetworkData("advice", lgroups[0]->pActorSet("actors"));
    // The pointer to member picks the one option that a case replaces; the others keep their
    // defaults, so the expected message can come from that option alone.
    struct Case
    {
        std::string Options::*argument;
        std::string code;
        std::string message;
    };
    const std::string routine = "setupModelOptions: ";
    const std::vector<Case> cases = {
        {&Options::maxDegree, "c(nobody = 1L)",
            routine + "maxDegree: group 1 has no network variable named \"nobody\""},
        {&Options::maxDegree, "c(smoke = 1L)",
            routine + "maxDegree: group 1 has no network variable named \"smoke\""},
        {&Options::maxDegree, "c(advice = 4L)",
            routine + "maxDegree: group 2 has no network variable named \"advice\""},
        {&Options::maxDegree, "3L", routine + "maxDegree: expected a named vector of numbers"},
        {&Options::maxDegree, "c(friends = 'a')",
            routine + "maxDegree: expected a named vector of numbers"},
        {&Options::maxDegree, "c(friends = 2.5)",
            routine + "maxDegree: the value for \"friends\": expected a whole number"},
        {&Options::maxDegree, "setNames(1L, NA)",
            routine + "maxDegree: the names: NA is not allowed"},
        {&Options::universalOffset, "c(nobody = 1)",
            routine + "universalOffset: group 1 has no network variable named \"nobody\""},
        {&Options::modelType, "c(smoke = 2L)",
            routine + "modelType: group 1 has no network variable named \"smoke\""},
        {&Options::behModelType, "c(friends = 2L)",
            routine + "behModelType: group 1 has no behavior variable named \"friends\""},
        {&Options::conditionalVariable, "'nobody'",
            routine + "the conditional variable: group 1 has no network or behavior variable "
                      "named \"nobody\""},
        {&Options::conditionalVariable, "'advice'",
            routine + "the conditional variable: group 2 has no network or behavior variable "
                      "named \"advice\""},
        {&Options::conditionalVariable, "3", routine +
            "the conditional variable: expected a character vector, found double"},
        {&Options::printData, "NULL",
            routine + "printData: expected an integer, found NULL"},
        {&Options::simpleRates, "'yes'",
            routine + "simpleRates: expected an integer, found character"},
        {&Options::normalizeSettingRates, "NA",
            routine + "normalizeSettingRates: NA is not allowed"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        Options options;
        options.*c.argument = c.code;
        // Valid targets for the 3 periods go along, so that the name of the variable is the sole
        // fault in these cases.
        if (c.argument == &Options::conditionalVariable)
        {
            options.targets = "1:3";
        }
        RErrorResult error = setOptions(options);
        EXPECT_TRUE(error.raised);
        EXPECT_EQ(error.message, c.message);
    }
    // The 4 comes from the case c(advice = 4L): group 1 had taken it when group 2 raised the
    // error, and no later case changes it.
    EXPECT_EQ(lgroups[0]->pNetworkData("advice")->maxDegree(), 4);
    // An unknown conditional variable is refused before anything is set.
    EXPECT_FALSE(lmodel.conditional());

    Options options;
    // A variable that every group has, so the name passes and the error comes from the targets.
    options.conditionalVariable = "'friends'";
    const std::vector<std::pair<std::string, std::string>> targets = {
        {"c(4L, 6L)", "targets: expected one value for each of the 3 periods, found 2"},
        {"NULL", "targets: expected an integer vector, found NULL"},
        {"c('4', '6', '2')", "targets: expected an integer vector, found character"},
        {"c(4L, NA, 2L)", "targets: NA is not allowed"},
    };
    for (const auto& t : targets)
    {
        SCOPED_TRACE(t.first);
        options.targets = t.first;
        RErrorResult error = setOptions(options);
        EXPECT_TRUE(error.raised);
        EXPECT_EQ(error.message, routine + t.second);
    }
    // Only the pointers made for them will do.
    RErrorResult error = catchRError([&]() {
        // The model pointer stands where the data pointer belongs. Its message carries no routine
        // prefix, unlike those of the options.
        setupModelOptions(lmodelPointer->get(), lmodelPointer->get(), R_NilValue, R_NilValue,
            R_NilValue, R_NilValue, R_NilValue, R_NilValue, R_NilValue, R_NilValue, R_NilValue,
            R_NilValue);
    });
    EXPECT_EQ(error.message, "expected the data pointer made by setupData");
}

TEST_F(ModelOptionsDumpTest, PrintDataDumpsTheFirstGroup)
{
    // A tie from actor 0 to actor 3 at observation 1 with value 1; the line "0 3 1" expected in
    // the dump is this tie, with actors counted from 0.
    lfriends[0]->tieValue(0, 3, 1, 1);
    Options options;
    options.printData = "TRUE";
    ASSERT_FALSE(setOptions(options).raised);
    const std::string text = dataText();
    // 30 is the length of the expected opening, newlines included; a change to that text needs the
    // new length here.
    EXPECT_EQ(text.substr(0, 30), "3\n4\nfriends\noneMode\n0\n0\n0\n0 0\n");
    EXPECT_NE(text.find("\n1\n0 3 1\n"), std::string::npos);

    // Not asked for: not written again.
    std::remove("data.txt");
    // The first dump has just been removed, so a file found after this call could only come from
    // this call.
    options.printData = "0";
    ASSERT_FALSE(setOptions(options).raised);
    EXPECT_FALSE(std::ifstream("data.txt").good());
}

// The dump stops at a continuous variable; the options before it stay set
// and simpleRates, the last, is not reached.
TEST_F(ModelOptionsDumpTest, ContinuousVariableStopsTheDumpAfterTheOtherOptions)
{
    // The variable is created after "friends" and "smoke", so both of those come before it in the
    // dump. The final check for the "smoke" block shows that what was written before the error did
    // reach the file.
    lgroups[0]->createContinuousData("height", lgroups[0]->pActorSet("actors"));
    Options options;
    options.printData = "1L";
    options.parallelRun = "TRUE";
    options.maxDegree = "c(friends = 2L)";
    options.simpleRates = "1L";
    RErrorResult error = setOptions(options);
    EXPECT_TRUE(error.raised);
    EXPECT_EQ(error.message, LIBRARY_EXCEPTION_MESSAGE);
    EXPECT_TRUE(lmodel.parallelRun());
    EXPECT_EQ(lfriends[1]->maxDegree(), 2);
    EXPECT_FALSE(lmodel.simpleRates());
    EXPECT_NE(dataText().find("smoke\nbehavior\n4\n"), std::string::npos);
}
