#include "engine/NetworkVariable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "data/ChangingDyadicCovariate.h"
#include "data/ConstantDyadicCovariate.h"
#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "data/SettingInfo.h"
#include "effects/NetworkEffect.h"
#include "engine/EpochSimulation.h"
#include "engine/PermittedChangeFilter.h"
#include "engine/Setting.h"
#include "engine/SimulationActorSet.h"
#include "ml/Chain.h"
#include "ml/NetworkChange.h"
#include "model/EffectInfo.h"
#include "model/Function.h"
#include "model/Model.h"
#include "model/tables/Cache.h"
#include "model/tables/NetworkCache.h"
#include "network/ITieIterator.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"
#include "network/OneModeNetwork.h"
#include "utils/RError.h"
#include "utils/Random.h"

#include <R_ext/Arith.h>
#include <R_ext/Print.h>

namespace korva
{

namespace
{

double logistic(double x)
{
    if (x > 0)
    {
        return 1 / (1 + std::exp(-x));
    }
    double e = std::exp(x);
    return e / (1 + e);
}

double weightedSum(const double* pEntries, const double* pParameters, int count)
{
    double sum = 0;
    for (int k = 0; k < count; k++)
    {
        sum += pEntries[k] * pParameters[k];
    }
    return sum;
}

// The simulation's score and derivative accumulators, keyed by the effects'
// descriptions.
double accumulatedScore(const EpochSimulation* pSimulation, const EffectInfo* pInfo)
{
    return pSimulation->score(pInfo);
}

void addScore(EpochSimulation* pSimulation, const EffectInfo* pInfo, double value)
{
    pSimulation->score(pInfo, pSimulation->score(pInfo) + value);
}

void addDerivative(EpochSimulation* pSimulation, const EffectInfo* pRow,
    const EffectInfo* pColumn, double value)
{
    pSimulation->derivative(pRow, pColumn, pSimulation->derivative(pRow, pColumn) + value);
}

const SimulationActorSet* simulatedSet(EpochSimulation* pSimulation, const ActorSet* pSet)
{
    const SimulationActorSet* pSimulated = pSimulation->pSimulationActorSet(pSet);
    if (!pSimulated)
    {
        throw std::logic_error("NetworkVariable: the simulation has no actor set of the network");
    }
    return pSimulated;
}

// The entries of the exponential memo, a power of 2, and the entry of a
// utility: the top bits of its bit pattern, mixed.
constexpr std::size_t kExpBits = 8;
constexpr std::size_t kExpEntries = std::size_t(1) << kExpBits;

// Ministeps that call exp directly after the cache missed for most alters.
constexpr int kExpProbe = 63;

std::size_t expSlot(double u)
{
    std::uint64_t bits;
    std::memcpy(&bits, &u, sizeof bits);
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ULL) >> (64 - kExpBits));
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
    lzeros(lm, 0),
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
    lpermitted.reset(new bool[lrows]());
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
    lsecondMoments.assign(lparameters.size() * lparameters.size(), 0);
    lrowContributions.assign(lparameters.size(), 0);
    lcumulativeRates.assign(n, 0);
    lpositions.reserve(lrows);
    lchangeContributionRows.assign(lparameters.size(), nullptr);

    lparts[0] = {&levaluationEffects, &levaluationEffectContribution,
        &lsymmetricEvaluationEffectContribution, levaluationCount};
    lparts[1] = {&lendowmentEffects, &lendowmentEffectContribution,
        &lsymmetricEndowmentEffectContribution, lendowmentCount};
    lparts[2] = {&lcreationEffects, &lcreationEffectContribution,
        &lsymmetricCreationEffectContribution, lcreationCount};

    for (int i = 0; i < numberSettings(); i++)
    {
        pSetting(i)->initSetting(lpNetwork.get());
    }

    lpNetworkCache = pSimulation->pCache()->pNetworkCache(lpNetwork.get());

    if (loneMode && lmodelType >= 7 && lmodelType <= 10)
    {
        ldoubleStep = true;
        ldoubleStepProbability = 0.25 * (lmodelType - 6);
    }
}

NetworkVariable::~NetworkVariable()
{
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
    return DependentVariable::constrained() || !lpermittedChangeFilters.empty();
}

int NetworkVariable::networkModelType() const
{
    return lmodelType;
}

bool NetworkVariable::networkModelTypeB() const
{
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
    int possibleTies = lpReceivers->activeActorCount() - (loneMode ? 1 : 0);
    return lstructuralTieCount[actor] < possibleTies;
}

void NetworkVariable::actOnJoiner(const SimulationActorSet* pActorSet, int actor)
{
    DependentVariable::actOnJoiner(pActorSet, actor);
    const Network* pStart = lpData->pNetwork(period());
    if (pActorSet == lpSenders)
    {
        for (IncidentTieIterator iter = pStart->outTies(actor); iter.valid(); iter.next())
        {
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
        lpNetwork->clearOutTies(actor);
        invalidateRates();
    }
    if (pActorSet == lpReceivers)
    {
        lpNetwork->clearInTies(actor);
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
            if (!loneMode || iter.actor() != actor)
            {
                lpNetwork->setTieValue(iter.actor(), actor, iter.value());
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Choice computation

bool NetworkVariable::outTie(int alter) const
{
    return lpNetworkCache->outTieValue(alter) != 0;
}

void NetworkVariable::preprocessEgo(int ego)
{
    for (const FunctionPart& rPart : lparts)
    {
        for (NetworkEffect* pEffect : *rPart.pEffects)
        {
            pEffect->preprocessEgo(ego);
        }
    }
}

void NetworkVariable::preprocessEgo(const Function* pFunction, int ego)
{
    for (Effect* pEffect : pFunction->rEffects())
    {
        static_cast<NetworkEffect*>(pEffect)->preprocessEgo(ego);
    }
}

void NetworkVariable::collectPermittedSteps(const char* message) const
{
    const Setting* pStepSetting = pSetting(stepType());
    std::unique_ptr<ITieIterator> steps(pStepSetting->getPermittedSteps());
    int size = pStepSetting->getPermittedSize();
    lpositions.clear();
    for (int i = 0; i < size; i++)
    {
        if (!steps->valid())
        {
            throw RError(message);
        }
        lpositions.push_back(steps->actor());
        steps->next();
    }
}

void NetworkVariable::fillPermitted(int stepType)
{
    int period = this->period();
    bool upOnly = lpData->upOnly(period);
    bool downOnly = lpData->downOnly(period);
    bool creationPossible = !downOnly && lpNetwork->outDegree(lego) < lpData->maxDegree();
    const Network* pStructural = lpData->pStructuralTieNetwork(period);

    // Nothing restricts the step: every row is permitted, and the flags of
    // an earlier such step still say so. An absent receiver restricts it.
    if (stepType == -1 && !upOnly && creationPossible && lpermittedChangeFilters.empty() &&
        pStructural->outDegree(lego) == 0 && lpReceivers->activeActorCount() == lm)
    {
        if (!lallPermitted)
        {
            std::fill(lpermitted.get(), lpermitted.get() + lrows, true);
            lallPermitted = true;
        }
        return;
    }
    lallPermitted = false;
    std::fill(lpermitted.get(), lpermitted.get() + lm, false);
    auto decide = [&](int j) {
        if (outTie(j))
        {
            lpermitted[j] = !upOnly;
        }
        else if (loneMode && j == lego)
        {
            lpermitted[j] = true;
        }
        else
        {
            // No new tie to an actor who is not in the group now, as a
            // recorded ministep would be refused for it.
            lpermitted[j] = creationPossible && lpReceivers->active(j);
        }
    };

    if (stepType == -1)
    {
        for (int j = 0; j < lm; j++)
        {
            decide(j);
        }
    }
    else
    {
        Setting* pStepSetting = pSetting(stepType);
        std::unique_ptr<ITieIterator> steps(pStepSetting->getSteps());
        int size = pStepSetting->getSize();
        for (int i = 0; i < size; i++)
        {
            if (!steps->valid())
            {
                throw RError("size of iterator != size setting");
            }
            decide(steps->actor());
            steps->next();
        }
    }

    for (IncidentTieIterator iter = pStructural->outTies(lego); iter.valid(); iter.next())
    {
        lpermitted[iter.actor()] = false;
    }

    for (PermittedChangeFilter* pFilter : lpermittedChangeFilters)
    {
        pFilter->filterPermittedChanges(lego, lpermitted.get());
    }

    lpermitted[loneMode ? lego : lm] = true;
}

void NetworkVariable::calculatePermissibleChanges()
{
    fillPermitted(stepType());
}

void NetworkVariable::calculateTieFlipContributions()
{
    const double nan = R_NaN;
    // Without a setting the evaluation contributions of all alters come in
    // one call per effect; the rows of existing ties then take the negative.
    const bool bulk = stepType() == -1;
    if (bulk)
    {
        const bool* pPermitted = lallPermitted ? nullptr : lpermitted.get();
        std::fill_n(levaluationEffectContribution.data(),
            static_cast<std::size_t>(lm) * levaluationCount, 0.0);
        for (int k = 0; k < levaluationCount; k++)
        {
            levaluationEffects[k]->addContributions(1.0, pPermitted,
                levaluationEffectContribution.data() + k, levaluationCount);
        }
    }
    auto fillRow = [&](int j) {
        if (!lpermitted[j])
        {
            for (const FunctionPart& rPart : lparts)
            {
                std::fill_n(rPart.pContributions->data() + j * rPart.count, rPart.count, nan);
            }
            return;
        }
        if (loneMode && j == lego)
        {
            return;
        }
        double* pEvaluation = levaluationEffectContribution.data() + j * levaluationCount;
        double* pEndowment = lendowmentEffectContribution.data() + j * lendowmentCount;
        double* pCreation = lcreationEffectContribution.data() + j * lcreationCount;
        if (outTie(j))
        {
            for (int k = 0; k < levaluationCount; k++)
            {
                pEvaluation[k] =
                    -(bulk ? pEvaluation[k] : levaluationEffects[k]->calculateContribution(j));
            }
            for (int k = 0; k < lendowmentCount; k++)
            {
                pEndowment[k] = -lendowmentEffects[k]->calculateContribution(j);
            }
            std::fill_n(pCreation, lcreationCount, 0.0);
        }
        else
        {
            if (!bulk)
            {
                for (int k = 0; k < levaluationCount; k++)
                {
                    pEvaluation[k] = levaluationEffects[k]->calculateContribution(j);
                }
            }
            std::fill_n(pEndowment, lendowmentCount, 0.0);
            for (int k = 0; k < lcreationCount; k++)
            {
                pCreation[k] = lcreationEffects[k]->calculateContribution(j);
            }
        }
    };

    if (bulk)
    {
        for (int j = 0; j < lm; j++)
        {
            fillRow(j);
        }
    }
    else
    {
        collectPermittedSteps("permitted iter length != settings permitted size");
        for (int j : lpositions)
        {
            fillRow(j);
        }
    }

    int noChange = loneMode ? lego : lm;
    for (const FunctionPart& rPart : lparts)
    {
        std::fill_n(rPart.pContributions->data() + noChange * rPart.count, rPart.count, 0.0);
    }
}

void NetworkVariable::initializeSetting()
{
    int type = stepType();
    const SettingInfo& rInfo = lpData->rSettingNames().at(type);
    Setting* pStepSetting = pSetting(type);
    const Data* pGroup = pSimulation()->pData();
    const std::string& rCovariate = rInfo.getCovarName();
    if (const ConstantDyadicCovariate* pConstant = pGroup->pConstantDyadicCovariate(rCovariate))
    {
        pStepSetting->initDyadicSetting(pConstant->rRowValues(lego), lego);
    }
    if (const ChangingDyadicCovariate* pChanging = pGroup->pChangingDyadicCovariate(rCovariate))
    {
        pStepSetting->initDyadicSetting(pChanging->rRowValues(lego, period()), lego);
    }
    pStepSetting->initSetting(lego);
}

bool NetworkVariable::calculateTieFlipProbabilities(bool keepRows)
{
    int type = getStepType();
    Setting* pStepSetting = nullptr;
    if (type >= 0)
    {
        initializeSetting();
        lpNetworkCache->stepType(type);
        pStepSetting = pSetting(type);
    }

    preprocessEgo(lego);
    calculatePermissibleChanges();

    if (pStepSetting)
    {
        pStepSetting->initPermittedSteps(lpermitted.get());
        if (!pStepSetting->validate(lpNetwork.get()))
        {
            return false;
        }
    }

    if (!keepRows && type == -1)
    {
        calculateUnkeptTieFlipProbabilities();
        return true;
    }
    lnormalized = true;
    calculateTieFlipContributions();

    // The parameters of the three functions side by side, as lparts lists
    // them.
    const double* pEvaluationParameters = lparameters.data();
    const double* pEndowmentParameters = pEvaluationParameters + levaluationCount;
    const double* pCreationParameters = pEndowmentParameters + lendowmentCount;
    {
        int l = 0;
        for (const FunctionPart& rPart : lparts)
        {
            for (NetworkEffect* pEffect : *rPart.pEffects)
            {
                lparameters[l++] = pEffect->parameter();
            }
        }
    }

    const Model* pModel = pSimulation()->pModel();
    bool collect = pModel->needChangeContributions();
    if (collect)
    {
        ChangeContributionMap* pMap = newChangeContributions();
        int l = 0;
        for (const FunctionPart& rPart : lparts)
        {
            for (NetworkEffect* pEffect : *rPart.pEffects)
            {
                std::vector<double>& rRow =
                    pMap->emplace(pEffect->pEffectInfo(), std::vector<double>(lm, 0.0))
                        .first->second;
                lchangeContributionRows[l++] = &rRow;
            }
        }
    }

    if (type == 1 && pStepSetting->getPermittedSize() < lpNetwork->outDegree(lego))
    {
        throw RError("outdegree > primary setting size");
    }

    bool offset = type == 0 || type >= 2;
    double universalOffset = lpData->universalOffset();
    double h = 0;
    auto firstPass = [&](int j) {
        if (!lpermitted[j])
        {
            lprobabilities[j] = -std::numeric_limits<double>::infinity();
            return;
        }
        const double* pEvaluation = levaluationEffectContribution.data() + j * levaluationCount;
        double u = weightedSum(pEvaluation, pEvaluationParameters, levaluationCount);
        bool tie = outTie(j);
        const double* pOther;
        int otherCount;
        int otherStart;
        if (tie)
        {
            pOther = lendowmentEffectContribution.data() + j * lendowmentCount;
            u += weightedSum(pOther, pEndowmentParameters, lendowmentCount);
            otherCount = lendowmentCount;
            otherStart = levaluationCount;
        }
        else
        {
            pOther = lcreationEffectContribution.data() + j * lcreationCount;
            u += weightedSum(pOther, pCreationParameters, lcreationCount);
            if (offset)
            {
                u += universalOffset;
            }
            otherCount = lcreationCount;
            otherStart = levaluationCount + lendowmentCount;
        }
        if (collect)
        {
            for (int k = 0; k < levaluationCount; k++)
            {
                lchangeContributionRows[k]->at(j) = pEvaluation[k];
            }
            for (int k = 0; k < otherCount; k++)
            {
                lchangeContributionRows[otherStart + k]->at(j) = pOther[k];
            }
        }
        lprobabilities[j] = u;
        if (u > h)
        {
            h = u;
        }
    };

    double total = 0;
    auto secondPass = [&](int j) {
        if (lpermitted[j])
        {
            double p = std::exp(lprobabilities[j] - h);
            lprobabilities[j] = p;
            total += p;
        }
        else
        {
            lprobabilities[j] = 0;
        }
    };

    if (type == -1)
    {
        for (int j = 0; j < lm; j++)
        {
            firstPass(j);
        }
        for (int j = 0; j < lm; j++)
        {
            secondPass(j);
        }
    }
    else
    {
        collectPermittedSteps("permIter size differs from setting size");
        for (int j : lpositions)
        {
            firstPass(j);
        }
        collectPermittedSteps("permitted iter length != settings permitted size");
        for (int j : lpositions)
        {
            secondPass(j);
        }
    }

    if (!loneMode)
    {
        lprobabilities[lm] = std::exp(-h);
        total += lprobabilities[lm];
    }

    checkTotalProbability(total);

    if (type == -1)
    {
        for (int r = 0; r < lrows; r++)
        {
            lprobabilities[r] = lpermitted[r] ? lprobabilities[r] / total : 0;
        }
    }
    else
    {
        // lpositions ascends; every other row gets 0.
        std::size_t next = 0;
        for (int r = 0; r < lrows; r++)
        {
            if (next < lpositions.size() && lpositions[next] == r)
            {
                lprobabilities[r] /= total;
                next++;
            }
            else
            {
                lprobabilities[r] = 0;
            }
        }
    }
    return true;
}

void NetworkVariable::checkTotalProbability(double total) const
{
    if (!(total > 0))
    {
        Rprintf("total = %f\n", total);
        Rprintf("this actor = %d\n", lego + 1);
        Rprintf("this period = %d\n", period() + 1);
        throw RError("total probability non-positive");
    }
}

template<bool General>
double NetworkVariable::sweepUtilities(const AlterUtility& rUtility, const bool* pPermitted,
    bool columns, bool triads)
{
    if (rUtility.attributes())
    {
        return triads ? sweepUtilities<General, true, true>(rUtility, pPermitted, columns)
                      : sweepUtilities<General, false, true>(rUtility, pPermitted, columns);
    }
    return triads ? sweepUtilities<General, true, false>(rUtility, pPermitted, columns)
                  : sweepUtilities<General, false, false>(rUtility, pPermitted, columns);
}

template<bool General, bool Triads, bool Attributes>
double NetworkVariable::sweepUtilities(const AlterUtility& rUtility, const bool* pPermitted,
    bool columns)
{
    // Local copies and restricted pointers keep the loop free of reloads:
    // the stores into the values could otherwise alias everything read.
    const AlterUtility utility = rUtility;
    const AlterFeatures features(lpNetworkCache, utility.twoPaths(), utility.inStars(),
        utility.reverseTwoPaths(), utility.reciprocatedPartners());
    const int* const zeros = lzeros.data();
    const int* __restrict const pOutTies = features.pOutTies;
    const int* __restrict const pInTies = features.pInTies ? features.pInTies : zeros;
    const int* __restrict const pTwoPaths = features.pTwoPaths ? features.pTwoPaths : zeros;
    const int* __restrict const pInStars = features.pInStars ? features.pInStars : zeros;
    const int* __restrict const pReverse =
        features.pReverseTwoPaths ? features.pReverseTwoPaths : zeros;
    const int* __restrict const pPartners =
        features.pReciprocatedPartners ? features.pReciprocatedPartners : zeros;
    const double* __restrict const pAttributeValues = utility.pValues();
    const double* __restrict const pAttributeDistances = utility.pDistances();
    const bool inDegrees = utility.inDegrees();
    const Network* const pNetwork = lpNetwork.get();
    double* __restrict const pValues = lprobabilities.data();
    const int m = lm;
    const int skipped = loneMode ? lego : -1;
    const bool others = lendowmentCount > 0 || lcreationCount > 0;
    double h = 0;
    for (int j = 0; j < m; j++)
    {
        if (General && pPermitted && !pPermitted[j])
        {
            continue;
        }
        if (j == skipped)
        {
            pValues[j] = 0;
            continue;
        }
        const int degree = inDegrees ? pNetwork->inDegree(j) : 0;
        // Most alters have no tie with the ego and no count: their form
        // is the constant and the degree term (the terms of zero counts
        // would add nothing).
        const int counted = pOutTies[j] | pInTies[j] | pTwoPaths[j] | pInStars[j] |
            (Triads ? pReverse[j] | pPartners[j] : 0);
        double u;
        bool tie = false;
        if (counted == 0)
        {
            u = utility.value(degree);
        }
        else
        {
            const int code = 2 * (pOutTies[j] != 0) + (pInTies[j] != 0);
            tie = code >= 2;
            u = Triads ? utility.value(code, pTwoPaths[j], pInStars[j], degree, pReverse[j],
                             pPartners[j])
                       : utility.value(code, pTwoPaths[j], pInStars[j], degree);
        }
        if (Attributes)
        {
            const double attribute =
                utility.attributeValue(pAttributeValues, pAttributeDistances, j);
            u += tie ? -attribute : attribute;
        }
        if (General)
        {
            if (columns)
            {
                u += tie ? -pValues[j] : pValues[j];
            }
            if (others)
            {
                u += tie ? otherSum(lendowmentEffects, j, -1) : otherSum(lcreationEffects, j, 1);
            }
        }
        pValues[j] = u;
        h = u > h ? u : h;
    }
    return h;
}

double NetworkVariable::otherSum(const std::vector<NetworkEffect*>& rEffects, int alter,
    double sign) const
{
    double sum = 0;
    for (NetworkEffect* pEffect : rEffects)
    {
        sum += sign * pEffect->calculateContribution(alter) * pEffect->parameter();
    }
    return sum;
}

template<bool Restricted>
double NetworkVariable::exponentiate(const bool* pPermitted, double h)
{
    // Equal utilities give equal exponentials, bit for bit, so the cache
    // changes no value. It pays where many alters share a utility; where
    // it missed for most of them, the next ministeps call exp directly and
    // try the cache again every kExpProbe ministeps.
    if (lexpDirect > 0)
    {
        lexpDirect--;
        return exponentiateWith<Restricted, false>(pPermitted, h);
    }
    return exponentiateWith<Restricted, true>(pPermitted, h);
}

template<bool Restricted, bool Cached>
double NetworkVariable::exponentiateWith(const bool* pPermitted, double h)
{
    const unsigned long long stamp = ++lexpStamp;
    ExpEntry* __restrict const pEntries = lexpEntries.data();
    double* __restrict const pValues = lprobabilities.data();
    double* __restrict const pCumulative = lcumulative.data();
    const int m = lm;
    double total = 0;
    int misses = 0;
    for (int j = 0; j < m; j++)
    {
        if (Restricted && !pPermitted[j])
        {
            pValues[j] = 0;
        }
        else if (Cached)
        {
            const double u = pValues[j];
            ExpEntry& rEntry = pEntries[expSlot(u)];
            if (rEntry.stamp != stamp || !(rEntry.utility == u))
            {
                rEntry = ExpEntry{u, std::exp(u - h), stamp};
                misses++;
            }
            pValues[j] = rEntry.value;
            total += rEntry.value;
        }
        else
        {
            const double value = std::exp(pValues[j] - h);
            pValues[j] = value;
            total += value;
        }
        pCumulative[j] = total;
    }
    if (Cached && 4 * misses > 3 * m)
    {
        lexpDirect = kExpProbe;
    }
    return total;
}

void NetworkVariable::calculateUnkeptTieFlipProbabilities()
{
    // Per alter the evaluation contributions times parameters, negated for
    // an existing tie, then the endowment or creation sum. The effects with
    // an AlterTerm fold into one linear form per tie code, evaluated in a
    // single sweep over the alters; the others add theirs first, effect by
    // effect. Sums come in another order than the kept rows', equal but
    // for rounding.
    const bool* pPermitted = lallPermitted ? nullptr : lpermitted.get();
    double* pValues = lprobabilities.data();
    AlterUtility utility;
    bool columns = false;
    for (const NetworkEffect* pEffect : levaluationEffects)
    {
        AlterTerm term;
        if (pEffect->alterTerm(term) && utility.fits(term))
        {
            utility.add(term, pEffect->parameter());
        }
        else
        {
            if (!columns)
            {
                std::fill_n(pValues, lm, 0.0);
                columns = true;
            }
            pEffect->addContributions(pEffect->parameter(), pPermitted, pValues, 1);
        }
    }
    utility.dropExistingTies();

    const bool general = pPermitted || columns || lendowmentCount > 0 || lcreationCount > 0;
    const bool triads = utility.reverseTwoPaths() || utility.reciprocatedPartners();
    const double h = general ? sweepUtilities<true>(utility, pPermitted, columns, triads)
                             : sweepUtilities<false>(utility, nullptr, false, triads);
    double total = pPermitted ? exponentiate<true>(pPermitted, h) : exponentiate<false>(nullptr, h);
    if (!loneMode)
    {
        pValues[lm] = std::exp(-h);
        total += pValues[lm];
        lcumulative[lm] = total;
    }
    checkTotalProbability(total);
    lnormalized = false;
    ltotal = total;
}

int NetworkVariable::drawAlter()
{
    if (lnormalized)
    {
        return nextIntWithProbabilities(lrows, lprobabilities.data());
    }
    // The draw over normalised probabilities scans their running sums S for
    // the first S[k] >= u. The running sums of the exponentials, divided by
    // their total, differ from S by less than margin, so where u is farther
    // than that from the two sums around the row found by binary search,
    // the scan would find the same row. Otherwise the scan decides.
    const double u = nextDouble();
    const double* pCumulative = lcumulative.data();
    const double total = ltotal;
    int lo = 0;
    int hi = lrows;
    while (lo < hi)
    {
        int mid = lo + (hi - lo) / 2;
        if (pCumulative[mid] / total < u)
        {
            lo = mid + 1;
        }
        else
        {
            hi = mid;
        }
    }
    const double margin = 8.0 * (lrows + 4) * std::numeric_limits<double>::epsilon();
    if (lo < lrows && pCumulative[lo] / total - u > margin &&
        (lo == 0 || u - pCumulative[lo - 1] / total > margin))
    {
        return lo;
    }
    for (int r = 0; r < lrows; r++)
    {
        lprobabilities[r] /= total;
    }
    lnormalized = true;
    return indexWithProbabilities(lrows, lprobabilities.data(), u);
}

void NetworkVariable::calculateSymmetricTieFlipContributions(int alter, int row)
{
    double* pEvaluation = lsymmetricEvaluationEffectContribution.data() + row * levaluationCount;
    double* pEndowment = lsymmetricEndowmentEffectContribution.data() + row * lendowmentCount;
    double* pCreation = lsymmetricCreationEffectContribution.data() + row * lcreationCount;
    if (outTie(alter))
    {
        for (int k = 0; k < levaluationCount; k++)
        {
            pEvaluation[k] = -levaluationEffects[k]->calculateContribution(alter);
        }
        for (int k = 0; k < lendowmentCount; k++)
        {
            pEndowment[k] = -lendowmentEffects[k]->calculateContribution(alter);
        }
        std::fill_n(pCreation, lcreationCount, 0.0);
    }
    else
    {
        for (int k = 0; k < levaluationCount; k++)
        {
            pEvaluation[k] = levaluationEffects[k]->calculateContribution(alter);
        }
        std::fill_n(pEndowment, lendowmentCount, 0.0);
        for (int k = 0; k < lcreationCount; k++)
        {
            pCreation[k] = lcreationEffects[k]->calculateContribution(alter);
        }
    }
}

double NetworkVariable::pairValue(int alter, int row, bool addOffset) const
{
    double value = 0;
    for (int k = 0; k < levaluationCount; k++)
    {
        value += lsymmetricEvaluationEffectContribution[row * levaluationCount + k] *
            levaluationEffects[k]->parameter();
    }
    if (outTie(alter))
    {
        for (int k = 0; k < lendowmentCount; k++)
        {
            value += lsymmetricEndowmentEffectContribution[row * lendowmentCount + k] *
                lendowmentEffects[k]->parameter();
        }
    }
    else
    {
        for (int k = 0; k < lcreationCount; k++)
        {
            value += lsymmetricCreationEffectContribution[row * lcreationCount + k] *
                lcreationEffects[k]->parameter();
        }
    }
    if (row == 1 && addOffset)
    {
        value += lpData->universalOffset();
    }
    return value;
}

void NetworkVariable::calculateSymmetricTieFlipProbabilities(int alter, int row, bool addOffset)
{
    lsymmetricValue[row] = pairValue(alter, row, addOffset);
}

void NetworkVariable::checkAlterAgreement(int alter)
{
    pSimulation()->pCache()->initialize(alter);
    preprocessEgo(alter);
    calculateSymmetricTieFlipContributions(lego, 1);
    calculateSymmetricTieFlipProbabilities(lego, 1, true);
    lacceptanceProbability = logistic(lsymmetricValue[1]);
}

bool NetworkVariable::pairBased() const
{
    return lsymmetric && networkModelTypeB();
}

bool NetworkVariable::drawPairAlter()
{
    int n = this->n();
    double cumulative = 0;
    for (int i = 0; i < n; i++)
    {
        cumulative += rate(i);
        lcumulativeRates[i] = cumulative;
    }
    double total = lcumulativeRates[n - 1];

    int candidates = 0;
    for (int j = 0; j < lm; j++)
    {
        if (j != lego && lpermitted[j])
        {
            candidates++;
        }
    }

    // Without another actor of positive rate the redraw below would never
    // end; no pair can then be proposed.
    if (candidates <= 1 || !(total - rate(lego) > 0))
    {
        lalterProbability = rate(lego) / total;
        lalter = lego;
        return false;
    }

    int alter;
    do
    {
        alter = nextIntWithCumulativeProbabilities(n, lcumulativeRates.data());
    } while (alter == lego);
    lalter = alter;
    lalterProbability = rate(alter) / total;
    return true;
}

void NetworkVariable::computePairAcceptance(int alter)
{
    Cache* pCache = pSimulation()->pCache();
    pCache->initialize(alter);
    preprocessEgo(alter);
    calculateSymmetricTieFlipContributions(lego, 1);
    calculateSymmetricTieFlipProbabilities(lego, 1, false);
    pCache->initialize(lego);
    preprocessEgo(lego);
    calculateSymmetricTieFlipContributions(alter, 0);
    calculateSymmetricTieFlipProbabilities(alter, 0, false);

    switch (lmodelType)
    {
    case 4:
        lsymmetricValue[0] = logistic(lsymmetricValue[0]);
        lacceptanceProbability = lsymmetricValue[0];
        break;
    case 5:
    {
        double p = logistic(lsymmetricValue[0]);
        double q = logistic(lsymmetricValue[1]);
        lsymmetricValue[0] = p;
        lsymmetricValue[1] = q;
        lacceptanceProbability = outTie(alter) ? p + q - p * q : p * q;
        break;
    }
    default:
        lacceptanceProbability = logistic(lsymmetricValue[0] + lsymmetricValue[1]);
        break;
    }
}

bool NetworkVariable::calculateModelTypeBProbabilities()
{
    // The pair-based models draw no step type; they consider every receiver.
    preprocessEgo(lego);
    fillPermitted(-1);
    if (!drawPairAlter() || !lpermitted[lalter])
    {
        return false;
    }
    computePairAcceptance(lalter);
    return true;
}

// ---------------------------------------------------------------------------
// The ministep

void NetworkVariable::endSetting()
{
    if (stepType() != -1)
    {
        pSetting(stepType())->terminateSetting(lego);
    }
}

void NetworkVariable::makeChange(int actor)
{
    lego = actor;
    successfulChange(true);
    EpochSimulation* pSim = pSimulation();
    const Model* pModel = pSim->pModel();

    bool pairStep = pairBased();
    bool accepted = true;
    bool agreementAsked = false;
    int alter;

    if (pairStep)
    {
        if (!calculateModelTypeBProbabilities())
        {
            successfulChange(false);
            return;
        }
        accepted = nextDouble() < lacceptanceProbability;
        if (pModel->needScores())
        {
            accumulateSymmetricModelScores(lalter, accepted);
        }
        alter = lalter;
    }
    else
    {
        // Rows are kept only for what reads them after the draw.
        bool keepRows = pModel->needScores() || pModel->needDerivatives() ||
            pModel->needChain() || pModel->needChangeContributions();
        if (!calculateTieFlipProbabilities(keepRows))
        {
            successfulChange(false);
            endSetting();
            return;
        }
        alter = drawAlter();
        if (ldoubleStep)
        {
            lalter = alter;
        }
        if (lmodelType == 3 && lsymmetric && alter != lego && !outTie(alter))
        {
            checkAlterAgreement(alter);
            agreementAsked = true;
            accepted = nextDouble() < lacceptanceProbability;
            if (pModel->needScores())
            {
                addAlterAgreementScores(accepted);
            }
        }
        if (pModel->needScores())
        {
            accumulateScores(alter);
        }
        if (pModel->needDerivatives())
        {
            accumulateDerivatives();
        }
    }

    bool noChange = diagonalMiniStep(lego, alter);
    if (pModel->needChain())
    {
        NetworkChange* pStep = new NetworkChange(lpData, lego, alter, !accepted || noChange);
        if (!pairStep && pModel->needChangeContributions())
        {
            pStep->changeContributions(releaseChangeContributions());
        }
        double acceptance = accepted ? lacceptanceProbability : 1 - lacceptanceProbability;
        double logProbability;
        if (pairStep)
        {
            logProbability = std::log(lalterProbability) + std::log(acceptance);
        }
        else
        {
            logProbability = std::log(lprobabilities[alter]);
            if (agreementAsked)
            {
                logProbability += std::log(acceptance);
            }
        }
        pStep->logChoiceProbability(logProbability);
        Chain* pChain = pSim->pChain();
        pChain->insertBefore(pStep, pChain->pLast());
    }

    if (accepted && !noChange)
    {
        int period = this->period();
        int value = lpNetwork->tieValue(lego, alter);
        int change = lsymmetric ? 2 : 1;
        if (!lpData->missing(lego, alter, period) && !lpData->missing(lego, alter, period + 1))
        {
            if (value == lpData->tieValue(lego, alter, period))
            {
                simulatedDistance(simulatedDistance() + change);
            }
            else
            {
                simulatedDistance(simulatedDistance() - change);
            }
        }
        lpNetwork->setTieValue(lego, alter, 1 - value);
        if (lsymmetric)
        {
            lpNetwork->setTieValue(alter, lego, 1 - value);
        }
    }

    if (!pairStep)
    {
        endSetting();
    }
}

// ---------------------------------------------------------------------------
// Scores and derivatives

void NetworkVariable::accumulateScores(int alter) const
{
    int type = stepType();
    if (type == -1 && alter >= lrows)
    {
        Rprintf("this->n = %d this->m = %d m = %d alter = %d \n", n(), lm, lrows, alter);
        throw RError("alter too large");
    }

    int permittedCount;
    if (type == -1)
    {
        permittedCount = static_cast<int>(std::count(lpermitted.get(), lpermitted.get() + lrows,
            true));
    }
    else
    {
        collectPermittedSteps("iterator not valid");
        permittedCount = pSetting(type)->getPermittedSize();
    }
    if (permittedCount < 1)
    {
        throw RError("nothing was permitted");
    }
    if (permittedCount == 1)
    {
        return;
    }

    EpochSimulation* pSim = pSimulation();
    for (int part = 0; part < 3; part++)
    {
        const FunctionPart& rPart = lparts[part];
        bool evaluation = part == 0;
        const double* pContributions = rPart.pContributions->data();
        int count = rPart.count;
        for (int k = 0; k < count; k++)
        {
            double score = pContributions[alter * count + k];
            if (evaluation && std::isnan(score))
            {
                Rprintf("R_IsNaN error: i = %d ego = %d alter = %d m = %d\n", k, lego, alter,
                    lrows);
                throw RError("nan score 41");
            }
            auto subtract = [&](int j) {
                if (!lpermitted[j])
                {
                    return;
                }
                score -= lprobabilities[j] * pContributions[j * count + k];
                if (evaluation && std::isnan(score))
                {
                    Rprintf("R_IsNaN error: i = %d ego = %d alter = %d j = %d m = %d\n", k, lego,
                        alter, j, lrows);
                    Rprintf("R_IsNaN error: this->levaluationEffectContribution[j][i] = %f\n",
                        pContributions[j * count + k]);
                    Rprintf("R_IsNaN Rf_error: this->lprobabilities[j] = %f\n",
                        lprobabilities[j]);
                    throw RError("nan score 1");
                }
            };
            if (type == -1)
            {
                for (int j = 0; j < lrows; j++)
                {
                    subtract(j);
                }
            }
            else
            {
                for (int j : lpositions)
                {
                    subtract(j);
                }
            }
            const EffectInfo* pInfo = (*rPart.pEffects)[k]->pEffectInfo();
            if (evaluation && std::isnan(accumulatedScore(pSim, pInfo)))
            {
                Rprintf("R_IsNaN error: i = %d ego = %d alter = %d m = %d\n", k, lego, alter,
                    lrows);
                throw RError("nan score 0");
            }
            addScore(pSim, pInfo, score);
        }
    }
}

void NetworkVariable::addAlterAgreementScores(bool accepted)
{
    double p = lacceptanceProbability;
    double weight = accepted ? 1 - p : -p;
    // The alter's view of the tie decides which of endowment and creation
    // take part; the other's entries are 0 already.
    EpochSimulation* pSim = pSimulation();
    for (const FunctionPart& rPart : lparts)
    {
        const double* pRow = rPart.pSymmetric->data() + rPart.count;
        for (int k = 0; k < rPart.count; k++)
        {
            const EffectInfo* pInfo = (*rPart.pEffects)[k]->pEffectInfo();
            addScore(pSim, pInfo, weight * pRow[k]);
        }
    }
}

void NetworkVariable::accumulateSymmetricModelScores(int alter, bool accepted)
{
    bool tie = lpNetwork->tieValue(lego, alter) != 0;
    double p = lsymmetricValue[0];
    double q = lsymmetricValue[1];
    double sigma = lmodelType == 6 ? logistic(p + q) : 0;
    EpochSimulation* pSim = pSimulation();
    for (int part = 0; part < 3; part++)
    {
        if ((part == 1 && !tie) || (part == 2 && tie))
        {
            continue;
        }
        const FunctionPart& rPart = lparts[part];
        const double* pEgo = rPart.pSymmetric->data();
        const double* pAlter = pEgo + rPart.count;
        for (int k = 0; k < rPart.count; k++)
        {
            double e = pEgo[k];
            double a = pAlter[k];
            double score;
            if (lmodelType == 4)
            {
                score = accepted ? (1 - p) * e : -p * e;
            }
            else if (lmodelType == 6)
            {
                score = accepted ? (1 - sigma) * (e + a) : -sigma * (e + a);
            }
            else if (tie)
            {
                double l = p * e + q * a;
                score = accepted ? (1 - p) * (1 - q) * l / (p + q - p * q) : -l;
            }
            else
            {
                double mm = (1 - p) * e + (1 - q) * a;
                score = accepted ? mm : -(p * q / (1 - p * q)) * mm;
            }
            const EffectInfo* pInfo = (*rPart.pEffects)[k]->pEffectInfo();
            addScore(pSim, pInfo, score);
        }
    }
}

void NetworkVariable::accumulateDerivatives() const
{
    int type = stepType();
    if (type != -1)
    {
        collectPermittedSteps("iterator not valid");
    }

    // The effects of the three functions as one list: per row its entries
    // side by side, then the first and second moments under the choice
    // probabilities, in one pass over the rows.
    const int total = static_cast<int>(lexpectedContributions.size());
    std::fill(lexpectedContributions.begin(), lexpectedContributions.end(), 0.0);
    std::fill(lsecondMoments.begin(), lsecondMoments.end(), 0.0);
    auto addRow = [&](int j) {
        double* pRow = lrowContributions.data();
        for (const FunctionPart& rPart : lparts)
        {
            const double* pEntries = rPart.pContributions->data() + j * rPart.count;
            pRow = std::copy(pEntries, pEntries + rPart.count, pRow);
        }
        double p = lprobabilities[j];
        for (int l = 0; l < total; l++)
        {
            double weighted = p * lrowContributions[l];
            lexpectedContributions[l] += weighted;
            double* pMoments = lsecondMoments.data() + l * total;
            for (int l2 = l; l2 < total; l2++)
            {
                pMoments[l2] += weighted * lrowContributions[l2];
            }
        }
    };
    if (type == -1)
    {
        for (int j = 0; j < lm; j++)
        {
            if (lpermitted[j])
            {
                addRow(j);
            }
        }
    }
    else
    {
        for (int j : lpositions)
        {
            if (j < lm && lpermitted[j])
            {
                addRow(j);
            }
        }
    }

    EpochSimulation* pSim = pSimulation();
    int l = 0;
    for (const FunctionPart& rPart : lparts)
    {
        for (const NetworkEffect* pEffect : *rPart.pEffects)
        {
            const EffectInfo* pRowInfo = pEffect->pEffectInfo();
            int l2 = 0;
            for (const FunctionPart& rColumnPart : lparts)
            {
                for (const NetworkEffect* pColumnEffect : *rColumnPart.pEffects)
                {
                    if (l2 >= l)
                    {
                        const EffectInfo* pColumnInfo = pColumnEffect->pEffectInfo();
                        addDerivative(pSim, pRowInfo, pColumnInfo,
                            lexpectedContributions[l] * lexpectedContributions[l2] -
                                lsecondMoments[l * total + l2]);
                    }
                    l2++;
                }
            }
            l++;
        }
    }
}

// ---------------------------------------------------------------------------
// Operations of the likelihood sampler

const NetworkChange* NetworkVariable::networkChange(const MiniStep* pMiniStep) const
{
    const NetworkChange* pChange = dynamic_cast<const NetworkChange*>(pMiniStep);
    if (!pChange)
    {
        throw std::invalid_argument("Network variable " + name() + ": network ministep expected");
    }
    return pChange;
}

double NetworkVariable::pairBasedProbability(const NetworkChange* pStep)
{
    // The probability of the recorded choice: the alter drawn in proportion
    // to its rate, then the toggle carried out (or, for a diagonal step,
    // refused), as makeChange records it.
    int alter = pStep->alter();
    preprocessEgo(lego);
    fillPermitted(-1);
    int n = this->n();
    double total = 0;
    for (int i = 0; i < n; i++)
    {
        total += rate(i);
    }
    int candidates = 0;
    for (int j = 0; j < lm; j++)
    {
        if (j != lego && lpermitted[j])
        {
            candidates++;
        }
    }
    if (alter == lego || candidates <= 1 || !lpermitted[alter] || !(total > 0))
    {
        return 0;
    }
    lalter = alter;
    lalterProbability = rate(alter) / total;
    computePairAcceptance(alter);
    bool accepted = !pStep->diagonal();
    if (pSimulation()->pModel()->needScores())
    {
        accumulateSymmetricModelScores(alter, accepted);
    }
    return lalterProbability * (accepted ? lacceptanceProbability : 1 - lacceptanceProbability);
}

double NetworkVariable::probability(MiniStep* pMiniStep)
{
    const NetworkChange* pStep = networkChange(pMiniStep);
    lego = pStep->ego();
    pSimulation()->pCache()->initialize(lego);
    if (pairBased())
    {
        return pairBasedProbability(pStep);
    }

    int alter = pStep->alter();
    if (!calculateTieFlipProbabilities())
    {
        // A setting that does not validate leaves the ego no change to make.
        endSetting();
        return diagonalMiniStep(lego, alter) ? 1 : 0;
    }
    // A proposal may ask for a choice the ego cannot make, such as a new tie
    // to an actor outside the group: its row holds no contributions (they
    // are not numbers), and a choice of probability 0 has no score.
    if (!lpermitted[alter])
    {
        endSetting();
        return 0;
    }
    const Model* pModel = pSimulation()->pModel();
    if (pModel->needScores())
    {
        accumulateScores(alter);
    }
    if (pModel->needDerivatives())
    {
        accumulateDerivatives();
    }
    double result = lprobabilities[alter];
    endSetting();
    return result;
}

MiniStep* NetworkVariable::randomMiniStep(int ego)
{
    pSimulation()->pCache()->initialize(ego);
    lego = ego;
    if (!calculateTieFlipProbabilities())
    {
        endSetting();
        int noChange = loneMode ? ego : lm;
        NetworkChange* pStep = new NetworkChange(lpData, ego, noChange, true);
        pStep->logChoiceProbability(0);
        return pStep;
    }
    int alter = nextIntWithProbabilities(lrows, lprobabilities.data());
    NetworkChange* pStep =
        new NetworkChange(lpData, ego, alter, diagonalMiniStep(ego, alter));
    pStep->logChoiceProbability(std::log(lprobabilities[alter]));
    endSetting();
    return pStep;
}

bool NetworkVariable::validMiniStep(const MiniStep* pMiniStep, bool checkUpOnlyDownOnly)
{
    if (!DependentVariable::validMiniStep(pMiniStep, checkUpOnlyDownOnly))
    {
        return false;
    }
    if (pMiniStep->diagonal())
    {
        return true;
    }
    const NetworkChange* pStep = networkChange(pMiniStep);
    int i = pStep->ego();
    int j = pStep->alter();
    int period = this->period();
    if (lpNetwork->tieValue(i, j) != 0)
    {
        if (checkUpOnlyDownOnly && lpData->upOnly(period))
        {
            return false;
        }
    }
    else if (lpNetwork->outDegree(i) >= lpData->maxDegree() || !lpReceivers->active(j) ||
        (checkUpOnlyDownOnly && lpData->downOnly(period)))
    {
        return false;
    }
    if (lpData->structural(i, j, period))
    {
        return false;
    }
    for (PermittedChangeFilter* pFilter : lpermittedChangeFilters)
    {
        if (!pFilter->validMiniStep(pStep))
        {
            return false;
        }
    }
    return true;
}

bool NetworkVariable::missing(const MiniStep* pMiniStep) const
{
    const NetworkChange* pStep = networkChange(pMiniStep);
    int j = pStep->alter();
    // The no-change row of a two-mode network is no tie and has no flag.
    if (!loneMode && j >= lm)
    {
        return false;
    }
    int period = this->period();
    return lpData->missing(pStep->ego(), j, period) ||
        lpData->missing(pStep->ego(), j, period + 1);
}

bool NetworkVariable::structural(const MiniStep* pMiniStep) const
{
    if (pMiniStep->diagonal())
    {
        return false;
    }
    const NetworkChange* pStep = networkChange(pMiniStep);
    return lpData->structural(pStep->ego(), pStep->alter(), period());
}

} // namespace korva
