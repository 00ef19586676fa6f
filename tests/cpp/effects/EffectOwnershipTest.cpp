// What effect objects own and the default members that only refuse. Every
// effect class is built, bound, used and deleted here on a small group, so
// that the sanitizer build's leak check covers them all; the interactions'
// components are counted as they are deleted.
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "effects/BehaviorEffect.h"
#include "effects/interaction/BehaviorInteractionEffect.h"
#include "effects/rate/BehaviorRateEffect.h"
#include "effects/ContinuousEffect.h"
#include "effects/interaction/ContinuousInteractionEffect.h"
#include "effects/rate/DiffusionRateEffect.h"
#include "effects/rate/DiffusionRateEffectKinds.h"
#include "effects/network/DoubleOutActEffect.h"
#include "effects/behavior/DoubleRecDegreeBehaviorEffect.h"
#include "effects/Effect.h"
#include "effects/EffectFactory.h"
#include "effects/EffectIndexTestSupport.h"
#include "effects/NetworkEffect.h"
#include "effects/interaction/NetworkInteractionEffect.h"
#include "model/EffectInfo.h"

using namespace korva;
using indextest::IndexGroup;

namespace
{

// The message of the exception of the expected type, or what came instead.
template<class Expected, class Body>
std::string refusalOf(Body body)
{
    // Handlers are tried in order, so Expected, or a class derived from it, gives the bare
    // message. Another standard exception gives its message with a prefix in front, which makes
    // the caller's comparison fail and still shows what was thrown.
    try
    {
        body();
    }
    catch (const Expected& e)
    {
        return e.what();
    }
    catch (const std::exception& e)
    {
        return std::string("another exception: ") + e.what();
    }
    // Reached when the body returns normally; the text is no expected message, so a member that
    // has stopped refusing fails the comparison.
    return "no exception";
}

// The caller owns the effect. The factory is a local that is gone before the effect is first used.
std::unique_ptr<Effect> fromFactory(IndexGroup& group, const std::string& name,
    const std::string& variable)
{
    EffectFactory factory(&group.data());
    return std::unique_ptr<Effect>(factory.createEffect(group.info(name, variable)));
}

// Classes that leave every default in place.
class BareNetworkEffect : public NetworkEffect
{
public:
    using NetworkEffect::NetworkEffect;

    double calculateContribution(int) const override
    {
        return 0;
    }
};

class BareBehaviorEffect : public BehaviorEffect
{
public:
    using BehaviorEffect::BehaviorEffect;

    double calculateChangeContribution(int, int) override
    {
        return 0;
    }
};

class BareContinuousEffect : public ContinuousEffect
{
public:
    using ContinuousEffect::ContinuousEffect;

    double calculateChangeContribution(int) override
    {
        return 0;
    }
};

// Components that count the live objects of their kind.
int liveComponents = 0;

// The constructor adds one to the shared liveComponents and the destructor takes one away, so the
// drop across a delete is the number of components destroyed. Copies would upset the balance,
// since a copy constructor does not pass through the counting one.
template<class Base>
class CountedEffect : public Base
{
public:
    explicit CountedEffect(const EffectInfo* pEffectInfo) :
        Base(pEffectInfo)
    {
        liveComponents++;
    }

    // The override compiles only if the destructor of Base is virtual, and that is also what lets
    // a delete through a base pointer reach this count.
    ~CountedEffect() override
    {
        liveComponents--;
    }
};

typedef CountedEffect<BareNetworkEffect> CountedNetworkEffect;
typedef CountedEffect<BareBehaviorEffect> CountedBehaviorEffect;
typedef CountedEffect<BareContinuousEffect> CountedContinuousEffect;

// Builds an interaction from two or three counted components and returns how many of them die with
// it. With a third component the count is 3 before the delete and should be 0 after it, which
// gives 3; an interaction that released only one would give 3 - 2 = 1.
template<class Component, class Interaction>
int destroyedWith(const EffectInfo* pInfo, bool third)
{
    // Starting from zero keeps components left alive by an earlier call out of this result.
    liveComponents = 0;
    Effect* pInteraction = new Interaction(pInfo, new Component(pInfo), new Component(pInfo),
        third ? new Component(pInfo) : nullptr);
    const int before = liveComponents;
    // The delete goes through Effect*, the same way the factory's callers release what they are
    // given.
    delete pInteraction;
    return before - liveComponents;
}

// The messages with which a statistic may be refused: the defaults of the
// behaviour interface and the fixed refusals of particular classes.
bool listedRefusal(const std::string& name, const std::string& message)
{
    // Messages are compared whole, so spacing and the final full stop count. Adjacent literals are
    // joined by the language, which makes six entries here.
    static const std::set<std::string> FIXED = {
        "CovariateIndirectTiesEffect: Endowment effect not supported",
        "outdegree activity differen-same covariate effect: Endowment effect not supported.",
        "Endowment effect not supported for distance 2 effects.",
        "Positive/negative outdegree covariate difference effect: Endowment effect not "
        "supported.",
        "endowmentStatistic not implemented for variance alter x average similarity.",
        "endowmentStatistic not implemented foraverage similarity x popularity alter effect "
        "and total similarity x popularity alter effect."};
    // The default message has to carry the name of the effect at hand; the same text with another
    // effect's name is not accepted.
    return FIXED.count(message) != 0 || message == "egoEndowmentStatistic not implemented for " + name;
}

} // namespace

// Each block binds an effect to the same group and calls a member that its class leaves
// unimplemented. Both the exception type and the exact text are fixed: a runtime_error turned into
// a logic_error would come back from refusalOf with its prefix and fail.
TEST(EffectOwnershipTest, DefaultMembersRefuseWithTheirMessages)
{
    IndexGroup group;
    Data& data = group.data();
    std::vector<double> values(IndexGroup::N, 0.5);
    std::vector<int> noChange(IndexGroup::N, 0);

    const EffectInfo* pNetworkInfo = group.info("bare", "net");
    BareNetworkEffect network(pNetworkInfo);
    network.initialize(&data, &group.state(), 0, &group.cache());
    // Reached through the default ego statistic as soon as an ego has ties.
    EXPECT_EQ(refusalOf<std::runtime_error>([&]() { network.evaluationStatistic(); }),
        "tieStatistic not implemented for bare");
    EXPECT_EQ(refusalOf<std::runtime_error>([&]() { network.tieStatistic(1); }),
        "tieStatistic not implemented for bare");

    BareBehaviorEffect behavior(group.info("bareBehavior", "beh"));
    behavior.initialize(&data, &group.state(), 0, &group.cache());
    EXPECT_EQ(refusalOf<std::runtime_error>([&]() { behavior.egoStatistic(0, values.data()); }),
        "egoStatistic not implemented for bareBehavior");
    EXPECT_EQ(refusalOf<std::runtime_error>(
                  [&]() { behavior.egoEndowmentStatistic(0, noChange.data(), values.data()); }),
        "egoEndowmentStatistic not implemented for bareBehavior");

    BareContinuousEffect continuous(group.info("bareContinuous", "cnt"));
    continuous.initialize(&data, &group.state(), 0, &group.cache());
    EXPECT_EQ(refusalOf<std::runtime_error>([&]() { continuous.egoStatistic(0, values.data()); }),
        "egoStatistic not implemented for bareContinuous");
    EXPECT_EQ(refusalOf<std::runtime_error>([&]() {
        continuous.egoEndowmentStatistic(0, noChange.data(), values.data());
    }),
        "egoEndowmentStatistic not implemented for bareContinuous");
    // The call is to the evaluation statistic but the message names egoStatistic: the default sums
    // over the actors and so runs into the missing ego statistic.
    EXPECT_EQ(refusalOf<std::runtime_error>([&]() { continuous.evaluationStatistic(values.data()); }),
        "egoStatistic not implemented for bareContinuous");

    // One description serves both rate classes below. It is declared before them and so outlives
    // them, and its "w" is the network that the proximity call takes from the state.
    EffectInfo rateInfo("beh", "someRate", "rate", 1, 0, "w", "", "diffusion");
    BehaviorRateEffect rate(&rateInfo);
    rate.initialize(&data, &group.state(), 0, &group.cache());
    EXPECT_EQ(refusalOf<std::runtime_error>([&]() { rate.calculateContribution(0); }),
        "calculateContribution not implemented for someRate");
    DiffusionRateEffect diffusion(&rateInfo);
    diffusion.initialize(&data, &group.state(), 0, &group.cache());
    // Here the expected type is logic_error, and the message has no effect name in it, unlike the
    // contribution refusal just above.
    EXPECT_EQ(refusalOf<std::logic_error>(
                  [&]() { diffusion.proximityValue(group.state().pNetwork("w"), 0); }),
        "proximityValue not implemented for this effect type.");

    // Even when no actor decreased: the first actor present is asked.
    std::unique_ptr<Effect> pVariance = fromFactory(group, "avSimVarAlt", "beh");
    // The cast to a reference throws std::bad_cast if the factory has built another kind of
    // effect, so the test stops here instead of going on with a wrong object.
    BehaviorEffect& variance = dynamic_cast<BehaviorEffect&>(*pVariance);
    variance.initialize(&data, &group.state(), 0, &group.cache());
    EXPECT_EQ(refusalOf<std::runtime_error>(
                  [&]() { variance.endowmentStatistic(noChange.data(), values.data()); }),
        "endowmentStatistic not implemented for variance alter x average similarity.");

    // Only the endowment statistic over lost ties, and the creation statistic
    // that defaults to it; evaluation statistics and contributions work.
    const std::pair<const char*, const char*> endowments[] = {
        {"IndTies", "CovariateIndirectTiesEffect: Endowment effect not supported"},
        {"crossXOutAct",
            "outdegree activity differen-same covariate effect: Endowment effect not supported."},
        {"nbrDist2", "Endowment effect not supported for distance 2 effects."},
        {"degPosDiffX",
            "Positive/negative outdegree covariate difference effect: Endowment effect not "
            "supported."},
    };
    for (const auto& entry : endowments)
    {
        std::unique_ptr<Effect> pEffect = fromFactory(group, entry.first, "net");
        NetworkEffect& effect = dynamic_cast<NetworkEffect&>(*pEffect);
        effect.initialize(&data, &group.state(), 0, &group.cache());
        EXPECT_EQ(refusalOf<std::logic_error>(
                      [&]() { effect.endowmentStatistic(&group.lostTies()); }),
            entry.second);
        EXPECT_EQ(refusalOf<std::logic_error>(
                      [&]() { effect.creationStatistic(&group.lostTies()); }),
            entry.second);
        // Called on the same object after two refusals, so it also shows that a refused statistic
        // leaves the effect usable. The name is printed because the macro itself does not tell
        // which entry failed.
        EXPECT_NO_THROW(effect.evaluationStatistic()) << entry.first;
    }
}

// Every class of a short name, built and deleted unbound, then built, bound
// with one and with two states, used and deleted: no statistic is refused
// but an endowment or creation one, with a listed message.
TEST(EffectOwnershipTest, EveryNamedClassIsUsedAndReleased)
{
    IndexGroup group;
    EffectFactory factory(&group.data());
    int used = 0;
    for (const indextest::IndexRow& row : indextest::indexRows())
    {
        SCOPED_TRACE(row.name);
        // The try is inside the loop, so an exception fails one name and the rest are still run.
        // That name is not counted in used, and the total at the end falls short as well.
        try
        {
            std::string variable = "net";
            {
                // Built for "net" first just to learn its kind, since a name alone does not tell
                // the variable it belongs to. The inner scope deletes it without binding, which
                // covers the release of an effect that was never initialized.
                std::unique_ptr<Effect> pUnbound(factory.createEffect(group.info(row.name, "net")));
                if (dynamic_cast<BehaviorEffect*>(pUnbound.get()))
                {
                    variable = "beh";
                }
                else if (dynamic_cast<ContinuousEffect*>(pUnbound.get()) || !pUnbound)
                {
                    // No effect at all for "net" is also taken as continuous. If the second
                    // attempt yields nothing either, the assertion below catches it.
                    variable = "cnt";
                }
            }
            std::unique_ptr<Effect> pEffect(factory.createEffect(group.info(row.name, variable)));
            // A failed ASSERT returns from the whole test, so the remaining names and the final
            // count are then skipped.
            ASSERT_NE(pEffect, nullptr);
            const IndexGroup::Use use = group.use(*pEffect, variable);
            for (const auto& refusal : use.refusals)
            {
                // Searching backwards from position 0 can match only at the start, so this is a
                // prefix test: "endowmentStatistic" passes, while "evaluationStatistic" gives npos
                // and fails.
                EXPECT_TRUE(refusal.first.rfind("endowment", 0) == 0 ||
                    refusal.first.rfind("creation", 0) == 0)
                    << refusal.first << ": " << refusal.second;
                EXPECT_TRUE(listedRefusal(row.name, refusal.second))
                    << refusal.first << ": " << refusal.second;
            }
            used++;
        }
        catch (const std::exception& e)
        {
            ADD_FAILURE() << e.what();
        }
    }
    // Guards against an index that is empty or has lost rows, for which the loop alone would pass.
    // Adding or removing a name means changing this number.
    EXPECT_EQ(used, 430u);
}

TEST(EffectOwnershipTest, InteractionsDeleteEachOfTheirComponentsOnce)
{
    IndexGroup group;
    for (bool third : {false, true})
    {
        const int expected = third ? 3 : 2;
        // The extra parentheses are needed: without them the preprocessor would split the macro's
        // arguments at the comma between the template arguments.
        EXPECT_EQ((destroyedWith<CountedNetworkEffect, NetworkInteractionEffect>(
                      group.info("counted", "net"), third)),
            expected);
        EXPECT_EQ((destroyedWith<CountedBehaviorEffect, BehaviorInteractionEffect>(
                      group.info("counted", "beh"), third)),
            expected);
        EXPECT_EQ((destroyedWith<CountedContinuousEffect, ContinuousInteractionEffect>(
                      group.info("counted", "cnt"), third)),
            expected);
        // Each call above resets the counter, so this looks at the last one, the continuous case:
        // nothing that it built may still be alive.
        EXPECT_EQ(liveComponents, 0);
    }
}

// The classes that no short name builds: interactions from the factory,
// diffusion rate effects, and two two-network effects.
TEST(EffectOwnershipTest, ClassesWithoutANameAreUsedAndReleased)
{
    IndexGroup group;
    Data& data = group.data();
    EffectFactory factory(&data);

    // Each row holds the variable, then three component names; the last name is used only for the
    // interactions of three.
    const char* const components[][4] = {{"net", "density", "recip", "transTrip"},
        {"beh", "linear", "avAlt", "totSim"}, {"cnt", "intercept", "feedback", "indeg"}};
    for (const auto& row : components)
    {
        for (bool third : {false, true})
        {
            // The description refers to those of its components, and a null third one asks for an
            // interaction of two. It is declared before the effect, so it is destroyed after it.
            EffectInfo interaction(row[0], "unspInt", "eval", 1, group.info(row[1], row[0]),
                group.info(row[2], row[0]), third ? group.info(row[3], row[0]) : nullptr);
            std::unique_ptr<Effect> pEffect(factory.createEffect(&interaction));
            ASSERT_NE(pEffect, nullptr) << row[0];
            // The returned refusals are not looked at here; the effect has only to run and be
            // released.
            group.use(*pEffect, row[0]);
        }
    }

    // The direction is a constructor argument, so each of the values 0, 1 and 2 is built directly,
    // on the stack.
    for (int direction = 0; direction < 3; direction++)
    {
        DoubleRecDegreeBehaviorEffect effect(group.info("doubleRecDegree", "beh"), direction);
        group.use(effect, "beh");
    }
    DoubleOutActEffect doubleOutAct(group.info("doubleOutAct", "net"));
    group.use(doubleOutAct, "net");

    for (const char* name : {"avExposure", "totExposure", "infectIn", "infectDeg", "infectOut",
             "susceptAvIn", "anyInExposureDist2", "totInExposureDist2", "avTinExposureDist2",
             "totAInExposureDist2", "infectCovar", "susceptCovar", "susceptAvCovar"})
    {
        SCOPED_TRACE(name);
        // The names containing "Covar", such as "infectCovar", get the covariate "u"; for
        // "infectIn" the search gives npos and no covariate is named.
        const std::string covariate = std::string(name).find("Covar") != std::string::npos ? "u" : "";
        EffectInfo info("beh", name, "rate", 0.5, 1, "w", covariate, "diffusion");
        std::unique_ptr<DiffusionRateEffect> pEffect(createDiffusionRateEffect(&info));
        ASSERT_NE(pEffect, nullptr);
        pEffect->initialize(&data, &group.state(), 0, &group.cache());
        // The results are dropped: the calls have to get through every actor without throwing, and
        // no handler here would catch an exception.
        for (int i = 0; i < IndexGroup::N; i++)
        {
            pEffect->calculateContribution(i);
        }
    }
}
