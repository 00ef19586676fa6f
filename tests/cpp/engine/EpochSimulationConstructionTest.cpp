// Building a simulation for a group: its parts, the filters of the group's
// constraints, the State it reads through, its failures and its ownership
// (the sanitizer build checks that nothing leaks, also after a failure).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ActorSet.h"
#include "data/Data.h"
#include "data/NetworkConstraint.h"
#include "data/NetworkLongitudinalData.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "engine/ComposableSetting.h"
#include "engine/EpochSimulation.h"
#include "engine/NetworkVariable.h"
#include "engine/PrimarySetting.h"
#include "engine/SimulationActorSet.h"
#include "ml/Chain.h"
#include "ml/NetworkChange.h"
#include "model/Function.h"
#include "model/Model.h"
#include "model/State.h"
#include "utils/RError.h"
#include "network/Network.h"
#include "network/OneModeNetwork.h"
#include "network/Permission_Type.h"

namespace
{

using korva::EpochSimulation;
using korva::NetworkVariable;

// Two one-mode networks "friends" and "advice" on five actors and a
// two-mode network "work" from them to three others.
struct Group
{
    // The simulation is given the addresses of data and model, so a Group has to outlive each
    // simulation built from it. The raw pointers below come from data and are never deleted here.
    korva::Data data;
    korva::Model model;
    korva::ActorSet* pActors;
    korva::ActorSet* pOthers;
    korva::OneModeNetworkLongitudinalData* pFriends;
    korva::OneModeNetworkLongitudinalData* pAdvice;
    korva::NetworkLongitudinalData* pWork;

    // Two observations make one period, period 0.
    Group() : data(2)
    {
        pActors = data.createActorSet("actors", 5);
        pOthers = data.createActorSet("others", 3);
        // The order of these three calls fixes the order of the simulation's variables: friends
        // gets id 0, advice 1 and work 2.
        pFriends = data.createOneModeNetworkData("friends", pActors);
        pAdvice = data.createOneModeNetworkData("advice", pActors);
        pWork = data.createNetworkData("work", pActors, pOthers);
    }

    // Effects must be added before the simulation is built, because its constructor turns them
    // into the functions and rates of the variables.
    void effect(const std::string& variable, const std::string& name, const std::string& type,
        const std::string& interaction1 = "", const std::string& rateType = "")
    {
        // The parameter is 0.5 throughout: the tests here look at which effects a function holds
        // and which toggles are permitted, not at how strong an effect is.
        model.addEffect(variable, name, type, 0.5, 0, interaction1, "", rateType);
    }

    // A new simulation with every actor active, so that ministeps may be
    // judged before any period has been prepared.
    std::unique_ptr<EpochSimulation> simulation()
    {
        std::unique_ptr<EpochSimulation> simulation(new EpochSimulation(&data, &model));
        for (const korva::ActorSet* pActorSet : data.rActorSets())
        {
            // Activity is set on the simulation's own counterpart of the set; the observed set in
            // data is const here and stays as it was.
            korva::SimulationActorSet* pSet = simulation->pSimulationActorSet(pActorSet);
            for (int i = 0; i < pSet->n(); i++)
            {
                pSet->active(i, true);
            }
        }
        return simulation;
    }
};

// Gives null for an unknown name and for a variable that is no network. Most callers dereference
// the result unchecked, so they should pass just the names of networks that Group created.
NetworkVariable* variable(const EpochSimulation& simulation, const std::string& name)
{
    return dynamic_cast<NetworkVariable*>(simulation.pVariable(name));
}

TEST(EpochSimulationConstructionTest, BuildsTheVariablesOfANetworkGroup)
{
    Group group;
    group.effect("friends", "outRate", "rate", "", "structural");
    group.effect("friends", "density", "eval");
    group.effect("friends", "recip", "eval");
    // Density now occurs in two functions of friends. The counts below show that the evaluation
    // and creation effects are kept apart although they share a name.
    group.effect("friends", "density", "creation");
    group.effect("advice", "density", "endow");
    group.effect("work", "density", "eval");
    EpochSimulation simulation(&group.data, &group.model);

    EXPECT_EQ(simulation.pData(), &group.data);
    EXPECT_EQ(simulation.pModel(), &group.model);
    ASSERT_NE(simulation.pCache(), nullptr);
    EXPECT_EQ(simulation.period(), 0);
    EXPECT_EQ(simulation.time(), 0.0);
    EXPECT_EQ(simulation.grandTotalRate(), 0.0);
    EXPECT_FALSE(simulation.simpleRates());
    simulation.simpleRates(true);
    EXPECT_TRUE(simulation.simpleRates());

    // Simulated actor sets, one per observed set, none for a foreign one.
    korva::SimulationActorSet* pActors = simulation.pSimulationActorSet(group.pActors);
    korva::SimulationActorSet* pOthers = simulation.pSimulationActorSet(group.pOthers);
    // These are assertions rather than expectations because the lines below dereference both
    // pointers.
    ASSERT_NE(pActors, nullptr);
    ASSERT_NE(pOthers, nullptr);
    EXPECT_EQ(pActors->pActorSet(), group.pActors);
    EXPECT_EQ(pActors->n(), 5);
    EXPECT_EQ(pOthers->n(), 3);
    korva::Data otherGroup(2);
    // The foreign set has the same name and size as the group's own set, so a null result shows
    // that the lookup goes by the identity of the set, not by its name.
    EXPECT_EQ(simulation.pSimulationActorSet(otherGroup.createActorSet("actors", 5)), nullptr);

    // One network variable per network, in data order, indexed by name.
    const std::vector<korva::DependentVariable*>& variables = simulation.rVariables();
    // Stops the test on a wrong size, since the loop below indexes the vector up to 2.
    ASSERT_EQ(variables.size(), 3u);
    const char* names[] = {"friends", "advice", "work"};
    for (int k = 0; k < 3; k++)
    {
        EXPECT_EQ(variables[k]->name(), names[k]);
        EXPECT_EQ(simulation.pVariable(names[k]), variables[k]);
        ASSERT_NE(dynamic_cast<NetworkVariable*>(variables[k]), nullptr);
        EXPECT_EQ(variables[k]->pSimulation(), &simulation);
        // The senders of all three networks are the five actors, also for the two-mode network;
        // its second set appears as the receivers below.
        EXPECT_EQ(variables[k]->pActorSet(), pActors);
        EXPECT_EQ(variables[k]->id(), k);
    }
    EXPECT_EQ(simulation.pVariable("nobody"), nullptr);
    NetworkVariable* pWork = variable(simulation, "work");
    EXPECT_EQ(pWork->pReceivers(), pOthers);
    EXPECT_FALSE(pWork->oneModeNetwork());
    EXPECT_TRUE(variable(simulation, "friends")->oneModeNetwork());

    // Objective functions made by the factory, the rate function from the
    // structural rate effect.
    EXPECT_EQ(variables[0]->pEvaluationFunction()->rEffects().size(), 2u);
    // A function without effects still exists and is empty, so callers need no null check before
    // asking for its effects.
    EXPECT_EQ(variables[0]->pEndowmentFunction()->rEffects().size(), 0u);
    EXPECT_EQ(variables[0]->pCreationFunction()->rEffects().size(), 1u);
    EXPECT_EQ(variables[1]->pEndowmentFunction()->rEffects().size(), 1u);
    EXPECT_EQ(variables[2]->pEvaluationFunction()->rEffects().size(), 1u);
    // The structural outRate effect makes the rates of friends depend on the network, whereas
    // advice has no rate effect and keeps constant rates.
    EXPECT_FALSE(variables[0]->constantRates());
    EXPECT_TRUE(variables[1]->constantRates());

    // The State borrows the variables' own networks.
    korva::State* pState = simulation.pState();
    ASSERT_NE(pState, nullptr);
    for (const char* name : names)
    {
        // Compares addresses, not contents: a State with copies of the networks would fail here
        // even if the ties were equal.
        EXPECT_EQ(pState->pNetwork(name), variable(simulation, name)->pNetwork()) << name;
    }
    // The name of a primary layer is known to the State only if the network has a primary setting,
    // and this group has no settings.
    EXPECT_EQ(pState->pNetwork("primary(friends)"), nullptr);
    // A tie written through the variable must be visible through the State at once, with no
    // refresh in between.
    variable(simulation, "friends")->pNetwork()->setTieValue(1, 2, 1);
    EXPECT_EQ(pState->pNetwork("friends")->tieValue(1, 2), 1);

    // The chain belongs to the group; a chain handed over replaces it.
    ASSERT_NE(simulation.pChain(), nullptr);
    EXPECT_EQ(simulation.pChain()->pData(), &group.data);
    simulation.clearChain();
    // Ownership passes to the simulation with the call below, so the test must not delete this
    // chain.
    korva::Chain* pChain = new korva::Chain(&group.data);
    simulation.pChain(pChain);
    EXPECT_EQ(simulation.pChain(), pChain);
    // Handing over the chain already held must not delete it. The pointer comparison alone would
    // still pass for a freed chain; the sanitizer build is what exposes a second delete or a later
    // use.
    simulation.pChain(pChain);
    EXPECT_EQ(simulation.pChain(), pChain);
}

TEST(EpochSimulationConstructionTest, GroupWithoutVariables)
{
    korva::Data data(3);
    data.createActorSet("actors", 4);
    korva::Model model;
    EpochSimulation simulation(&data, &model);
    EXPECT_TRUE(simulation.rVariables().empty());
    // An actor set is no network, so its name must not be found even though it exists in the
    // group.
    EXPECT_EQ(simulation.pState()->pNetwork("actors"), nullptr);
    ASSERT_NE(simulation.pChain(), nullptr);
}

// With a covariate the primary setting joins the partners with the
// covariate's row; its partners still make the primary network.
TEST(EpochSimulationConstructionTest, StateHoldsThePrimaryNetworkOfAPrimarySetting)
{
    for (const std::string covariate : {"", "w"})
    {
        SCOPED_TRACE("covariate '" + covariate + "'");
        Group group;
        // Settings are numbered in the order they are added: universal becomes 0 and primary 1,
        // the index read below. They must be in place before the simulation is built.
        group.pFriends->addSettingName("universal", "universal", "",
            korva::Permission_Type::BOTH);
        group.pFriends->addSettingName("primary", "primary", covariate,
            korva::Permission_Type::BOTH);
        std::unique_ptr<EpochSimulation> simulation = group.simulation();
        NetworkVariable* pFriends = variable(*simulation, "friends");
        const korva::Setting* pSetting = pFriends->setting(1);
        // With a covariate, setting 1 is a composed setting whose first part is the primary
        // setting, so that part is unwrapped before the type check.
        if (const korva::ComposableSetting* pComposable =
                dynamic_cast<const korva::ComposableSetting*>(pSetting))
        {
            pSetting = pComposable->pFirstSetting();
        }
        // The pointer is unchanged only if nothing was unwrapped, so this checks that a composed
        // setting appears exactly when there is a covariate.
        ASSERT_EQ(covariate.empty(), pSetting == pFriends->setting(1));
        const korva::PrimarySetting* pPrimary =
            dynamic_cast<const korva::PrimarySetting*>(pSetting);
        ASSERT_NE(pPrimary, nullptr);
        ASSERT_NE(pPrimary->pPrimaryNetwork(), nullptr);
        const korva::State* pState = simulation->pState();
        EXPECT_EQ(pState->pNetwork("friends"), pFriends->pNetwork());
        EXPECT_EQ(pState->pNetwork("primary(friends)"), pPrimary->pPrimaryNetwork());
        // The settings belong to friends alone; advice must not get a layer just because another
        // network of the group has one.
        EXPECT_EQ(pState->pNetwork("primary(advice)"), nullptr);
        // The layer follows the variable's network: 0-1 and 1-2 make 0 and 2
        // primary partners.
        pFriends->pNetwork()->setTieValue(0, 1, 1);
        pFriends->pNetwork()->setTieValue(1, 2, 1);
        // The layer is looked up again after the ties have changed, as the State may only be asked
        // for what it holds now.
        ASSERT_NE(pState->pNetwork("primary(friends)"), nullptr);
        EXPECT_NE(pState->pNetwork("primary(friends)")->tieValue(0, 2), 0);
    }
}

// Whether the variable would accept toggling ego -> alter now, the
// up-only and down-only restrictions left aside.
bool valid(const EpochSimulation& simulation, const std::string& name, int ego, int alter)
{
    NetworkVariable* pVariable = variable(simulation, name);
    // The change is judged but never made, so the networks stay as they are and successive calls
    // do not influence each other. The last argument false marks a real toggle, not the no-change
    // choice.
    korva::NetworkChange change(pVariable->pNetworkData(), ego, alter, false);
    // Inactive actors could get a toggle refused for reasons other than a constraint, hence the
    // simulations passed here come from Group::simulation().
    return pVariable->validMiniStep(&change, false);
}

TEST(EpochSimulationConstructionTest, ConstraintsBecomeFiltersOfBothNetworks)
{
    struct Case
    {
        korva::NetworkConstraintType type;
        // Toggles of 0 -> 1 (friends and advice both have it), 0 -> 2
        // (friends only), 0 -> 3 (advice only), 0 -> 4 (neither).
        bool friends[4];
        // In both arrays index k stands for alter k + 1.
        bool advice[4];
    };
    // For the disjoint case, 0->3 is refused to friends because advice has that tie, and 0->2 to
    // advice because friends has it. For at least one, friends may drop 0->1, which advice still
    // holds, but not 0->2, which would then be in neither; advice likewise may not drop 0->3.
    const Case cases[] = {
        // friends higher than advice: friends keeps 0->1, advice cannot
        // gain 0->4; never the other way round.
        {korva::HIGHER, {false, true, true, true}, {true, true, true, false}},
        {korva::DISJOINT, {true, true, false, true}, {true, false, true, true}},
        {korva::AT_LEAST_ONE, {true, false, true, true}, {true, true, false, true}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("type " + std::to_string(c.type));
        Group group;
        // The constraint has to precede the simulation, because the filters are made during
        // construction.
        group.data.addNetworkConstraint("friends", "advice", c.type);
        std::unique_ptr<EpochSimulation> simulation = group.simulation();
        korva::Network* pFriends = variable(*simulation, "friends")->pNetwork();
        korva::Network* pAdvice = variable(*simulation, "advice")->pNetwork();
        // The ties are written straight into the networks, past the filters. Some break the
        // constraint under test, such as 0->1 in both networks when they should be disjoint; the
        // filters judge the single toggle, so one that leads out of such a state is accepted.
        pFriends->setTieValue(0, 1, 1);
        pAdvice->setTieValue(0, 1, 1);
        pFriends->setTieValue(0, 2, 1);
        pAdvice->setTieValue(0, 3, 1);
        for (int k = 0; k < 4; k++)
        {
            EXPECT_EQ(valid(*simulation, "friends", 0, k + 1), c.friends[k]) << "alter " << k + 1;
            // The constraint is stated once for the pair but must restrict both networks, so the
            // same alters are asked from the side of advice too.
            EXPECT_EQ(valid(*simulation, "advice", 0, k + 1), c.advice[k]) << "alter " << k + 1;
        }
        // The unconstrained network is not filtered.
        EXPECT_TRUE(valid(*simulation, "work", 0, 1));
    }
}

TEST(EpochSimulationConstructionTest, TwoConstraintsOnOnePairBothApply)
{
    Group group;
    group.data.addNetworkConstraint("friends", "advice", korva::HIGHER);
    group.data.addNetworkConstraint("friends", "advice", korva::DISJOINT);
    std::unique_ptr<EpochSimulation> simulation = group.simulation();
    // This is the sole tie, so each refusal below can be traced to one of the two constraints.
    variable(*simulation, "advice")->pNetwork()->setTieValue(0, 3, 1);
    // Disjoint forbids friends 0->3; higher alone would allow it.
    EXPECT_FALSE(valid(*simulation, "friends", 0, 3));
    // Higher forbids advice 0->4; disjoint alone would allow it.
    EXPECT_FALSE(valid(*simulation, "advice", 0, 4));
    // Passes both filters: friends may exceed advice, and advice has no tie 0->4 to clash with.
    EXPECT_TRUE(valid(*simulation, "friends", 0, 4));
}

TEST(EpochSimulationConstructionTest, NetworkChangeTogglesTheVariablesNetwork)
{
    Group group;
    std::unique_ptr<EpochSimulation> simulation = group.simulation();
    NetworkVariable* pWork = variable(*simulation, "work");
    korva::NetworkChange toggle(group.pWork, 1, 2, false);
    // A change holds no target value but flips the tie, so making the same object twice goes from
    // 0 to 1 and back to 0.
    toggle.makeChange(pWork);
    EXPECT_EQ(pWork->pNetwork()->tieValue(1, 2), 1);
    toggle.makeChange(pWork);
    EXPECT_EQ(pWork->pNetwork()->tieValue(1, 2), 0);
    // The no-change choice of a two-mode network touches nothing.
    korva::NetworkChange stay(group.pWork, 1, 3, true);
    stay.makeChange(pWork);
    // The two toggles above cancelled out, so a count of 0 means that the last change added
    // nothing.
    EXPECT_EQ(pWork->pNetwork()->tieCount(), 0);
}

// The message of the std::logic_error that building a simulation of the
// group throws, or a description of what happened instead.
std::string constructionError(Group& group)
{
    try
    {
        // If construction succeeds, the simulation is destroyed at the end of this block and the
        // function goes on to the final return.
        EpochSimulation simulation(&group.data, &group.model);
    }
    catch (const std::logic_error& e)
    {
        return e.what();
    }
    catch (const korva::RError& e)
    {
        // The prefix keeps the exception types apart, so an expected message also fixes which type
        // must be thrown.
        return std::string("R error: ") + e.what();
    }
    catch (const std::exception& e)
    {
        return std::string("other exception: ") + e.what();
    }
    // Returned as text, so a case that fails to throw shows up as a readable mismatch with its
    // expected message.
    return "no exception";
}

TEST(EpochSimulationConstructionTest, ConstructionErrors)
{
    struct Case
    {
        const char* label;
        // Adds the faulty part to a group that already has a valid constraint and a valid effect.
        std::function<void(Group&)> prepare;
        std::string message;
    };
    const Case cases[] = {
        {"first network unknown",
            [](Group& g) { g.data.addNetworkConstraint("nobody", "advice", korva::HIGHER); },
            "Network variable nobody expected."},
        {"second network unknown",
            [](Group& g) { g.data.addNetworkConstraint("friends", "none", korva::DISJOINT); },
            "Network variable none expected."},
        {"both unknown: the first is named",
            [](Group& g) { g.data.addNetworkConstraint("x", "y", korva::AT_LEAST_ONE); },
            "Network variable x expected."},
        {"constraint type",
            [](Group& g) {
                // A valid constraint on the same pair comes before the bad one, so the error
                // arises when the pair is already known to be in order.
                g.data.addNetworkConstraint("friends", "advice", korva::HIGHER);
                g.data.addNetworkConstraint("friends", "advice",
                    static_cast<korva::NetworkConstraintType>(3));
            },
            "Unexpected constraint type 3\n"},
        {"unknown effect",
            [](Group& g) {
                // The valid effect belongs to another variable than the unknown one, so the
                // failure may leave finished parts of several variables to release.
                g.effect("friends", "density", "eval");
                g.effect("advice", "noSuchEffect", "endow");
            },
            "Unexpected effect name: noSuchEffect"},
        {"structural rate effect on a missing network",
            [](Group& g) { g.effect("work", "outRate", "rate", "nowhere", "structural"); },
            "The structural rate effect outRate for dependent variable work refers to a "
            "non-existing network variable nowhere"},
        {"two continuous variables",
            [](Group& g) {
                g.data.createContinuousData("income", g.pActors);
                g.data.createContinuousData("height", g.pActors);
            },
            "R error: More than one continuous dependent variable: not implemented"},
        {"a network effect of a continuous variable",
            [](Group& g) {
                // One continuous variable is accepted, so this case gets past the check of the
                // case above and fails on the effect instead.
                g.data.createContinuousData("income", g.pActors);
                g.effect("income", "density", "eval");
            },
            "R error: Effect 'density' of continuous variable 'income' is no continuous "
            "effect."},
    };
    for (const Case& c : cases)
    {
        // A fresh group for each case, so that the faulty parts of one case cannot cause the error
        // of the next.
        Group group;
        // Filters already handed to their owners, effects already built:
        // a failure must release them all.
        group.data.addNetworkConstraint("friends", "advice", korva::HIGHER);
        group.effect("friends", "recip", "eval");
        c.prepare(group);
        // The whole text is compared, including the line break that ends the message for the
        // constraint type.
        EXPECT_EQ(constructionError(group), c.message) << c.label;
    }
}

} // namespace
