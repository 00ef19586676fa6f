/*
 * Drives the setting classes through their life cycle and checks what happens when calls come in
 * the right order and when they do not. A setting is attached to a network, given a dyadic row
 * where its kind uses one, prepared for an ego, given permitted steps, ended for that ego and at
 * last detached. The guard cases break this order on purpose and compare the error text, two
 * composites are run with logging stubs to see in which order they end their parts, and the last
 * test repeats correct ministeps for settings made by the factory.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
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
#include "network/OneModeNetwork.h"

using namespace korva;
using settingtest::drain;
using settingtest::flags;
using settingtest::runtimeErrorOf;

namespace
{

// Raised when something is set up a second time before the first was ended; the texts are compared
// whole, so a changed wording fails the cases.
const std::string NOT_TERMINATED = "setting has not been terminated";
const std::string NOT_INITIALIZED = "setting has not been initialized";
// The dyadic row has its own text for a second row, unlike the other double calls.
const std::string DIFFERENT_CONTEXTS =
    "setting has not been terminated or is used in different contexts";

// A small network, its flags and a row for the guard cases.
struct Scene
{
    // With the ties 0->1 and 1->2 set below, ego 0 has the primary partners 1 (tied) and 2
    // (through 1); the row adds 3, so the two parts of a composable differ.
    OneModeNetwork network{5, false};
    std::unique_ptr<bool[]> permitted = flags(5, {0, 1, 2, 3, 4});
    std::map<int, double> row{{1, 1.0}, {3, 1.0}};

    Scene()
    {
        network.setTieValue(0, 1, 1);
        network.setTieValue(1, 2, 1);
    }

    // Attached and prepared for ego 0, permitted steps made.
    void prepare(Setting& setting)
    {
        // The overload is picked by argument type: a pointer attaches the network, an int prepares
        // an ego. The literal 0 two lines on is an exact match for int, so it means ego 0 and not
        // a null network.
        setting.initSetting(&network);
        // The row goes in before the ego is prepared, the order the other tests keep for dyadic
        // and composable settings too.
        setting.initDyadicSetting(row, 0);
        setting.initSetting(0);
        setting.initPermittedSteps(permitted.get());
    }
};

// The stub writes to the log by reference on later calls, so a test must declare the log before
// the composite that holds the stub. The raw pointer is passed straight to a composite and is not
// deleted by the tests.
Setting* stub(std::vector<std::string>& log, const std::string& name)
{
    return new settingtest::StubSetting(log, name, {0, 2});
}

} // namespace

// Every guard with its exact text; each case runs in a fresh scene and
// under a seed, as meetings draw.
TEST(SettingLifeCycle, GuardsReportMisuseWithTheirMessages)
{
    struct Case
    {
        const char* label;
        // Gets the scene by reference and may change it, which is harmless because the loop below
        // makes a new one for each case.
        std::function<void(Scene&)> body;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"universal attached twice", [](Scene& s) {
             UniversalSetting setting;
             setting.initSetting(&s.network);
             setting.initSetting(&s.network);
         }, NOT_TERMINATED},
        {"universal permitted steps twice", [](Scene& s) {
             UniversalSetting setting;
             s.prepare(setting);
             setting.initPermittedSteps(s.permitted.get());
         }, NOT_TERMINATED},
        {"primary permitted steps twice", [](Scene& s) {
             PrimarySetting setting;
             s.prepare(setting);
             setting.initPermittedSteps(s.permitted.get());
         }, NOT_TERMINATED},
        {"meeting permitted steps twice", [](Scene& s) {
             MeetingSetting setting(new UniversalSetting(), Permission_Type::BOTH);
             s.prepare(setting);
             setting.initPermittedSteps(s.permitted.get());
         }, NOT_TERMINATED},
        {"composable permitted steps twice", [](Scene& s) {
             ComposableSetting setting(new PrimarySetting(), new DyadicSetting());
             s.prepare(setting);
             setting.initPermittedSteps(s.permitted.get());
         }, NOT_TERMINATED},
        {"dyadic row twice", [](Scene& s) {
             // No network is attached here: a first row is accepted without one, and the second is
             // what gets refused.
             DyadicSetting setting;
             setting.initDyadicSetting(s.row, 0);
             setting.initDyadicSetting(s.row, 0);
         }, DIFFERENT_CONTEXTS},
        // A constant and a changing covariate of the setting's name.
        {"dyadic meeting given two rows", [](Scene& s) {
             // The meeting hands the row to the dyadic setting inside it, so the dyadic text comes
             // out and not one of the meeting's own.
             MeetingSetting setting(new DyadicSetting(), Permission_Type::BOTH);
             setting.initSetting(&s.network);
             setting.initDyadicSetting(s.row, 0);
             setting.initDyadicSetting(s.row, 0);
         }, DIFFERENT_CONTEXTS},
        {"universal ended without permitted steps", [](Scene& s) {
             // Preparing an ego is not enough to end it: the permitted steps must have been made
             // as well.
             UniversalSetting setting;
             setting.initSetting(&s.network);
             setting.initSetting(0);
             setting.terminateSetting(0);
         }, NOT_INITIALIZED},
        {"dyadic ended without steps", [](Scene&) {
             DyadicSetting setting;
             setting.initSetting(0);
             setting.terminateSetting(0);
         }, NOT_INITIALIZED},
        {"dyadic ended without permitted steps", [](Scene& s) {
             // Unlike the case before, the row is there; the missing permitted steps alone are
             // enough for the refusal.
             DyadicSetting setting;
             setting.initDyadicSetting(s.row, 0);
             setting.initSetting(0);
             setting.terminateSetting(0);
         }, NOT_INITIALIZED},
        {"meeting ended twice", [](Scene& s) {
             // The first end clears the steps, so the second finds nothing to end.
             MeetingSetting setting(new UniversalSetting(), Permission_Type::BOTH);
             s.prepare(setting);
             setting.terminateSetting(0);
             setting.terminateSetting(0);
         }, NOT_INITIALIZED},
        {"composable ended twice", [](Scene& s) {
             ComposableSetting setting(new PrimarySetting(), new DyadicSetting());
             s.prepare(setting);
             setting.terminateSetting(0);
             setting.terminateSetting(0);
         }, NOT_INITIALIZED},
        {"universal steps while detached", [](Scene&) {
             UniversalSetting setting;
             // The iterator returned by getSteps belongs to the caller; the delete frees it should
             // the guard not throw.
             delete setting.getSteps();
         }, NOT_INITIALIZED},
        {"composable steps while not prepared", [](Scene& s) {
             ComposableSetting setting(new PrimarySetting(), new DyadicSetting());
             setting.initSetting(&s.network);
             delete setting.getSteps();
         }, NOT_INITIALIZED},
        // Cases the life cycle leaves open: refused rather than leaked or
        // read through a null iterator.
        {"dyadic steps before a row", [](Scene&) {
             DyadicSetting setting;
             delete setting.getSteps();
         }, NOT_INITIALIZED},
        {"primary steps while detached", [](Scene&) {
             PrimarySetting setting;
             // An ego without a network still has no steps to list.
             setting.initSetting(0);
             delete setting.getSteps();
         }, NOT_INITIALIZED},
        {"primary attached twice", [](Scene& s) {
             PrimarySetting setting;
             setting.initSetting(&s.network);
             // A different network is refused just like the same one. It is declared after the
             // setting and so destroyed first, which is why the setting must not take hold of it.
             OneModeNetwork other(3, false);
             setting.initSetting(&other);
         }, NOT_TERMINATED},
        {"composable prepared twice", [](Scene& s) {
             ComposableSetting setting(new PrimarySetting(), new DyadicSetting());
             setting.initSetting(&s.network);
             setting.initDyadicSetting(s.row, 0);
             setting.initSetting(0);
             setting.initSetting(0);
         }, NOT_TERMINATED},
        {"permitted steps of a meeting not yet made", [](Scene& s) {
             MeetingSetting setting(new UniversalSetting(), Permission_Type::BOTH);
             setting.initSetting(&s.network);
             delete setting.getPermittedSteps();
         }, NOT_INITIALIZED},
        {"permitted steps of a general setting not yet made", [](Scene& s) {
             UniversalSetting setting;
             setting.initSetting(&s.network);
             delete setting.getPermittedSteps();
         }, NOT_INITIALIZED},
        {"permitted steps of a composable not yet made", [](Scene&) {
             ComposableSetting setting(new PrimarySetting(), new DyadicSetting());
             delete setting.getPermittedSteps();
         }, NOT_INITIALIZED},
    };
    for (const Case& c : cases)
    {
        Scene scene;
        std::string message;
        // The error is caught inside the seeded block, so no exception passes through withRSeed.
        testsupport::withRSeed(2, [&] { message = runtimeErrorOf([&] { c.body(scene); }); });
        EXPECT_EQ(message, c.message) << c.label;
    }
}

// The composites' own end-of-step guards, reached with parts that end
// without complaint: the parts are ended first.
TEST(SettingLifeCycle, CompositesCheckTheirOwnStepsAfterEndingTheirParts)
{
    std::vector<std::string> log;
    MeetingSetting meeting(stub(log, "inner"), Permission_Type::BOTH);
    // Only the ego is prepared; the meeting has no permitted steps of its own when it is ended.
    meeting.initSetting(3);
    EXPECT_EQ(runtimeErrorOf([&] { meeting.terminateSetting(3); }), NOT_INITIALIZED);
    // The part's end is logged although the call threw, so the meeting ends its part before it
    // checks itself.
    EXPECT_EQ(log, (std::vector<std::string>{"inner prepare 3", "inner end 3"}));

    log.clear();
    ComposableSetting composable(stub(log, "first"), stub(log, "second"));
    // This composable was not prepared at all. Both parts are still ended, and they log -1, the
    // value for no ego, rather than the 1 passed in.
    EXPECT_EQ(runtimeErrorOf([&] { composable.terminateSetting(1); }), NOT_INITIALIZED);
    EXPECT_EQ(log, (std::vector<std::string>{"first end -1", "second end -1"}));
}

// Ministep after ministep, as the network variable drives them: each one
// starts from a clean setting and sees the steps of its own ego.
TEST(SettingLifeCycle, EveryKindServesMinistepAfterMinistep)
{
    SettingsFactory factory;
    // The four descriptions cover a universal meeting, a plain primary setting, a composable of
    // primary and dyadic, and a dyadic meeting.
    const std::vector<SettingInfo> infos = {
        SettingInfo("all", "universal", "", Permission_Type::BOTH),
        SettingInfo("near", "primary", "", Permission_Type::BOTH),
        SettingInfo("nearOrKin", "primary", "kin", Permission_Type::BOTH),
        SettingInfo("kin", "dyadic", "kin", Permission_Type::UP),
    };
    // Partners by these ties: 0 and 1 have each other; 2 and 4 are both tied to 3 and so are
    // partners through it; 5 has none. This gives the second row of the expected steps.
    OneModeNetwork network(6, false);
    network.setTieValue(0, 1, 1);
    network.setTieValue(2, 3, 1);
    network.setTieValue(4, 3, 1);
    // One row per ego. For the third setting, ego 0 has partner 1, itself and kin 5, hence 0, 1,
    // 5; ego 5 has no partner, so itself and kin 0 and 4 remain.
    const std::map<int, double> kin[6] = {{{5, 1.0}}, {{2, 1.0}}, {}, {{0, 1.0}}, {{1, 2.0}},
        {{0, 1.0}, {4, 1.0}}};
    // The expected steps of ego 0 .. 5 per setting.
    const std::vector<std::vector<std::vector<int>>> steps = {
        {{0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5},
            {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}},
        {{1}, {0}, {3, 4}, {2, 4}, {2, 3}, {}},
        {{0, 1, 5}, {0, 1, 2}, {2, 3, 4}, {0, 2, 3, 4}, {1, 2, 3, 4}, {0, 4, 5}},
        {{0, 5}, {1, 2}, {2}, {0, 3}, {1, 4}, {0, 4, 5}},
    };
    auto permitted = flags(6, {0, 1, 2, 3, 4, 5});
    for (std::size_t s = 0; s < infos.size(); s++)
    {
        std::unique_ptr<Setting> setting(factory.createSetting(infos[s]));
        setting->initSetting(&network);
        // A failing ASSERT leaves just this lambda; the detaching below and the remaining settings
        // still run.
        testsupport::withRSeed(8, [&] {
            // The second round meets every ego again after a full pass, so state left over from an
            // earlier ministep would show as a guard error or wrong steps.
            for (int round = 0; round < 2; round++)
            {
                for (int ego = 0; ego < 6; ego++)
                {
                    // Settings without a covariate get no row, which leaves out the first two
                    // descriptions.
                    if (!infos[s].getCovarName().empty())
                    {
                        setting->initDyadicSetting(kin[ego], ego);
                    }
                    setting->initSetting(ego);
                    ASSERT_EQ(setting->ego(), ego);
                    ASSERT_EQ(drain(setting->getSteps()), steps[s][ego])
                        << infos[s].getId() << " ego " << ego;
                    ASSERT_EQ(setting->getSize(), static_cast<int>(steps[s][ego].size()));
                    setting->initPermittedSteps(permitted.get());
                    setting->validate(&network);
                    // The permitted steps are fetched but not compared, since a meeting draws
                    // them.
                    delete setting->getPermittedSteps();
                    setting->terminateSetting(ego);
                    ASSERT_EQ(setting->ego(), -1);
                }
            }
        });
        // Detaching comes before the setting is destroyed at the end of the loop body, and the
        // same network then serves the next setting.
        setting->terminateSetting(&network);
    }
    // Detached settings are gone; the network lives on.
    network.setTieValue(5, 0, 1);
}
