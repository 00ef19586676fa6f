/*
 * Builds SimulationActorSet objects on small ActorSets and checks the active flags, the active
 * count and the refusal of bad actor numbers. The random test keeps its own vector of flags beside
 * the set and recounts it after each change. The refusal test passes its calls to a helper that
 * turns std::out_of_range into its text, so exact messages can be compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ActorSet.h"
#include "engine/SimulationActorSet.h"

using namespace korva;

namespace
{

// Another exception type passes through uncaught and fails the calling test. A body that throws
// nothing yields a text that differs from the expected messages.
std::string outOfRangeText(const std::function<void()>& body)
{
    try
    {
        body();
    }
    catch (const std::out_of_range& e)
    {
        return e.what();
    }
    return "no exception";
}

} // namespace

TEST(SimulationActorSet, NewSetHasEveryActorInactive)
{
    ActorSet actors("pupils", 4);
    SimulationActorSet set(&actors);
    EXPECT_EQ(set.n(), 4);
    EXPECT_EQ(set.activeActorCount(), 0);
    EXPECT_EQ(set.pActorSet(), &actors);
    for (int i = 0; i < 4; i++)
    {
        EXPECT_FALSE(set.active(i)) << i;
    }

    ActorSet none("none", 0);
    SimulationActorSet empty(&none);
    EXPECT_EQ(empty.n(), 0);
    EXPECT_EQ(empty.activeActorCount(), 0);
}

// The kept count against a recount of the flags after every change, with
// repeated settings of a flag to the value it has.
TEST(SimulationActorSet, CountAlwaysEqualsTheTrueFlags)
{
    ActorSet actors("pupils", 7);
    SimulationActorSet set(&actors);
    std::vector<bool> shadow(7, false);
    std::mt19937 generator(11);
    for (int round = 0; round < 400; round++)
    {
        int i = static_cast<int>(generator() % 7);
        // True for two of the three remainders, so a flag is often set to the value it already
        // has, and the count must not move then.
        bool flag = generator() % 3 != 0;
        set.active(i, flag);
        shadow[i] = flag;
        int recount = 0;
        for (int j = 0; j < 7; j++)
        {
            ASSERT_EQ(set.active(j), shadow[j]) << "round " << round;
            recount += shadow[j] ? 1 : 0;
        }
        ASSERT_EQ(set.activeActorCount(), recount) << "round " << round;
    }

    set.active(2, true);
    set.active(2, true);
    set.active(2, false);
    EXPECT_FALSE(set.active(2));
}

TEST(SimulationActorSet, ActorsOutsideTheSetAreRefused)
{
    ActorSet actors("pupils", 3);
    SimulationActorSet set(&actors);
    // One active actor makes the count 1, so a refused call that had touched the count before
    // throwing would show in the check further down.
    set.active(1, true);
    const std::string expected3 = "SimulationActorSet: The number 3 is not in the range [0,3) of actors";
    EXPECT_EQ(outOfRangeText([&] { set.active(3, true); }), expected3);
    EXPECT_EQ(outOfRangeText([&] { (void) set.active(3); }), expected3);
    EXPECT_EQ(outOfRangeText([&] { set.active(-1, false); }),
              "SimulationActorSet: The number -1 is not in the range [0,3) of actors");
    EXPECT_EQ(set.activeActorCount(), 1);

    ActorSet none("none", 0);
    SimulationActorSet empty(&none);
    EXPECT_THROW((void) empty.active(0), std::out_of_range);
    EXPECT_THROW(SimulationActorSet(nullptr), std::invalid_argument);
}
