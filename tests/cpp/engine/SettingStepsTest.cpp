/*
 * Checks which actors each kind of setting offers as steps, and which of them stay permitted,
 * against sets worked out independently. Universal settings are compared with the receivers,
 * primary ones with partners recomputed by brute force on a randomly changing network, dyadic ones
 * with their row plus the ego, and composables with the union of both parts. The settings follow
 * one path: attach, row, ego, steps, permitted steps, end, detach. Further tests cover refused
 * rows, detached listeners, the order of calls to the parts of a composable, and the factory that
 * turns descriptions into settings.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "RTestSupport.h"
#include "SettingTestSupport.h"
#include "data/SettingInfo.h"
#include "engine/ComposableSetting.h"
#include "engine/DyadicSetting.h"
#include "engine/MeetingSetting.h"
#include "engine/PrimarySetting.h"
#include "engine/SettingsFactory.h"
#include "engine/UniversalSetting.h"
#include "network/Network.h"
#include "network/OneModeNetwork.h"
#include "utils/RError.h"

using namespace korva;
using settingtest::drain;
using settingtest::flags;

namespace
{

// Direction is ignored: a tie either way makes two actors neighbours.
bool neighbours(const Network& network, int i, int j)
{
    return network.hasEdge(i, j) || network.hasEdge(j, i);
}

// The primary partners of ego by their definition: tied either way or
// sharing a neighbour.
std::vector<int> primaryPartners(const Network& network, int ego)
{
    // Filled in ascending order of j, so it can be compared directly with the drained steps, which
    // come out ascending as well.
    std::vector<int> partners;
    for (int j = 0; j < network.n(); j++)
    {
        if (j == ego)
        {
            continue;
        }
        bool partner = neighbours(network, ego, j);
        for (int h = 0; h < network.n() && !partner; h++)
        {
            // The intermediary must be a third actor. The loop stops at the first one found, as
            // one shared neighbour is enough. With ties 0->1 and 2->1, actors 0 and 2 are partners
            // through 1.
            partner = h != ego && h != j && neighbours(network, ego, h) &&
                neighbours(network, j, h);
        }
        if (partner)
        {
            partners.push_back(j);
        }
    }
    return partners;
}

// The set both removes duplicates and sorts. With an empty second argument it simply sorts and
// cleans the first, which the composable test relies on.
std::vector<int> sortedUnion(std::vector<int> a, const std::vector<int>& b)
{
    std::set<int> all(a.begin(), a.end());
    all.insert(b.begin(), b.end());
    return std::vector<int>(all.begin(), all.end());
}

// A std::map iterates by key, so the result is ascending. The values are dropped: for the steps it
// only matters that an actor is in the row.
std::vector<int> keys(const std::map<int, double>& row)
{
    std::vector<int> result;
    for (const auto& entry : row)
    {
        result.push_back(entry.first);
    }
    return result;
}

// Flips ties instead of adding them, so that a listening layer sees removals too. The count is of
// attempts: a draw with i equal to j changes nothing, and a pair drawn twice is back where it was.
void randomTies(OneModeNetwork& network, std::mt19937& generator, int count)
{
    int n = network.n();
    for (int k = 0; k < count; k++)
    {
        // Raw generator output with a modulo gives the same ties on every platform, which a
        // standard distribution would not guarantee.
        int i = static_cast<int>(generator() % n);
        int j = static_cast<int>(generator() % n);
        if (i != j)
        {
            network.setTieValue(i, j, network.hasEdge(i, j) ? 0 : 1);
        }
    }
}

} // namespace

// Universal steps depend on the attached network alone, not on the ego; the ego matters for the
// permitted steps and the end of the ministep.
TEST(UniversalSetting, StepsAreAllReceiversWhileAttached)
{
    // Three senders and five receivers: steps 0 to 4 show that receivers are counted.
    Network twoMode(3, 5);
    UniversalSetting setting;
    EXPECT_EQ(setting.getSize(), 0);
    setting.initSetting(&twoMode);
    EXPECT_EQ(drain(setting.getSteps()), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(setting.getSize(), 5);

    setting.initSetting(2);
    auto permitted = flags(5, {0, 3, 4});
    setting.initPermittedSteps(permitted.get());
    // Ego 2 is not flagged and is not added back, unlike in a composable setting, where the ego
    // stays permitted.
    EXPECT_EQ(drain(setting.getPermittedSteps()), (std::vector<int>{0, 3, 4}));
    EXPECT_EQ(setting.getPermittedSize(), 3);
    EXPECT_TRUE(setting.validate(&twoMode));
    setting.terminateSetting(2);
    EXPECT_EQ(setting.ego(), -1);
    EXPECT_EQ(setting.getPermittedSize(), 0);

    setting.terminateSetting(&twoMode);
    EXPECT_EQ(setting.getSize(), 0);
    // After detaching, the same object takes a network of another size and lists its two
    // receivers.
    OneModeNetwork oneMode(2, false);
    setting.initSetting(&oneMode);
    EXPECT_EQ(drain(setting.getSteps()), (std::vector<int>{0, 1}));
}

// The layer follows the network tie by tie: after every batch of changes the
// steps of every ego equal its partners recomputed from the definition.
TEST(PrimarySetting, StepsAreThePrimaryPartnersAsTheNetworkChanges)
{
    OneModeNetwork network(8, false);
    std::mt19937 generator(5);
    // Ties made before attaching check that the layer is built from what is there, not just from
    // later changes.
    randomTies(network, generator, 6);
    PrimarySetting setting;
    EXPECT_EQ(setting.pPrimaryNetwork(), nullptr);
    setting.initSetting(&network);
    ASSERT_NE(setting.pPrimaryNetwork(), nullptr);
    for (int round = 0; round < 6; round++)
    {
        for (int ego = 0; ego < 8; ego++)
        {
            setting.initSetting(ego);
            std::vector<int> expected = primaryPartners(network, ego);
            ASSERT_EQ(drain(setting.getSteps()), expected) << "round " << round << " ego " << ego;
            ASSERT_EQ(setting.getSize(), static_cast<int>(expected.size()));
            // With every actor flagged, the permitted steps must equal the steps, so any
            // difference comes from the setting itself.
            auto all = flags(8, {0, 1, 2, 3, 4, 5, 6, 7});
            setting.initPermittedSteps(all.get());
            ASSERT_EQ(drain(setting.getPermittedSteps()), expected);
            // The ego is never a step: it cannot choose to change nothing.
            ASSERT_EQ(setting.validate(&network), expected.size() > 1);
            setting.terminateSetting(ego);
        }
        // The setting stays attached while the ties change, so the next round tests the updates of
        // the layer and not a rebuild.
        randomTies(network, generator, 5);
    }
    setting.terminateSetting(&network);
}

// After detaching, the network may change and the setting may die in either
// order without the network calling a dead listener (the sanitizer build
// catches it).
TEST(PrimarySetting, DetachedLayerIsNoLongerCalled)
{
    OneModeNetwork network(4, false);
    network.setTieValue(0, 1, 1);
    {
        PrimarySetting setting;
        setting.initSetting(&network);
        setting.terminateSetting(&network);
        // Preparing an ego after detaching is accepted, but there is no layer to read: the size is
        // 0 and asking for steps is an error.
        setting.initSetting(1);
        EXPECT_EQ(setting.getSize(), 0);
        EXPECT_EQ(settingtest::runtimeErrorOf([&] { delete setting.getSteps(); }),
                  "setting has not been initialized");
    }
    // The setting is dead by now; this change would reach it if it were still registered as a
    // listener.
    network.setTieValue(1, 2, 1);
    {
        // Dying attached, after a failure in mid-life, detaches as well.
        PrimarySetting setting;
        setting.initSetting(&network);
    }
    network.setTieValue(2, 3, 1);

    // A two-mode network cannot have primary partners; the failed attachment
    // leaves no listener behind.
    Network twoMode(3, 4);
    {
        PrimarySetting setting;
        // Primary partners need one set of actors, so a two-mode network is refused with RError.
        EXPECT_THROW(setting.initSetting(&twoMode), RError);
    }
    twoMode.setTieValue(0, 1, 1);
}

// The ego is offered whether or not the row names it, and is listed once, at its sorted place.
TEST(DyadicSetting, StepsAreTheRowAndTheEgoOnce)
{
    struct Case
    {
        const char* label;
        std::map<int, double> row;
        int ego;
        std::vector<int> steps;
    };
    // Row {1, 4} with ego 2 gives 1, 2, 4; row {0, 2, 3} with ego 2 stays as it is. An empty row
    // still leaves the ego as a step, and the last two cases put the ego at either end.
    const std::vector<Case> cases = {
        {"row without the ego", {{1, 0.5}, {4, 2.0}}, 2, {1, 2, 4}},
        {"row holding the ego", {{0, 1.0}, {2, 1.0}, {3, 7.0}}, 2, {0, 2, 3}},
        {"empty row", {}, 3, {3}},
        {"ego before the row", {{3, 1.0}}, 0, {0, 3}},
        {"ego after the row", {{0, 1.0}}, 4, {0, 4}},
    };
    Network network(5, 5);
    for (const Case& c : cases)
    {
        DyadicSetting setting;
        setting.initSetting(&network);
        setting.initDyadicSetting(c.row, c.ego);
        setting.initSetting(c.ego);
        EXPECT_EQ(drain(setting.getSteps()), c.steps) << c.label;
        EXPECT_EQ(setting.getSize(), static_cast<int>(c.steps.size())) << c.label;
        // Only the ego and actor 4 are flagged. In the first case steps 1, 2, 4 become 2, 4; in
        // the last the ego is 4 and is the single permitted step.
        auto permitted = flags(5, {c.ego, 4});
        setting.initPermittedSteps(permitted.get());
        std::vector<int> expected;
        for (int a : c.steps)
        {
            if (a == c.ego || a == 4)
            {
                expected.push_back(a);
            }
        }
        EXPECT_EQ(drain(setting.getPermittedSteps()), expected) << c.label;
        setting.terminateSetting(c.ego);
        // Ending the ministep drops the row too, so the next ego needs a new one.
        EXPECT_EQ(setting.getSize(), 0) << c.label;
    }
}

// Rows naming actors that are not receivers of the network would make the
// permitted flags be read out of range.
TEST(DyadicSetting, RowsOutsideTheReceiversAreRefused)
{
    // Four receivers make 0 to 3 the valid range.
    Network network(4, 4);
    DyadicSetting setting;
    setting.initSetting(&network);
    try
    {
        // Actor 1 is valid and 4 is one past the end; a single bad key refuses the whole row.
        setting.initDyadicSetting({{1, 1.0}, {4, 1.0}}, 0);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_EQ(std::string(e.what()),
                  "DyadicSetting: The number 4 is not in the range [0,4) of receivers");
    }
    EXPECT_THROW(setting.initDyadicSetting({{-1, 1.0}}, 0), std::out_of_range);
    // The ego is checked against the receivers as well, since it becomes a step of its own.
    EXPECT_THROW(setting.initDyadicSetting({{1, 1.0}}, 5), std::out_of_range);
    // A refused row leaves nothing behind. Were part of it kept, the valid row below would fail as
    // a second row.
    EXPECT_EQ(setting.getSize(), 0);
    setting.initDyadicSetting({{1, 1.0}, {3, 1.0}}, 0);
    EXPECT_EQ(drain(setting.getSteps()), (std::vector<int>{0, 1, 3}));
}

// Steps and permitted steps are the union of the primary partners, the ego
// and the row, recomputed from their definitions.
TEST(ComposableSetting, StepsJoinBothPartsAndTheEgo)
{
    OneModeNetwork network(9, false);
    std::mt19937 generator(17);
    randomTies(network, generator, 7);
    ComposableSetting setting(new PrimarySetting(), new DyadicSetting());
    setting.initSetting(&network);
    const std::vector<int> allowed = {0, 2, 3, 5, 8};
    auto permitted = flags(9, allowed);
    for (int ego = 0; ego < 9; ego++)
    {
        // Offsets 1 and 4 modulo 9 keep the ego out of its own row and the two keys apart; ego 8
        // gets 0 and 3. The ego in the expected steps thus comes from the setting, not from the
        // row.
        std::map<int, double> row = {{(ego + 1) % 9, 1.0}, {(ego + 4) % 9, 3.0}};
        setting.initDyadicSetting(row, ego);
        setting.initSetting(ego);
        std::vector<int> expected =
            sortedUnion(sortedUnion(primaryPartners(network, ego), {ego}), keys(row));
        EXPECT_EQ(drain(setting.getSteps()), expected) << "ego " << ego;
        EXPECT_EQ(setting.getSize(), static_cast<int>(expected.size()));

        setting.initPermittedSteps(permitted.get());
        // The ego is permitted even when its flag is off: actor 1 is not in the allowed list, yet
        // as ego it stays a permitted step.
        std::vector<int> expectedPermitted = {ego};
        for (int a : expected)
        {
            if (permitted[a])
            {
                expectedPermitted.push_back(a);
            }
        }
        // A flagged ego was added twice and possibly out of order, so the list is sorted and made
        // unique again.
        expectedPermitted = sortedUnion(expectedPermitted, {});
        EXPECT_EQ(drain(setting.getPermittedSteps()), expectedPermitted) << "ego " << ego;
        // At least one step besides the ego must be permitted for the setting to be valid.
        EXPECT_EQ(setting.validate(&network), expectedPermitted.size() > 1);
        setting.terminateSetting(ego);
        EXPECT_EQ(setting.getSize(), 0);
    }
    setting.terminateSetting(&network);

    // Neither part holds the ego; an alter held by both is listed once.
    OneModeNetwork path(5, false);
    // Ego 1 has partner 2, and the row holds 2 and 4: the ego is added and 2 appears once, giving
    // 1, 2, 4.
    path.setTieValue(1, 2, 1);
    ComposableSetting small(new PrimarySetting(), new DyadicSetting());
    small.initSetting(&path);
    small.initDyadicSetting({{2, 1.0}, {4, 1.0}}, 1);
    small.initSetting(1);
    EXPECT_EQ(drain(small.getSteps()), (std::vector<int>{1, 2, 4}));
    small.terminateSetting(&path);
}

// Parts hear every call in order: first, then second.
TEST(ComposableSetting, PassesCallsToTheFirstThenTheSecondPart)
{
    std::vector<std::string> log;
    // The stubs overlap in 3 and neither holds ego 4, so the expected 0, 3, 4, 5 shows both the
    // merging and the added ego.
    ComposableSetting setting(new settingtest::StubSetting(log, "first", {0, 3}),
                              new settingtest::StubSetting(log, "second", {3, 5}));
    Network network(6, 6);
    setting.initSetting(&network);
    setting.initDyadicSetting({}, 4);
    setting.initSetting(4);
    EXPECT_EQ(drain(setting.getSteps()), (std::vector<int>{0, 3, 4, 5}));
    // No actor is flagged, yet the stubs' steps come back as permitted: the composable joins what
    // its parts report and does not apply the flags itself.
    auto permitted = flags(6, {});
    setting.initPermittedSteps(permitted.get());
    EXPECT_EQ(drain(setting.getPermittedSteps()), (std::vector<int>{0, 3, 4, 5}));
    setting.terminateSetting(4);
    setting.terminateSetting(&network);
    EXPECT_EQ(log, (std::vector<std::string>{"first attach", "second attach", "first row 4",
        "second row 4", "first prepare 4", "second prepare 4", "first permit", "second permit",
        "first end 4", "second end 4", "first detach", "second detach"}));
}

// The type picks the class, and a covariate name changes the outcome only for the primary type,
// which becomes a composable with a dyadic part. Universal and dyadic settings come wrapped in a
// meeting.
TEST(SettingsFactory, MakesTheKindTheDescriptionNames)
{
    SettingsFactory factory;
    OneModeNetwork network(4, false);
    network.setTieValue(0, 1, 1);
    struct Case
    {
        const char* type;
        const char* covar;
        Permission_Type permType;
        const char* kind;
    };
    const std::vector<Case> cases = {
        {"universal", "", Permission_Type::BOTH, "meeting universal"},
        {"universal", "friends", Permission_Type::UP, "meeting universal"},
        {"dyadic", "friends", Permission_Type::DOWN, "meeting dyadic"},
        {"dyadic", "", Permission_Type::BOTH, "meeting dyadic"},
        {"primary", "", Permission_Type::UP, "primary"},
        {"primary", "friends", Permission_Type::BOTH, "composable primary dyadic"},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<Setting> setting(
            factory.createSetting(SettingInfo("s", c.type, c.covar, c.permType)));
        // Stays empty if no known class matches, and a wrong part yields a question mark; either
        // way the comparison below fails and prints what was found.
        std::string kind;
        if (auto* meeting = dynamic_cast<MeetingSetting*>(setting.get()))
        {
            // Only a meeting is asked for its permission type.
            EXPECT_TRUE(meeting->permissionType() == c.permType) << c.type;
            kind = std::string("meeting ") +
                (dynamic_cast<const UniversalSetting*>(meeting->pSetting()) ? "universal"
                 : dynamic_cast<const DyadicSetting*>(meeting->pSetting()) ? "dyadic" : "?");
        }
        else if (auto* composable = dynamic_cast<ComposableSetting*>(setting.get()))
        {
            kind = std::string("composable ") +
                (dynamic_cast<const PrimarySetting*>(composable->pFirstSetting()) ? "primary" : "?") +
                (dynamic_cast<const DyadicSetting*>(composable->pSecondSetting()) ? " dyadic" : " ?");
        }
        else if (dynamic_cast<PrimarySetting*>(setting.get()))
        {
            kind = "primary";
        }
        EXPECT_EQ(kind, c.kind) << c.type << " '" << c.covar << "'";

        // Every kind goes through a whole life (a meeting draws its alter).
        testsupport::withRSeed(1, [&] {
            setting->initSetting(&network);
            // Every kind gets a row here, also those with no dyadic part, which must accept the
            // call.
            setting->initDyadicSetting({{2, 1.0}}, 0);
            setting->initSetting(0);
            // The tie 0->1 gives a plain primary setting its one step for ego 0; without it the
            // size would be 0.
            EXPECT_GT(setting->getSize(), 0) << c.kind;
            auto permitted = flags(4, {0, 1, 2, 3});
            setting->initPermittedSteps(permitted.get());
            EXPECT_GT(setting->getPermittedSize(), 0) << c.kind;
            setting->terminateSetting(0);
            setting->terminateSetting(&network);
        });
    }
}

// Type names are matched exactly: a capital letter, a trailing space, an empty name and the word
// for the wrapper class are all refused.
TEST(SettingsFactory, UnknownTypesAreAWrongName)
{
    SettingsFactory factory;
    for (const char* type : {"Universal", "", "meeting", "primary "})
    {
        try
        {
            delete factory.createSetting(SettingInfo("s", type, "", Permission_Type::BOTH));
            ADD_FAILURE() << "no exception for '" << type << "'";
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_EQ(std::string(e.what()), "wrong name") << type;
        }
    }
}

// Empty pieces at the start and in the middle are kept, but a delimiter at the very end adds none:
// "a," gives one piece, while ",a" gives two. An empty text has no pieces at all.
TEST(SettingsFactory, SplitGivesThePiecesBetweenDelimiters)
{
    SettingsFactory factory;
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(factory.split("a,bc,d", ','), (Pieces{"a", "bc", "d"}));
    EXPECT_EQ(factory.split("a,,b", ','), (Pieces{"a", "", "b"}));
    EXPECT_EQ(factory.split(",a", ','), (Pieces{"", "a"}));
    EXPECT_EQ(factory.split("a,", ','), (Pieces{"a"}));
    EXPECT_EQ(factory.split("", ','), Pieces{});
    EXPECT_EQ(factory.split("a b", ';'), (Pieces{"a b"}));
}
