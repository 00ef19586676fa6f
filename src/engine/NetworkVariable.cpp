/*
 * Sets up the simulated state of one network variable and keeps it in step with periods and with
 * actors who join or leave. The constructor sizes the contribution and probability arrays, so the
 * simulation must already supply its actor sets, model and cache. At a period's start, initialize
 * copies the observed network, counts structural ties and binds the effects; the join and leave
 * handlers then edit that same network. Together they keep lstructuralTieCount at each sender's
 * structural ties to active receivers, which canMakeChange compares with the ties possible.
 */
#include "engine/NetworkVariable.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "data/NetworkLongitudinalData.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "effects/NetworkEffect.h"
#include "engine/EpochSimulation.h"
#include "engine/NetworkVariableSupport.h"
#include "engine/PermittedChangeFilter.h"
#include "engine/Setting.h"
#include "engine/SimulationActorSet.h"
#include "model/Function.h"
#include "model/Model.h"
#include "model/tables/Cache.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"
#include "network/OneModeNetwork.h"

namespace korva
{

namespace
{

// Finds the simulation's counterpart of an actor set of the data. A missing one stops construction
// here, because the stored pointers are later used without a null check.
const SimulationActorSet* simulatedSet(EpochSimulation* pSimulation, const ActorSet* pSet)
{
    const SimulationActorSet* pSimulated = pSimulation->pSimulationActorSet(pSet);
    if (!pSimulated)
    {
        throw std::logic_error("NetworkVariable: the simulation has no actor set of the network");
    }
    return pSimulated;
}

} // namespace

NetworkVariable::NetworkVariable(NetworkLongitudinalData* pData, EpochSimulation* pSimulation) :
    DependentVariable(pData->name(), pData->pSenders(), pSimulation),
    lpData(pData),
    lpSenders(simulatedSet(pSimulation, pData->pSenders())),
    lpReceivers(simulatedSet(pSimulation, pData->pReceivers())),
    lego(0),
    lm(pData->m()),
    lrows(pData->oneModeNetwork() ? pData->m() : pData->m() + 1),
    lallPermitted(false),
    lnormalized(true),
    ltotal(1),
    lpNetworkCache(nullptr),
    lsymmetricValue{0, 0},
    lalter(0),
    lalterProbability(0),
    lacceptanceProbability(0),
    ldoubleStep(false),
    ldoubleStepProbability(0),
    loneMode(pData->oneModeNetwork()),
    lsymmetric(false),
    lmodelType(pData->modelType()),
    lexpEntries(kExpEntries, ExpEntry{0, 0, 0}),
    lexpStamp(0),
    lexpDirect(0)
{
    int n = pData->n();
    if (loneMode)
    {
        lpNetwork.reset(new OneModeNetwork(n, false));
        const OneModeNetworkLongitudinalData* pOneMode =
            dynamic_cast<const OneModeNetworkLongitudinalData*>(pData);
        lsymmetric = pOneMode && pOneMode->symmetric();
    }
    else
    {
        lpNetwork.reset(new Network(n, lm));
    }

    const Model* pModel = pSimulation->pModel();
    levaluationCount = static_cast<int>(pModel->rEvaluationEffects(name()).size());
    lendowmentCount = static_cast<int>(pModel->rEndowmentEffects(name()).size());
    lcreationCount = static_cast<int>(pModel->rCreationEffects(name()).size());

    lstructuralTieCount.assign(n, 0);
    // The flags start out false, which is why lallPermitted starts false too.
    lpermitted.reset(new bool[lrows]());
    // A two-mode network with m = 4 and three effects has 5 rows and 15 entries, with row 4,
    // effect 2 at 4 * 3 + 2 = 14. The cast widens the product, since rows times effects could
    // overflow an int.
    levaluationEffectContribution.assign(static_cast<size_t>(lrows) * levaluationCount, 0);
    lendowmentEffectContribution.assign(static_cast<size_t>(lrows) * lendowmentCount, 0);
    lcreationEffectContribution.assign(static_cast<size_t>(lrows) * lcreationCount, 0);
    lprobabilities.assign(lrows, 0);
    lcumulative.assign(lrows, 0);
    lsymmetricEvaluationEffectContribution.assign(2 * levaluationCount, 0);
    lsymmetricEndowmentEffectContribution.assign(2 * lendowmentCount, 0);
    lsymmetricCreationEffectContribution.assign(2 * lcreationCount, 0);
    lparameters.assign(levaluationCount + lendowmentCount + lcreationCount, 0);
    lexpectedContributions.assign(lparameters.size(), 0);
    // One entry for each pair of parameters, so the size grows with the square of their number.
    lsecondMoments.assign(lparameters.size() * lparameters.size(), 0);
    lrowContributions.assign(2 * lparameters.size(), 0);
    lcumulativeRates.assign(n, 0);
    lpositions.reserve(lrows);
    lchangeContributionRows.assign(lparameters.size(), nullptr);

    // The parts hold addresses of this object's own vectors, not of their elements, so bindEffects
    // can refill the effect lists without touching the parts.
    lparts[0] = {&levaluationEffects, &levaluationEffectContribution,
        &lsymmetricEvaluationEffectContribution, levaluationCount};
    lparts[1] = {&lendowmentEffects, &lendowmentEffectContribution,
        &lsymmetricEndowmentEffectContribution, lendowmentCount};
    lparts[2] = {&lcreationEffects, &lcreationEffectContribution,
        &lsymmetricCreationEffectContribution, lcreationCount};

    for (int i = 0; i < numberSettings(); i++)
    {
        // Settings receive the network once here and give it up in the destructor; initialize
        // therefore changes the contents of this network and does not replace the object.
        pSetting(i)->initSetting(lpNetwork.get());
    }

    // The cache entry is looked up by the network's address, another reason to keep one object for
    // the variable's whole life.
    lpNetworkCache = pSimulation->pCache()->pNetworkCache(lpNetwork.get());

    // Codes 7 to 10 give the probabilities 0.25, 0.5, 0.75 and 1; a two-mode network stays at 0
    // whatever its code.
    if (loneMode && lmodelType >= 7 && lmodelType <= 10)
    {
        ldoubleStep = true;
        ldoubleStepProbability = 0.25 * (lmodelType - 6);
    }
}

NetworkVariable::~NetworkVariable()
{
    // The settings must let go of the network while it exists: lpNetwork is freed only after this
    // body ends.
    for (int i = 0; i < numberSettings(); i++)
    {
        pSetting(i)->terminateSetting(lpNetwork.get());
    }
    for (PermittedChangeFilter* pFilter : lpermittedChangeFilters)
    {
        delete pFilter;
    }
    lpermittedChangeFilters.clear();
}

int NetworkVariable::m() const
{
    return lm;
}

LongitudinalData* NetworkVariable::pData() const
{
    return lpData;
}

bool NetworkVariable::networkVariable() const
{
    return true;
}

bool NetworkVariable::symmetric() const
{
    return lsymmetric;
}

bool NetworkVariable::constrained() const
{
    // One filter is enough to make the variable constrained, even where the base class finds no
    // restriction.
    return DependentVariable::constrained() || !lpermittedChangeFilters.empty();
}

int NetworkVariable::networkModelType() const
{
    return lmodelType;
}

bool NetworkVariable::networkModelTypeB() const
{
    // Computed from lmodelType on each call, so it follows a later change of the model type,
    // unlike the double-step flag.
    return lmodelType >= 4 && lmodelType <= 6;
}

bool NetworkVariable::networkModelTypeDoubleStep() const
{
    return ldoubleStep;
}

double NetworkVariable::networkDoubleStepProb() const
{
    return ldoubleStepProbability;
}

int NetworkVariable::alter() const
{
    return lalter;
}

void NetworkVariable::addPermittedChangeFilter(PermittedChangeFilter* pFilter)
{
    lpermittedChangeFilters.push_back(pFilter);
}

Setting* NetworkVariable::setting(int index) const
{
    return index < numberSettings() ? pSetting(index) : nullptr;
}

// ---------------------------------------------------------------------------
// Life cycle

void NetworkVariable::bindEffects(const Function* pFunction,
    std::vector<NetworkEffect*>& rEffects, int count) const
{
    // Rebuilding from empty keeps a repeated binding from duplicating effects or holding pointers
    // from an earlier call.
    rEffects.clear();
    for (Effect* pEffect : pFunction->rEffects())
    {
        NetworkEffect* pNetworkEffect = dynamic_cast<NetworkEffect*>(pEffect);
        if (!pNetworkEffect)
        {
            throw std::logic_error("Network variable " + name() +
                ": every effect of its objective functions must be a network effect");
        }
        rEffects.push_back(pNetworkEffect);
    }
    // The contribution arrays use count as their row stride, fixed at construction; another number
    // of effects would put entries in the wrong row or past the end.
    if (static_cast<int>(rEffects.size()) != count)
    {
        throw std::logic_error("Network variable " + name() +
            ": the objective function does not match the model's effect list");
    }
}

void NetworkVariable::bindEffects()
{
    bindEffects(pEvaluationFunction(), levaluationEffects, levaluationCount);
    bindEffects(pEndowmentFunction(), lendowmentEffects, lendowmentCount);
    bindEffects(pCreationFunction(), lcreationEffects, lcreationCount);
}

void NetworkVariable::initialize(int period)
{
    DependentVariable::initialize(period);

    const Network* pStart = lpData->pNetwork(period);
    if (loneMode)
    {
        const OneModeNetwork* pOneModeStart = dynamic_cast<const OneModeNetwork*>(pStart);
        if (!pOneModeStart)
        {
            throw std::logic_error("One-mode network data without a one-mode network");
        }
        *static_cast<OneModeNetwork*>(lpNetwork.get()) = *pOneModeStart;
    }
    else
    {
        *lpNetwork = *pStart;
    }

    for (int i = 0; i < n(); i++)
    {
        lstructuralTieCount[i] = lpData->structuralTieCount(i, period);
    }
    // The counts taken from the data include ties to absent receivers, which are taken off here: a
    // sender with 3 structural ties, one of them to an inactive receiver, keeps 2. The active
    // flags must already be those of the period's start.
    const Network* pStructural = lpData->pStructuralTieNetwork(period);
    for (int j = 0; j < lm; j++)
    {
        if (!lpReceivers->active(j))
        {
            for (IncidentTieIterator iter = pStructural->inTies(j); iter.valid(); iter.next())
            {
                lstructuralTieCount[iter.actor()]--;
            }
        }
    }

    bindEffects();
}

bool NetworkVariable::canMakeChange(int actor) const
{
    if (!DependentVariable::canMakeChange(actor) || !lpSenders->active(actor))
    {
        return false;
    }
    // The one-mode actor is itself an active receiver but no possible alter, hence 1 less. With 5
    // active actors 4 ties are possible: 4 structural ones leave nothing to change, 3 leave one
    // tie free.
    int possibleTies = lpReceivers->activeActorCount() - (loneMode ? 1 : 0);
    return lstructuralTieCount[actor] < possibleTies;
}

void NetworkVariable::actOnJoiner(const SimulationActorSet* pActorSet, int actor)
{
    DependentVariable::actOnJoiner(pActorSet, actor);
    const Network* pStart = lpData->pNetwork(period());
    // When one set serves as both senders and receivers, both blocks run and restore the joiner's
    // outgoing and incoming ties.
    if (pActorSet == lpSenders)
    {
        for (IncidentTieIterator iter = pStart->outTies(actor); iter.valid(); iter.next())
        {
            // A tie to a receiver who is still absent is left out; the second block adds it when
            // that receiver joins, if this sender is active then.
            if (lpReceivers->active(iter.actor()))
            {
                lpNetwork->setTieValue(actor, iter.actor(), iter.value());
            }
        }
        invalidateRates();
    }
    if (pActorSet == lpReceivers)
    {
        for (IncidentTieIterator iter = pStart->inTies(actor); iter.valid(); iter.next())
        {
            if (lpSenders->active(iter.actor()))
            {
                lpNetwork->setTieValue(iter.actor(), actor, iter.value());
            }
        }
        // Structural ties to the joiner count for their senders again, which reverses the
        // subtraction made in initialize or actOnLeaver.
        const Network* pStructural = lpData->pStructuralTieNetwork(period());
        for (IncidentTieIterator iter = pStructural->inTies(actor); iter.valid(); iter.next())
        {
            lstructuralTieCount[iter.actor()]++;
        }
        invalidateRates();
    }
}

void NetworkVariable::actOnLeaver(const SimulationActorSet* pActorSet, int actor)
{
    DependentVariable::actOnLeaver(pActorSet, actor);
    if (pActorSet == lpSenders)
    {
        // Ties formed during the simulation are lost here: a return through actOnJoiner starts
        // from the observed network instead.
        lpNetwork->clearOutTies(actor);
        invalidateRates();
    }
    if (pActorSet == lpReceivers)
    {
        lpNetwork->clearInTies(actor);
        // Without this subtraction canMakeChange would set ties to an absent receiver against a
        // number of active receivers that leaves it out.
        const Network* pStructural = lpData->pStructuralTieNetwork(period());
        for (IncidentTieIterator iter = pStructural->inTies(actor); iter.valid(); iter.next())
        {
            lstructuralTieCount[iter.actor()]--;
        }
        invalidateRates();
    }
}

void NetworkVariable::setLeaverBack(const SimulationActorSet* pActorSet, int actor)
{
    // Clearing and copying the observed row gives every pair its observed
    // value at the cost of the degrees, not of m. Only a one-mode network
    // has a loop to leave out.
    const Network* pStart = lpData->pNetwork(period());
    // Unlike actOnJoiner, this copies a tie whether or not the other actor is active, and it
    // leaves the structural counts alone.
    if (pActorSet == lpSenders)
    {
        lpNetwork->clearOutTies(actor);
        for (IncidentTieIterator iter = pStart->outTies(actor); iter.valid(); iter.next())
        {
            if (!loneMode || iter.actor() != actor)
            {
                lpNetwork->setTieValue(actor, iter.actor(), iter.value());
            }
        }
    }
    if (pActorSet == lpReceivers)
    {
        lpNetwork->clearInTies(actor);
        for (IncidentTieIterator iter = pStart->inTies(actor); iter.valid(); iter.next())
        {
            // In a two-mode network an equal index names a different actor, so that tie is copied.
            if (!loneMode || iter.actor() != actor)
            {
                lpNetwork->setTieValue(iter.actor(), actor, iter.value());
            }
        }
    }
}

} // namespace korva
