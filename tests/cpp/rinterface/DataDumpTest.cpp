/*
 * Pins the text that printOutData writes for a Data object, both to a stream and to data.txt in
 * the working directory. The stream tests build a small Data by hand and compare the whole text,
 * or chosen covariate blocks in it, with literals, so a change in block order, number format or
 * flag lines shows up as a mismatch. The file tests work in a temporary directory and take the
 * stream form as the reference for the file's contents.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "data/ActorSet.h"
#include "data/BehaviorLongitudinalData.h"
#include "data/ChangingCovariate.h"
#include "data/ChangingDyadicCovariate.h"
#include "data/ConstantCovariate.h"
#include "data/ConstantDyadicCovariate.h"
#include "data/Data.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "rinterface/DataDump.h"

using namespace korva;

namespace
{

std::string dump(const Data& data)
{
    std::ostringstream out;
    printOutData(&data, out);
    return out.str();
}

// A file that cannot be opened gives an empty string, so a dump that was never written fails the
// caller's comparison.
std::string fileText(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the test in a fresh temporary working directory, since the dump
// goes to the working directory.
class DataDumpFileTest : public ::testing::Test
{
protected:
    DataDumpFileTest()
    {
        // With a null buffer getcwd allocates the path itself, so it is copied into the member and
        // then freed.
        char* previous = getcwd(nullptr, 0);
        lprevious = previous;
        std::free(previous);
        // mkdtemp replaces the X's in place, so this must be a writable array, not a pointer to a
        // literal.
        char pattern[] = "/tmp/lindvar-dump-XXXXXX";
        ldirectory = mkdtemp(pattern);
        // The fatal ASSERT macros contain a return that a constructor does not allow, hence EXPECT
        // here and in the destructor.
        EXPECT_EQ(chdir(ldirectory.c_str()), 0);
    }

    ~DataDumpFileTest() override
    {
        // The process leaves the directory before it is removed; otherwise later tests would run
        // in a working directory that no longer exists.
        EXPECT_EQ(chdir(lprevious.c_str()), 0);
        std::system(("rm -rf " + ldirectory).c_str());
    }

    std::string lprevious;
    std::string ldirectory;
};

} // namespace

// One one-mode network of 3 actors, 2 observations, one tie 0 -> 1 at the
// first observation.
TEST(DataDumpTest, OneTieNetwork)
{
    Data data(2);
    ActorSet* pActors = data.createActorSet("actors", 3);
    data.createOneModeNetworkData("friends", pActors)->tieValue(0, 1, 0, 1);
    EXPECT_EQ(dump(data),
        "2\n3\nfriends\noneMode\n"
        "1\n0 1 1\n0\n0\n0 0\n"
        "0\n0\n0\n0 0\n");
}

TEST(DataDumpTest, EveryKindOfDataInItsBlock)
{
    Data data(2);
    ActorSet* pActors = data.createActorSet("actors", 2);

    OneModeNetworkLongitudinalData* pNet = data.createOneModeNetworkData("net", pActors);
    // Set against the order of the expected text: sender 1 comes first here but second there, so
    // output in order of insertion would fail.
    pNet->tieValue(1, 0, 0, 3);
    pNet->tieValue(0, 1, 0, 1);
    pNet->missing(0, 1, 1, true);
    pNet->structural(1, 0, 0, true);
    pNet->upOnly(0, true);

    BehaviorLongitudinalData* pBeh = data.createBehaviorData("beh", pActors);
    // Behavior values take the observation first and the actor second: value(1, 0, 3) is the line
    // "0 3" of the second observation. The changing covariate below takes the actor first, so
    // value(1, 0, 1e-7) is the line "1 1e-07" of period 0.
    pBeh->value(0, 0, 2);
    pBeh->value(0, 1, 4);
    pBeh->value(1, 0, 3);
    pBeh->missing(1, 1, true);
    pBeh->similarityMean(0.5);
    pBeh->downOnly(0, true);

    ConstantCovariate* pCov = data.createConstantCovariate("cov", pActors);
    // More digits than a stream prints by default: six significant ones remain, so this becomes
    // 0.123457 and the range 1.8765433 becomes 1.87654.
    pCov->value(0, 0.1234567);
    pCov->value(1, 2.0);
    pCov->missing(1, true);
    pCov->similarityMean(0.25);
    pCov->range(1.8765433);

    ChangingCovariate* pChanging = data.createChangingCovariate("ccov", pActors);
    pChanging->value(0, 0, -1.5);
    pChanging->value(1, 0, 1e-7);
    pChanging->missing(0, 0, true);
    pChanging->similarityMean(0.125);
    pChanging->range(1.5);

    ConstantDyadicCovariate* pDyad = data.createConstantDyadicCovariate("dyad", pActors, pActors);
    // Each pair of actors gets two lines, its value and then its missing flag: "0 1 1.5" is
    // followed by "0 1 0", and the missing pair gives "1 0 0" and "1 0 1".
    pDyad->value(0, 1, 1.5);
    pDyad->missing(1, 0, true);
    pDyad->mean(0.75);

    ChangingDyadicCovariate* pChangingDyad =
        data.createChangingDyadicCovariate("cdyad", pActors, pActors);
    pChangingDyad->value(1, 0, 0, -2.0);
    pChangingDyad->missing(0, 0, 0, true);
    pChangingDyad->mean(1234567.0);

    EXPECT_EQ(dump(data),
        "2\n2\n"
        // The network: ties by sender, then receiver; the flags of period 0,
        // then those of the last observation, which starts no period.
        "net\noneMode\n"
        "2\n0 1 1\n1 0 3\n0\n1\n1 0 1\n1 0\n"
        "0\n1\n0 1 1\n0\n0 0\n"
        "beh\nbehavior\n2\n"
        "0 2\n1 4\n0 0\n1 0\n0.5\n0 1\n"
        "0 3\n1 0\n0 0\n1 1\n0.5\n0 0\n"
        "cov\nconstantcovariate\n2\n"
        "0 0.123457\n1 2\n0 0\n1 1\n0.25\n1.87654\n"
        "ccov\nchangingcovariate\n2\n"
        "0 -1.5\n1 1e-07\n0 1\n1 0\n0.125\n1.5\n"
        "dyad\nconstantdyadiccovariate\n2\n"
        "0 0 0\n0 0 0\n0 1 1.5\n0 1 0\n1 0 0\n1 0 1\n1 1 0\n1 1 0\n0.75\n"
        "cdyad\nchangingdyadiccovariate\n2\n"
        "0 0 0\n0 0 1\n0 1 0\n0 1 0\n1 0 -2\n1 0 0\n1 1 0\n1 1 0\n1.23457e+06\n");
}

// Without periods the per-period covariate blocks are empty; a group without
// dependent variables has no actors to count.
TEST(DataDumpTest, OneObservationAndNoVariables)
{
    Data data(1);
    ActorSet* pActors = data.createActorSet("actors", 2);
    // With no period to write, the actor count 2 is followed directly by the similarity mean 0 and
    // this range 2.
    data.createChangingCovariate("ccov", pActors)->range(2.0);
    data.createChangingDyadicCovariate("cdyad", pActors, pActors)->mean(0.5);
    EXPECT_EQ(dump(data),
        "1\n0\n"
        "ccov\nchangingcovariate\n2\n0\n2\n"
        "cdyad\nchangingdyadiccovariate\n2\n0.5\n");
}

// A covariate over a larger actor set than that of the first variable is
// written over its own actors: nothing is read outside it.
TEST(DataDumpTest, CovariatesRunOverTheirOwnActors)
{
    Data data(2);
    ActorSet* pSmall = data.createActorSet("small", 1);
    ActorSet* pLarge = data.createActorSet("large", 3);
    data.createOneModeNetworkData("net", pSmall);
    ConstantCovariate* pCov = data.createConstantCovariate("cov", pLarge);
    pCov->value(2, 7.0);
    ConstantDyadicCovariate* pDyad = data.createConstantDyadicCovariate("dyad", pSmall, pLarge);
    pDyad->value(0, 2, 4.0);
    const std::string text = dump(data);
    // Three values, then three missing flags, then the similarity mean and the range, although the
    // network has only one actor.
    EXPECT_NE(text.find("cov\nconstantcovariate\n3\n0 0\n1 0\n2 7\n0 0\n1 0\n2 0\n0\n0\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("dyad\nconstantdyadiccovariate\n1\n"
                        "0 0 0\n0 0 0\n0 1 0\n0 1 0\n0 2 4\n0 2 0\n0\n"),
        std::string::npos)
        << text;
}

TEST(DataDumpTest, ContinuousVariableEndsTheDump)
{
    Data data(2);
    ActorSet* pActors = data.createActorSet("actors", 2);
    data.createOneModeNetworkData("net", pActors);
    data.createContinuousData("height", pActors);
    data.createConstantCovariate("cov", pActors);
    // The stream is passed directly because dump would lose its text when the exception leaves it.
    // The text shows that a variable's name is written before its class is rejected, and that the
    // covariate is not reached.
    std::ostringstream out;
    try
    {
        printOutData(&data, out);
        ADD_FAILURE() << "no std::domain_error";
    }
    catch (const std::domain_error& e)
    {
        EXPECT_EQ(std::string(e.what()), "Unexpected class of dependent variable");
    }
    EXPECT_EQ(out.str(),
        "2\n2\nnet\noneMode\n0\n0\n0\n0 0\n0\n0\n0\n0 0\nheight\n");
}

TEST_F(DataDumpFileTest, WritesDataTxtInTheWorkingDirectoryReplacingAnOldOne)
{
    {
        std::ofstream old("data.txt");
        // Far longer than the new dump, so any part of the old file that survived would spoil the
        // comparison. The scope closes the stream before printOutData opens the same file.
        old << std::string(10000, 'x');
    }
    Data data(2);
    ActorSet* pActors = data.createActorSet("actors", 3);
    data.createOneModeNetworkData("friends", pActors)->tieValue(2, 0, 1, 1);
    printOutData(&data);
    EXPECT_EQ(fileText("data.txt"), dump(data));
}

TEST_F(DataDumpFileTest, FileThatCannotBeOpenedIsSkipped)
{
    // A directory of that name makes opening for writing fail even for a privileged user, whom
    // permission bits might not stop.
    ASSERT_EQ(mkdir("data.txt", 0700), 0);
    Data data(2);
    data.createOneModeNetworkData("friends", data.createActorSet("actors", 3));
    EXPECT_NO_THROW(printOutData(&data));
    struct stat info;
    ASSERT_EQ(stat("data.txt", &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}
