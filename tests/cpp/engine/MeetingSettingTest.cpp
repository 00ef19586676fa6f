/*
 * Runs a meeting setting around a universal, dyadic or stub inner setting on small networks and
 * checks which steps it permits, whether the step is valid and how many random numbers it uses.
 * Each test attaches the network first and detaches it last; in between, meet() plays one ministep
 * for an ego under a given R seed. Expected draws are computed by R itself from the same seed, so
 * the results depend on the order of the draws as well as on their values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "RTestSupport.h"
#include "SettingTestSupport.h"
#include "engine/DyadicSetting.h"
#include "engine/MeetingSetting.h"
#include "engine/UniversalSetting.h"
#include "network/OneModeNetwork.h"
#include "utils/Random.h"

using namespace korva;
using settingtest::drain;
using settingtest::flags;
using testsupport::evalRDoubles;

namespace
{

// What one call of meet() saw, copied out before the setting is ended for the ego, so it can be
// compared afterwards.
struct Drawn
{
    std::vector<int> permittedSteps;
    bool valid = false;
    // The uniform drawn right after the meeting: shows how many it used.
    double nextUniform = 0;
};

// One ministep of a meeting under set.seed(seed).
Drawn meet(MeetingSetting& setting, const OneModeNetwork& network, int seed, int ego,
    const bool* permitted, const std::map<int, double>* pRow)
{
    Drawn drawn;
    testsupport::withRSeed(seed, [&] {
        // The row goes in before the setting is prepared for the ego. Cases with a universal inner
        // setting pass null and skip it.
        if (pRow)
        {
            setting.initDyadicSetting(*pRow, ego);
        }
        setting.initSetting(ego);
        setting.initPermittedSteps(permitted);
        // Steps and validity are read while the ego's ministep is still open, and the extra
        // uniform is drawn last, so any further draw made by these calls would show in it.
        drawn.permittedSteps = drain(setting.getPermittedSteps());
        drawn.valid = setting.validate(&network);
        drawn.nextUniform = nextDouble();
    });
    // Closes the ministep, so that the same setting can be used for the next seed.
    setting.terminateSetting(ego);
    return drawn;
}

} // namespace

// The met alter is the floor((d - 1) * u)-th permitted alter other than the
// ego, u being R's first uniform after set.seed; the next uniform is R's
// second, so the meeting draws exactly one.
TEST(MeetingSetting, MetAlterFollowsRStream)
{
    struct Case
    {
        const char* label;
        bool dyadic;
        int m;
        int ego;
        std::vector<int> permitted;
        std::map<int, double> row;
    };
    const std::vector<Case> cases = {
        {"universal, ego inside", false, 7, 3, {0, 2, 3, 4, 6}, {}},
        {"universal, ego first", false, 5, 0, {0, 1, 2, 3, 4}, {}},
        {"universal, ego last", false, 5, 4, {0, 1, 2, 3, 4}, {}},
        {"universal, one alter", false, 2, 1, {0, 1}, {}},
        {"dyadic, row holds the ego", true, 8, 5, {0, 1, 2, 3, 4, 5, 6, 7},
            {{1, 1.0}, {5, 2.0}, {6, 1.0}}},
        {"dyadic, filtered row", true, 8, 2, {2, 3, 5, 7}, {{0, 1.0}, {3, 1.0}, {5, 1.0}, {7, 1.0}}},
    };
    for (const Case& c : cases)
    {
        OneModeNetwork network(c.m, false);
        // One branch is cast to the base class because the two pointer types have no common type
        // of their own in a conditional expression.
        MeetingSetting setting(c.dyadic ? static_cast<Setting*>(new DyadicSetting())
                                        : new UniversalSetting(),
                               Permission_Type::BOTH);
        setting.initSetting(&network);
        auto permitted = flags(c.m, c.permitted);
        std::vector<int> steps;
        for (int a = 0; a < c.m; a++)
        {
            // Rebuilds the candidates independently: all actors in the universal case, the row's
            // alters in the dyadic one, then only those permitted and not the ego. In "dyadic,
            // filtered row" alter 0 is in the row but not permitted and 2 is the ego, which leaves
            // 3, 5 and 7.
            bool step = !c.dyadic || a == c.ego || c.row.count(a);
            if (step && permitted[a] && a != c.ego)
            {
                steps.push_back(a);
            }
        }
        std::set<int> met;
        // There are at most four candidates in a case, and the check after the loop relies on
        // these 30 seeds reaching each of them.
        for (int seed = 1; seed <= 30; seed++)
        {
            // The first value is the index of the met alter, the second the uniform that must come
            // next. With candidates 3, 5, 7 and u = 0.5 the index is floor(1.5) = 1, so alter 5 is
            // met.
            std::vector<double> r = evalRDoubles("{set.seed(" + std::to_string(seed) + "); c(floor(" +
                std::to_string(steps.size()) + " * runif(1)), runif(1))}");
            Drawn drawn = meet(setting, network, seed, c.ego, permitted.get(),
                c.dyadic ? &c.row : nullptr);
            int alter = steps.at(static_cast<std::size_t>(r[0]));
            // The steps come in ascending order, whichever of ego and alter is smaller.
            std::vector<int> expected = {std::min(alter, c.ego), std::max(alter, c.ego)};
            ASSERT_EQ(drawn.permittedSteps, expected) << c.label << " seed " << seed;
            ASSERT_TRUE(drawn.valid) << c.label;
            // Compared exactly: the numbers agree only if both streams stand at the same position.
            ASSERT_EQ(drawn.nextUniform, r[1]) << c.label << " seed " << seed;
            met.insert(alter);
        }
        // Every alter can be met.
        EXPECT_EQ(met.size(), steps.size()) << c.label;
        setting.terminateSetting(&network);
    }
}

// An ego with no permitted alter meets no one: it alone is permitted, the
// step does not validate and nothing is drawn.
TEST(MeetingSetting, EgoWithoutAltersMeetsNoOneAndDrawsNothing)
{
    // The seed must be the one given to meet() below. Had the meeting used a uniform, the next one
    // would be R's second and differ from this.
    const double firstUniform = evalRDoubles("{set.seed(9); runif(1)}").at(0);
    struct Case
    {
        const char* label;
        bool dyadic;
        int m;
        std::vector<int> permitted;
        std::map<int, double> row;
    };
    const std::vector<Case> cases = {
        {"universal, single actor", false, 1, {0}, {}},
        {"universal, only the ego permitted", false, 4, {0}, {}},
        {"universal, nothing permitted", false, 4, {}, {}},
        {"dyadic, empty row", true, 4, {0, 1, 2, 3}, {}},
        {"dyadic, row alters not permitted", true, 4, {0, 1}, {{2, 1.0}, {3, 1.0}}},
    };
    for (const Case& c : cases)
    {
        OneModeNetwork network(c.m, false);
        MeetingSetting setting(c.dyadic ? static_cast<Setting*>(new DyadicSetting())
                                        : new UniversalSetting(),
                               Permission_Type::BOTH);
        setting.initSetting(&network);
        auto permitted = flags(c.m, c.permitted);
        Drawn drawn = meet(setting, network, 9, 0, permitted.get(), c.dyadic ? &c.row : nullptr);
        // The ego is returned even in "nothing permitted", where its own flag is not set either.
        EXPECT_EQ(drawn.permittedSteps, std::vector<int>{0}) << c.label;
        EXPECT_FALSE(drawn.valid) << c.label;
        EXPECT_EQ(drawn.nextUniform, firstUniform) << c.label;
        setting.terminateSetting(&network);
    }
}

// The met alter is 1 whatever the uniform: only the ego and 1 are permitted.
TEST(MeetingSetting, PermissionTypeDecidesByTheTieToTheMetAlter)
{
    struct Case
    {
        Permission_Type permType;
        bool egoToAlter;
        bool alterToEgo;
        bool valid;
    };
    // UP is valid when the ego has no tie to the met alter, DOWN when it has one, and BOTH in
    // either case. The tie from the alter back to the ego does not count.
    const std::vector<Case> cases = {
        {Permission_Type::BOTH, false, false, true},
        {Permission_Type::BOTH, true, false, true},
        {Permission_Type::UP, false, false, true},
        {Permission_Type::UP, true, false, false},
        {Permission_Type::UP, false, true, true},
        {Permission_Type::DOWN, true, false, true},
        {Permission_Type::DOWN, false, false, false},
        {Permission_Type::DOWN, false, true, false},
        // Not a permission the data can give.
        {Permission_Type(7), false, false, false},
    };
    for (const Case& c : cases)
    {
        OneModeNetwork network(3, false);
        network.setTieValue(0, 1, c.egoToAlter ? 1 : 0);
        network.setTieValue(1, 0, c.alterToEgo ? 1 : 0);
        // A tie to the actor who cannot be met. If validity were judged by it, UP without a tie to
        // 1 would wrongly fail and DOWN would wrongly pass.
        network.setTieValue(0, 2, 1);
        MeetingSetting setting(new UniversalSetting(), c.permType);
        setting.initSetting(&network);
        auto permitted = flags(3, {0, 1});
        Drawn drawn = meet(setting, network, 3, 0, permitted.get(), nullptr);
        EXPECT_EQ(drawn.permittedSteps, (std::vector<int>{0, 1}));
        EXPECT_EQ(drawn.valid, c.valid) << "permission " << c.permType.value() << " ties "
                                        << c.egoToAlter << c.alterToEgo;
        setting.terminateSetting(&network);
    }
}

// The steps are the inner setting's; the inner setting hears every call.
TEST(MeetingSetting, PassesCallsToItsInnerSetting)
{
    // Declared before the setting and so destroyed after it, as the stub inside writes to it.
    std::vector<std::string> log;
    MeetingSetting setting(new settingtest::StubSetting(log, "inner", {1, 2, 4}),
                           Permission_Type::BOTH);
    OneModeNetwork network(5, false);
    setting.initSetting(&network);
    setting.initDyadicSetting({}, 2);
    setting.initSetting(2);
    EXPECT_EQ(drain(setting.getSteps()), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(setting.getSize(), 3);
    auto permitted = flags(5, {});
    // Needs a seed because the meeting draws here: without the ego 2, the stub's steps leave 1 and
    // 4 to choose from.
    testsupport::withRSeed(4, [&] { setting.initPermittedSteps(permitted.get()); });
    // The ego and one met alter, whichever of the two is drawn. No flag is set, so this size comes
    // from the stub's steps and not from the flags.
    EXPECT_EQ(setting.getPermittedSize(), 2);
    setting.terminateSetting(2);
    setting.terminateSetting(&network);
    // The order is checked as well as the calls. Reading the steps and the sizes leaves no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"inner attach", "inner row 2", "inner prepare 2",
        "inner permit", "inner end 2", "inner detach"}));
}
