// A group with network variables inside a real simulation, for the tests of
// the network variable's choices, ministeps, scores and derivatives, with an
// independent computation of the choice probabilities.
#ifndef LINDVAR_TESTS_ENGINE_NETWORKVARIABLETESTSUPPORT_H
#define LINDVAR_TESTS_ENGINE_NETWORKVARIABLETESTSUPPORT_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/ActorSet.h"
#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "effects/Effect.h"
#include "effects/EffectFactory.h"
#include "effects/NetworkEffect.h"
#include "engine/EpochSimulation.h"
#include "engine/NetworkVariable.h"
#include "engine/SimulationActorSet.h"
#include "model/EffectInfo.h"
#include "model/Function.h"
#include "model/Model.h"
#include "model/State.h"
#include "ml/Chain.h"
#include "model/tables/Cache.h"
#include "network/Network.h"
#include "network/OneModeNetwork.h"

namespace netvartest
{

// Describes one effect of a model. Group::effects() passes it to the model, and the string in type
// decides which of the variable's functions the effect joins.
struct EffectTerm
{
    std::string name;
    std::string type; // "eval", "endow" or "creation"
    // The weight that multiplies the effect's contribution in the utility of a tie change.
    double parameter;
};

// One group of two (or more) observations with network variables; the
// simulation is made by build() once the data and the model are complete.
class Group
{
public:
    explicit Group(int observations = 2) :
        lpData(new korva::Data(observations)),
        lpModel(new korva::Model())
    {
    }

    korva::Data& data()
    {
        return *lpData;
    }

    // The model must be filled, here or through effects(), before build(), because build() binds
    // only the effects the simulation has by then.
    korva::Model& model()
    {
        return *lpModel;
    }

    korva::ActorSet* actors(const std::string& name, int n)
    {
        return lpData->createActorSet(name, n);
    }

    korva::OneModeNetworkLongitudinalData* oneMode(const std::string& name,
        const korva::ActorSet* pActors, bool symmetric = false)
    {
        korva::OneModeNetworkLongitudinalData* pData =
            lpData->createOneModeNetworkData(name, pActors);
        pData->symmetric(symmetric);
        return pData;
    }

    korva::NetworkLongitudinalData* twoMode(const std::string& name,
        const korva::ActorSet* pSenders, const korva::ActorSet* pReceivers)
    {
        return lpData->createNetworkData(name, pSenders, pReceivers);
    }

    void effects(const std::string& variable, const std::vector<EffectTerm>& terms)
    {
        for (const EffectTerm& term : terms)
        {
            // Every term gets the same trailing arguments, so an effect that needs other values
            // there has to be added through model().
            lpModel->addEffect(variable, term.name, term.type, term.parameter, 0, "", "", "");
        }
    }

    // Builds the simulation and starts the period as the simulation does:
    // the actors present at the start observation, the variables, then
    // their effects bound to the simulation's state and cache.
    korva::EpochSimulation& build(int period = 0)
    {
        // The properties are calculated before the simulation is constructed from the data. The
        // cast gives null for dependent variables that are not networks, and these are passed
        // over.
        for (korva::LongitudinalData* pVariable : lpData->rDependentVariableData())
        {
            if (korva::NetworkLongitudinalData* pNetwork =
                    dynamic_cast<korva::NetworkLongitudinalData*>(pVariable))
            {
                pNetwork->calculateProperties();
            }
        }
        // A second build() destroys the earlier simulation, so references and variable pointers
        // obtained from it must not be used again.
        lpSimulation.reset(new korva::EpochSimulation(lpData.get(), lpModel.get()));
        for (korva::ActorSet* pActorSet : lpData->rActorSets())
        {
            korva::SimulationActorSet* pSimulated = lpSimulation->pSimulationActorSet(pActorSet);
            for (int i = 0; i < pActorSet->n(); i++)
            {
                // The period number also serves as the index of its start observation: period 1
                // takes the actors present at observation 1.
                pSimulated->active(i, lpData->active(pActorSet, i, period));
            }
        }
        for (korva::DependentVariable* pVariable : lpSimulation->rVariables())
        {
            pVariable->initialize(period);
        }
        // This is a separate loop so that all variables are initialized before any effect is bound
        // to the state they share.
        for (korva::DependentVariable* pVariable : lpSimulation->rVariables())
        {
            for (const korva::Function* pFunction : {pVariable->pEvaluationFunction(),
                     pVariable->pEndowmentFunction(), pVariable->pCreationFunction()})
            {
                for (korva::Effect* pEffect : pFunction->rEffects())
                {
                    pEffect->initialize(lpData.get(), lpSimulation->pState(), period,
                        lpSimulation->pCache());
                }
            }
        }
        lpSimulation->pChain()->period(period);
        return *lpSimulation;
    }

    korva::EpochSimulation& simulation()
    {
        return *lpSimulation;
    }

    // Needs an earlier build(). A variable of another kind fails the cast and raises an exception
    // that carries its name, so callers never receive null.
    korva::NetworkVariable* variable(const std::string& name)
    {
        korva::NetworkVariable* pVariable =
            dynamic_cast<korva::NetworkVariable*>(lpSimulation->pVariable(name));
        if (!pVariable)
        {
            throw std::logic_error("no network variable " + name);
        }
        return pVariable;
    }

    // What the simulation does before a variable computes the ego's choice.
    void prepare(korva::NetworkVariable* pVariable, int ego)
    {
        // Cache and variable must refer to the same ego, so call prepare() again whenever the ego
        // changes.
        lpSimulation->pCache()->initialize(ego);
        pVariable->ego(ego);
    }

private:
    std::unique_ptr<korva::Data> lpData;
    std::unique_ptr<korva::Model> lpModel;
    // Declared last and therefore destroyed first, while the data and model it was given as plain
    // pointers still exist.
    std::unique_ptr<korva::EpochSimulation> lpSimulation;
};

// The effects of a variable's three functions, in the order of the
// evaluation, endowment and creation functions.
inline std::vector<korva::Effect*> allEffects(const korva::NetworkVariable* pVariable)
{
    // The vector does not own the effects. With two evaluation, one endowment and one creation
    // effect, index 2 is the endowment effect and index 3 the creation effect.
    std::vector<korva::Effect*> effects;
    for (const korva::Function* pFunction : {pVariable->pEvaluationFunction(),
             pVariable->pEndowmentFunction(), pVariable->pCreationFunction()})
    {
        effects.insert(effects.end(), pFunction->rEffects().begin(),
            pFunction->rEffects().end());
    }
    return effects;
}

// Random distinct ties a -> b among n (or n x m) actors.
inline void randomTies(korva::Network& network, int ties, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> sender(0, network.n() - 1);
    std::uniform_int_distribution<int> receiver(0, network.m() - 1);
    bool oneMode = network.isOneMode();
    // Ties already in the network count towards the target, and a pair drawn twice does not raise
    // the count, so drawing goes on. The target must be reachable: a one-mode network of 4 actors
    // has room for 12 ties.
    while (network.tieCount() < ties)
    {
        int i = sender(rng);
        int j = receiver(rng);
        // The diagonal is excluded only for one-mode networks; in a two-mode network equal indices
        // denote actors of different sets.
        if (!oneMode || i != j)
        {
            network.setTieValue(i, j, 1);
        }
    }
}

// The choice probabilities of the ego computed from scratch: fresh effects of
// the same descriptions bound to a copy of the variable's current network,
// the permitted set by the rules of the ordinary step without settings, and
// exp(u) normalised by a log-sum-exp. Rows as the variable has them; NaN
// marks the rows that are not permitted.
class DirectChoice
{
public:
    DirectChoice(const korva::Data* pData, const korva::Model& rModel,
        const korva::NetworkVariable* pVariable) :
        lpVariable(pVariable),
        lpData(pVariable->pNetworkData())
    {
        if (lpData->oneModeNetwork())
        {
            // Copying through the base type would slice off the one-mode part, hence the cast. The
            // copy is taken once, so construct a new DirectChoice after the variable's network
            // changes.
            lpNetwork.reset(
                new korva::OneModeNetwork(*static_cast<const korva::OneModeNetwork*>(
                    pVariable->pNetwork())));
        }
        else
        {
            lpNetwork.reset(new korva::Network(*pVariable->pNetwork()));
        }
        // The state must know the copied network before addEffects() initializes effects with that
        // state.
        lstate.pNetwork(lpData->name(), lpNetwork.get());
        korva::EffectFactory factory(pData);
        const std::string name = lpData->name();
        addEffects(factory, pData, rModel.rEvaluationEffects(name), levaluation);
        addEffects(factory, pData, rModel.rEndowmentEffects(name), lendowment);
        addEffects(factory, pData, rModel.rCreationEffects(name), lcreation);
    }

    std::vector<double> probabilities(int ego, int period, double offset = 0)
    {
        // The cache and then each effect are set to the ego before any contribution is calculated.
        lcache.initialize(ego);
        for (auto* pList : {&levaluation, &lendowment, &lcreation})
        {
            for (auto& pEffect : *pList)
            {
                pEffect->preprocessEgo(ego);
            }
        }
        const int m = lpNetwork->m();
        const bool oneMode = lpData->oneModeNetwork();
        // With 5 receivers, a one-mode variable has 5 rows, the ego's own row meaning no change,
        // while a two-mode variable has 6, the last meaning no change.
        const int rows = oneMode ? m : m + 1;
        std::vector<double> u(rows, std::nan(""));
        const korva::Network* pStructural = lpData->pStructuralTieNetwork(period);
        for (int j = 0; j < m; j++)
        {
            bool tie = lpNetwork->tieValue(ego, j) != 0;
            bool allowed;
            if (oneMode && j == ego)
            {
                allowed = true;
            }
            else if (pStructural->tieValue(ego, j) != 0)
            {
                // A structural value blocks both creating and dropping the tie.
                allowed = false;
            }
            else if (tie)
            {
                allowed = !lpData->upOnly(period);
            }
            else
            {
                // The degree limit applies only to new ties: an ego with 3 ties and a maximum of 3
                // can still drop one.
                allowed = !lpData->downOnly(period) &&
                    lpNetwork->outDegree(ego) < lpData->maxDegree();
            }
            if (!allowed)
            {
                continue;
            }
            if (oneMode && j == ego)
            {
                u[j] = offset;
                continue;
            }
            // Dropping a tie loses its contribution. With parameter -2 and contribution 1,
            // creating the tie adds -2 and dropping it adds 2.
            double sign = tie ? -1 : 1;
            double value = 0;
            for (auto& pEffect : levaluation)
            {
                value += sign * pEffect->parameter() * pEffect->calculateContribution(j);
            }
            // Endowment effects count only when a tie is dropped, creation effects only when one
            // is made. With contribution 1, an evaluation parameter of 0.5 and an endowment
            // parameter of 1 give -1.5 for dropping.
            for (auto& pEffect : tie ? lendowment : lcreation)
            {
                value += sign * pEffect->parameter() * pEffect->calculateContribution(j);
            }
            u[j] = tie ? value : value + offset;
        }
        if (!oneMode)
        {
            u[m] = 0;
        }
        // Subtracting the largest utility makes the largest exponent 0, so exp cannot overflow.
        // Utilities 0 and ln 3 become weights 1/3 and 1, total 4/3, and probabilities 0.25 and
        // 0.75. The no-change row is always permitted, so there is at least one value.
        double top = -INFINITY;
        for (double value : u)
        {
            if (!std::isnan(value))
            {
                top = std::max(top, value);
            }
        }
        double total = 0;
        for (double value : u)
        {
            if (!std::isnan(value))
            {
                total += std::exp(value - top);
            }
        }
        std::vector<double> p(rows);
        for (int r = 0; r < rows; r++)
        {
            p[r] = std::isnan(u[r]) ? std::nan("") : std::exp(u[r] - top) / total;
        }
        return p;
    }

private:
    void addEffects(korva::EffectFactory& rFactory, const korva::Data* pData,
        const std::vector<korva::EffectInfo*>& rInfos,
        std::vector<std::unique_ptr<korva::NetworkEffect>>& rEffects)
    {
        for (const korva::EffectInfo* pInfo : rInfos)
        {
            std::unique_ptr<korva::Effect> pEffect(rFactory.createEffect(pInfo));
            korva::NetworkEffect* pNetworkEffect = dynamic_cast<korva::NetworkEffect*>(pEffect.get());
            if (!pNetworkEffect)
            {
                throw std::logic_error("not a network effect");
            }
            // Ownership is given up only after the cast has succeeded; on the exception above, the
            // effect is still deleted.
            pEffect.release();
            rEffects.emplace_back(pNetworkEffect);
            // The effects are bound to the variable's period at construction. The period passed to
            // probabilities() governs only structural ties and the up-only and down-only rules, so
            // the two should agree.
            rEffects.back()->initialize(pData, &lstate, lpVariable->period(), &lcache);
        }
    }

    const korva::NetworkVariable* lpVariable;
    const korva::NetworkLongitudinalData* lpData;
    std::unique_ptr<korva::Network> lpNetwork;
    // The state and cache are declared before the effect lists, so they outlive the effects that
    // were initialized with their addresses.
    korva::State lstate;
    korva::Cache lcache;
    std::vector<std::unique_ptr<korva::NetworkEffect>> levaluation;
    std::vector<std::unique_ptr<korva::NetworkEffect>> lendowment;
    std::vector<std::unique_ptr<korva::NetworkEffect>> lcreation;
};

} // namespace netvartest

#endif
