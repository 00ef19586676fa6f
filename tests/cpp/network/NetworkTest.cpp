/*
 * Fixes the behaviour of two-mode and one-mode networks with small examples whose results can be
 * worked out by hand: sizes, tie values, extremes, and star and path counts. The last test runs a
 * table of bad calls against a few shared networks and compares both the exception type and the
 * exact message, which senders() and receivers() build. Sharing the networks works because a
 * refused call must leave them unchanged, and that is checked after each case.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "network/Network.h"
#include "network/OneModeNetwork.h"

using namespace korva;

namespace
{

// The message for a bad sender index does not name the call, so senders(3, 3) fits tieValue,
// outDegree and clearOutTies alike. The printed range excludes its upper end.
std::string senders(int index, int size)
{
    return "The number " + std::to_string(index) + " is not in the range [0," +
        std::to_string(size) + ") of actors acting as senders of ties";
}

// The tag is the text a call puts in front of its message. An empty tag drops the colon too, which
// is the form expected from clearInTies.
std::string receivers(const std::string& tag, int index, int size)
{
    return (tag.empty() ? "" : tag + ": ") + "The number " + std::to_string(index) +
        " is not in the range [0," + std::to_string(size) + ") of nodes acting as receivers of ties";
}

enum class Kind { OutOfRange, InvalidArgument };

// call is just a label for the trace. body may capture the test's networks by reference, so a case
// must not outlive them.
struct ErrorCase
{
    const char* call;
    std::function<void()> body;
    Kind kind;
    std::string message;
};

TEST(NetworkTest, ConstructionAndSizes)
{
    Network network(3, 4);
    EXPECT_EQ(network.n(), 3);
    EXPECT_EQ(network.m(), 4);
    EXPECT_EQ(network.tieCount(), 0);
    EXPECT_EQ(network.modificationCount(), 0);
    EXPECT_EQ(network.maxTieCount(), 12);
    EXPECT_FALSE(network.isOneMode());

    // Sizes of 0 are legal; walks over such networks start out invalid instead of throwing.
    Network empty(0, 0);
    EXPECT_FALSE(empty.ties().valid());
    Network noReceivers(3, 0);
    EXPECT_FALSE(noReceivers.ties().valid());
    EXPECT_EQ(noReceivers.outDegree(2), 0);
}

TEST(NetworkTest, NegativeValuesAreOrdinaryTies)
{
    Network network(2, 3);
    EXPECT_EQ(network.setTieValue(0, 2, -3), -3);
    // Increasing an absent tie starts from 0, so the result is the increment itself.
    EXPECT_EQ(network.increaseTieValue(1, 0, 2), 2);
    EXPECT_TRUE(network.hasEdge(0, 2));
    EXPECT_FALSE(network.hasEdge(0, 1));
    EXPECT_EQ(network.tieValue(0, 2), -3);
    EXPECT_EQ(network.inTies(2).value(), -3);
    EXPECT_EQ(network.minTieValue(), -3);
    EXPECT_EQ(network.maxTieValue(), 2);
    // -3 + 3 ends at 0, which removes the tie and leaves the one from sender 1.
    EXPECT_EQ(network.increaseTieValue(0, 2, 3), 0);
    EXPECT_EQ(network.tieCount(), 1);
    // Anything but INCREASE replaces.
    EXPECT_EQ(network.changeTieValue(1, 0, 5, static_cast<ChangeType>(7)), 5);
}

TEST(NetworkTest, ExtremeValuesCountAbsentTiesAsZero)
{
    Network network(2, 2);
    network.setTieValue(0, 0, 2);
    network.setTieValue(0, 1, 3);
    network.setTieValue(1, 0, 4);
    // Three of the four cells are filled. The gap counts as 0, so the minimum is 0 although the
    // smallest stored value is 2; filling the last cell brings it to 2.
    EXPECT_FALSE(network.complete());
    EXPECT_EQ(network.minTieValue(), 0);
    EXPECT_EQ(network.maxTieValue(), 4);
    network.setTieValue(1, 1, 5);
    EXPECT_TRUE(network.complete());
    EXPECT_EQ(network.minTieValue(), 2);

    Network negative(1, 2);
    // The maximum over -2 and one absent tie is 0, not -2.
    negative.setTieValue(0, 1, -2);
    EXPECT_EQ(negative.maxTieValue(), 0);

    // No possible ties: complete, and the extremes of an empty set.
    Network none(0, 3);
    EXPECT_TRUE(none.complete());
    EXPECT_EQ(none.minTieValue(), INT_MAX);
    EXPECT_EQ(none.maxTieValue(), INT_MIN);
}

TEST(NetworkTest, StarAndTwoPathCounts)
{
    // Two-mode: senders 0..3, receivers 0..4.
    Network network(4, 5);
    network.setTieValue(0, 1, 1);
    network.setTieValue(0, 3, 2);
    network.setTieValue(0, 4, 1);
    network.setTieValue(2, 1, 1);
    network.setTieValue(2, 4, -1);
    network.setTieValue(3, 0, 1);
    network.setTieValue(1, 3, 1);
    // Senders 0 and 2 share receivers 1 and 4. The value -1 of 2->4 counts as a tie like any
    // other.
    EXPECT_EQ(network.inTwoStarCount(0, 2), 2);
    // A sender compared with itself shares all its receivers, so this is its out-degree.
    EXPECT_EQ(network.inTwoStarCount(0, 0), 3);
    EXPECT_EQ(network.inTwoStarCount(3, 1), 0);
    EXPECT_EQ(network.outTwoStarCount(1, 4), 2);
    // Receiver 3 has senders 0 and 1, receiver 1 has senders 0 and 2, so they share just sender 0.
    EXPECT_EQ(network.outTwoStarCount(3, 1), 1);
    // i->h->j needs h among both receivers and senders: 0->3->0, 0->1->3.
    EXPECT_EQ(network.twoPathCount(0, 0), 1);
    EXPECT_EQ(network.twoPathCount(0, 3), 1);
    // The path is 2->1->3. Receiver 4 of sender 2 cannot be a midpoint, because there are only
    // four senders, 0 to 3.
    EXPECT_EQ(network.twoPathCount(2, 3), 1);
    EXPECT_EQ(network.twoPathCount(1, 1), 0);
}

// net is 3 by 4 and tall is 4 by 3, so index 3 is a valid receiver in one and a valid sender in
// the other, and the message tells which side was refused. net and one get a single tie each,
// against which the loop below checks that nothing was lost.
TEST(NetworkRangeErrors, MessagesAndTypes)
{
    Network net(3, 4);
    net.setTieValue(0, 0, 1);
    Network tall(4, 3);
    OneModeNetwork one(3, false);
    one.setTieValue(0, 1, 1);
    int count = 0;
    int three = 0;
    int four = 0;

    // Several rows fix which check or name wins. With both sizes or both indices bad, the first is
    // reported. A loop is refused before the range is looked at, so (9, 9) gives the loop message,
    // and so does a loop set to 0. Some messages carry the name of another method: setTieValue
    // reports changeTieValue, and existsTwoPath reports noTwoPaths. Indices are checked even when
    // the limit makes the answer plain, as with k = -1. The second index of neighborCensus is
    // reported as a sender.
    const std::vector<ErrorCase> cases = {
        {"Network(-1, -1)", [] { Network(-1, -1); }, Kind::InvalidArgument,
            "Negative number of senders specified"},
        {"Network(2, -1)", [] { Network(2, -1); }, Kind::InvalidArgument,
            "Negative number of receivers specified"},
        {"OneModeNetwork(-1)", [] { OneModeNetwork(-1, true); }, Kind::InvalidArgument,
            "Negative number of senders specified"},
        {"tieValue(3, 0)", [&] { net.tieValue(3, 0); }, Kind::OutOfRange, senders(3, 3)},
        {"tieValue(0, -1)", [&] { net.tieValue(0, -1); }, Kind::OutOfRange,
            receivers("tieValue", -1, 4)},
        {"hasEdge(-2, 0)", [&] { net.hasEdge(-2, 0); }, Kind::OutOfRange, senders(-2, 3)},
        {"hasEdge(0, 4)", [&] { net.hasEdge(0, 4); }, Kind::OutOfRange, receivers("hasEdge", 4, 4)},
        {"outDegree(3)", [&] { net.outDegree(3); }, Kind::OutOfRange, senders(3, 3)},
        {"inDegree(4)", [&] { net.inDegree(4); }, Kind::OutOfRange, receivers("inDegree", 4, 4)},
        {"outTies(-1)", [&] { net.outTies(-1); }, Kind::OutOfRange, senders(-1, 3)},
        {"outTies(3, 0)", [&] { net.outTies(3, 0); }, Kind::OutOfRange, senders(3, 3)},
        {"inTies(4)", [&] { net.inTies(4); }, Kind::OutOfRange, receivers("inTies", 4, 4)},
        {"inTies(-1, 2)", [&] { net.inTies(-1, 2); }, Kind::OutOfRange,
            receivers("inTies with lowerBound", -1, 4)},
        {"inTies(9, \"nwva\")", [&] { net.inTies(9, "nwva"); }, Kind::OutOfRange,
            receivers("nwva inTies", 9, 4)},
        {"inTies(9, string)", [&] { net.inTies(9, std::string("nwva")); }, Kind::OutOfRange,
            receivers("nwva inTies", 9, 4)},
        {"setTieValue(3, 0)", [&] { net.setTieValue(3, 0, 1); }, Kind::OutOfRange, senders(3, 3)},
        {"setTieValue(0, 4)", [&] { net.setTieValue(0, 4, 0); }, Kind::OutOfRange,
            receivers("changeTieValue", 4, 4)},
        {"increaseTieValue(0, -1)", [&] { net.increaseTieValue(0, -1, 1); }, Kind::OutOfRange,
            receivers("changeTieValue", -1, 4)},
        {"clearOutTies(3)", [&] { net.clearOutTies(3); }, Kind::OutOfRange, senders(3, 3)},
        {"clearInTies(4)", [&] { net.clearInTies(4); }, Kind::OutOfRange, receivers("", 4, 4)},
        {"inTwoStarCount(0, 3)", [&] { net.inTwoStarCount(0, 3); }, Kind::OutOfRange,
            senders(3, 3)},
        {"outTwoStarCount(4, 9)", [&] { net.outTwoStarCount(4, 9); }, Kind::OutOfRange,
            receivers("outTwoStarCount i", 4, 4)},
        {"outTwoStarCount(0, 9)", [&] { net.outTwoStarCount(0, 9); }, Kind::OutOfRange,
            receivers("outTwoStarCount j", 9, 4)},
        {"twoPathCount(0, 3) two-mode", [&] { net.twoPathCount(0, 3); }, Kind::OutOfRange,
            senders(3, 3)},
        {"twoPathCount(0, 3) tall", [&] { tall.twoPathCount(0, 3); }, Kind::OutOfRange,
            receivers("inTies", 3, 3)},
        {"one-mode setTieValue(2, 2, 0)", [&] { one.setTieValue(2, 2, 0); },
            Kind::InvalidArgument, "Loops are not permitted for this network"},
        {"one-mode setTieValue(9, 9, 1)", [&] { one.setTieValue(9, 9, 1); },
            Kind::InvalidArgument, "Loops are not permitted for this network"},
        {"one-mode clearOutTies(3)", [&] { one.clearOutTies(3); }, Kind::OutOfRange,
            senders(3, 3)},
        {"reciprocalDegree(3)", [&] { one.reciprocalDegree(3); }, Kind::OutOfRange,
            senders(3, 3)},
        {"reciprocatedTies(-1)", [&] { one.reciprocatedTies(-1); }, Kind::OutOfRange,
            senders(-1, 3)},
        {"reciprocatedTies(3, 0)", [&] { one.reciprocatedTies(3, 0); }, Kind::OutOfRange,
            senders(3, 3)},
        {"eitherTies(3)", [&] { one.eitherTies(3); }, Kind::OutOfRange, senders(3, 3)},
        {"one-mode twoPathCount(3, 0)", [&] { one.twoPathCount(3, 0); }, Kind::OutOfRange,
            senders(3, 3)},
        {"one-mode twoPathCount(0, 3)", [&] { one.twoPathCount(0, 3); }, Kind::OutOfRange,
            receivers("truncatedTwoPathCount", 3, 3)},
        {"truncatedTwoPathCount(0, -1)", [&] { one.truncatedTwoPathCount(0, -1, 0); },
            Kind::OutOfRange, receivers("truncatedTwoPathCount", -1, 3)},
        {"noTwoPaths(3, 0)", [&] { one.noTwoPaths(3, 0, 1); }, Kind::OutOfRange, senders(3, 3)},
        {"noTwoPaths(0, 3)", [&] { one.noTwoPaths(0, 3, 1); }, Kind::OutOfRange,
            receivers("noTwoPaths", 3, 3)},
        {"existsTwoPath(0, 3)", [&] { one.existsTwoPath(0, 3); }, Kind::OutOfRange,
            receivers("noTwoPaths", 3, 3)},
        {"atMostKTwoPaths(0, 3)", [&] { one.atMostKTwoPaths(0, 3, -1, count); },
            Kind::OutOfRange, receivers("atMostKTwoPaths", 3, 3)},
        {"atMostKTwoPaths(-1, 0)", [&] { one.atMostKTwoPaths(-1, 0, 1, count); },
            Kind::OutOfRange, senders(-1, 3)},
        {"neighborCensus(3, 0)", [&] { one.neighborCensus(3, 0, three, four); },
            Kind::OutOfRange, senders(3, 3)},
        {"neighborCensus(0, 3)", [&] { one.neighborCensus(0, 3, three, four); },
            Kind::OutOfRange, senders(3, 3)},
    };

    for (const ErrorCase& errorCase : cases)
    {
        SCOPED_TRACE(errorCase.call);
        // Taken anew for each case, so a change is blamed on the call that made it.
        int netModifications = net.modificationCount();
        int oneModifications = one.modificationCount();
        try
        {
            errorCase.body();
            // Reached when the call returns normally. This failure does not end the test, so the
            // remaining cases still run.
            ADD_FAILURE() << "no exception";
        }
        catch (const std::out_of_range& e)
        {
            // Neither of the two exception classes derives from the other, so the order of the
            // handlers does not matter, and a wrong type shows up as a mismatch of kind.
            EXPECT_EQ(errorCase.kind, Kind::OutOfRange);
            EXPECT_EQ(std::string(e.what()), errorCase.message);
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_EQ(errorCase.kind, Kind::InvalidArgument);
            EXPECT_EQ(std::string(e.what()), errorCase.message);
        }
        // A failed check leaves everything as it was.
        EXPECT_EQ(net.modificationCount(), netModifications);
        EXPECT_EQ(one.modificationCount(), oneModifications);
        EXPECT_EQ(net.tieCount(), 1);
        EXPECT_EQ(one.tieCount(), 1);
    }
}

} // namespace
