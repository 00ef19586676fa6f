/*
 * Checks that a Function keeps the effects added to it in order, null entries included, and
 * deletes each real one exactly once when it goes out of scope. CountedEffect notes its
 * destruction in a map that outlives the Function, so the counts can be read afterwards.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "effects/Effect.h"
#include "model/EffectInfo.h"
#include "model/Function.h"

using namespace korva;

namespace
{

// Counts its own destructions by address.
class CountedEffect : public Effect
{
public:
    CountedEffect(const EffectInfo* pInfo, std::map<const Effect*, int>& rDeletions) :
        Effect(pInfo), lrDeletions(rDeletions)
    {
    }

    ~CountedEffect() override
    {
        // A new key starts at zero, so a second deletion at the same address would show as 2.
        lrDeletions[this]++;
    }

private:
    std::map<const Effect*, int>& lrDeletions;
};

} // namespace

TEST(FunctionTest, KeepsEffectsInOrderAndDeletesEachOnce)
{
    EffectInfo info("friends", "density", "eval", 1, 0, "", "", "");
    std::map<const Effect*, int> deletions;
    std::vector<Effect*> added;
    {
        Function function;
        EXPECT_TRUE(function.rEffects().empty());
        for (int k = 0; k < 3; k++)
        {
            added.push_back(new CountedEffect(&info, deletions));
            function.addEffect(added.back());
            if (k == 0)
            {
                // Null stays in its place.
                added.push_back(nullptr);
                function.addEffect(nullptr);
            }
        }
        EXPECT_EQ(function.rEffects(), added);
        EXPECT_TRUE(deletions.empty());
    }
    // Three effects and one null were added, and the null leaves no entry.
    ASSERT_EQ(deletions.size(), 3u);
    for (Effect* pEffect : added)
    {
        if (pEffect)
        {
            EXPECT_EQ(deletions[pEffect], 1);
        }
    }
}
