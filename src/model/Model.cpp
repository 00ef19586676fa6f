/*
 * Keeps the settings of a run and hands them back by variable, group or period: effect
 * descriptions, rate, scale and target values, sampler settings and copies of chains. Effects are
 * owned in one list, and the maps by type and variable name only point into it. Rates and targets
 * get their arrays on the first store, sized from the observation count. Scale values, permutation
 * lengths and a chain store not yet set up are sized from numberOfPeriods, which must be set
 * before them. Models register themselves on construction, so that a group can be purged from each
 * before it is deleted.
 */
#include "model/Model.h"

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>

#include "data/Data.h"
#include "data/LongitudinalData.h"
#include "data/NetworkLongitudinalData.h"
#include "ml/Chain.h"
#include "utils/RError.h"
#include "utils/Utils.h"


namespace korva
{

namespace
{

// The arrays hold one entry per period of the group; nothing outside them
// may be read or written, whatever the caller passes.
void checkPeriod(const char* operation, int period, std::size_t size)
{
    // The sign is tested first, because a negative period cast to std::size_t would become a huge
    // number. With 3 entries, periods 0 to 2 pass and period 3 is refused.
    if (period < 0 || static_cast<std::size_t>(period) >= size)
    {
        throw std::out_of_range(std::string(operation) + ": The period " + toString(period) +
            " is not in the range [0," + toString(static_cast<int>(size)) + ")");
    }
}

// A period lies between two successive observations, so 4 observations give 3 periods. The floor
// of 0 covers 0 or 1 observations: the arrays sized from the result then stay empty, and
// checkPeriod refuses whatever period is asked for.
int periodCount(int observationCount)
{
    return observationCount > 1 ? observationCount - 1 : 0;
}

// Every model that exists, so that a group about to be deleted can be
// forgotten by all of them.
std::set<Model*>& liveModels()
{
    // Being a function-local static, the set is built on first use, within the constructor of the
    // first model. It therefore also outlives models of static storage duration, whose destructors
    // still need it.
    static std::set<Model*> models;
    return models;
}

// The scale store ends the call with this R error (through the routine guard).
void scaleOutOfBounds()
{
    throw RError("Array basicScaleParameter out of bounds\n");
}

} // namespace

Model::Model() :
    lconditional(false),
    lgmmModel(false),
    lconditionalDependentVariable(),
    ltargetChanges(),
    lbasicRateParameters(),
    lsettingRateParameters(),
    lbasicScaleParameters(),
    leffects(),
    lownedEffects(),
    lrateEffects(),
    lgmmEffects(),
    levaluationEffects(),
    lendowmentEffects(),
    lcreationEffects(),
    lemptyEffects(),
    lneedChain(false),
    lneedScores(false),
    lneedDerivatives(false),
    lparallelRun(false),
    lneedChangeContributions(false),
    lnumberMLSteps(0),
    lmaximumPermutationLength(0.0),
    lminimumPermutationLength(0.0),
    linitialPermutationLength(0.0),
    lcurrentPermutationLength(),
    linsertDiagonalProbability(0.0),
    lcancelDiagonalProbability(0.0),
    lpermuteProbability(0.0),
    linsertPermuteProbability(0.0),
    ldeletePermuteProbability(0.0),
    linsertRandomMissingProbability(0.0),
    ldeleteRandomMissingProbability(0.0),
    llocalML(false),
    lsimpleRates(false),
    lmissingNetworkProbability(),
    lmissingBehaviorProbability(),
    lchainStore(),
    lnumberOfPeriods(0),
    lnormalizeSettingRates(false)
{
    // Registration comes last, when the members are built, so a model whose member initialization
    // throws never leaves its address in the set.
    liveModels().insert(this);
}

Model::~Model()
{
    // The model leaves the set before its chains are freed, so forgetDataInEveryModel cannot reach
    // one that is half destroyed. The effect descriptions need no loop here, since their
    // unique_ptrs free them.
    liveModels().erase(this);
    for (std::vector<Chain*>& chains : lchainStore)
    {
        for (Chain* pChain : chains)
        {
            delete pChain;
        }
    }
}

EffectInfo* Model::addEffect(std::string variableName, std::string effectName,
    std::string effectType, double parameter, double internalEffectParameter,
    std::string interactionName1, std::string interactionName2, std::string rateType)
{
    // The strings are moved into the description and must not be read afterwards; fileEffect
    // therefore takes type and variable name from the description itself.
    leffects.push_back(std::make_unique<EffectInfo>(std::move(variableName),
        std::move(effectName), std::move(effectType), parameter, internalEffectParameter,
        std::move(interactionName1), std::move(interactionName2), std::move(rateType)));
    EffectInfo* pEffectInfo = leffects.back().get();
    // The description is owned and registered before it is filed. If fileEffect throws for an
    // unknown type, ownsEffect still recognises the address, although no list by type holds it.
    lownedEffects.insert(pEffectInfo);
    fileEffect(pEffectInfo);
    return pEffectInfo;
}

EffectInfo* Model::addInteractionEffect(std::string variableName, std::string effectName,
    std::string effectType, double parameter, const EffectInfo* pEffectInfo1,
    const EffectInfo* pEffectInfo2, const EffectInfo* pEffectInfo3)
{
    // The up to three descriptions passed on are those the interaction is built from. Nothing here
    // tests that they belong to this model; ownsEffect is there for that.
    leffects.push_back(std::make_unique<EffectInfo>(std::move(variableName),
        std::move(effectName), std::move(effectType), parameter, pEffectInfo1, pEffectInfo2,
        pEffectInfo3));
    EffectInfo* pEffectInfo = leffects.back().get();
    lownedEffects.insert(pEffectInfo);
    fileEffect(pEffectInfo);
    return pEffectInfo;
}

void Model::fileEffect(EffectInfo* pEffectInfo)
{
    const std::string type = pEffectInfo->effectType();
    std::map<std::string, std::vector<EffectInfo*>>* pLists = nullptr;
    if (type == "rate")
    {
        pLists = &lrateEffects;
    }
    else if (type == "eval")
    {
        pLists = &levaluationEffects;
    }
    else if (type == "endow")
    {
        pLists = &lendowmentEffects;
    }
    else if (type == "creation")
    {
        pLists = &lcreationEffects;
    }
    else if (type == "gmm")
    {
        // One effect of this type is enough to switch the flag on, and there is no setter to
        // switch it off again.
        lgmmModel = true;
        pLists = &lgmmEffects;
    }
    else
    {
        throw std::invalid_argument("Unexpected effect type '" + type + "'.");
    }
    (*pLists)[pEffectInfo->variableName()].push_back(pEffectInfo);
}

const std::vector<EffectInfo*>& Model::rList(
    const std::map<std::string, std::vector<EffectInfo*>>& lists,
    const std::vector<EffectInfo*>& rEmpty, const std::string& variableName)
{
    // A lookup with find leaves the map as it is, where operator[] would add an entry. The
    // reference for an unknown variable is to the shared empty list and stays empty even if
    // effects are added later, so it has to be fetched anew. A reference to a found list does show
    // later additions.
    auto iter = lists.find(variableName);
    return iter == lists.end() ? rEmpty : iter->second;
}

const std::vector<EffectInfo*>& Model::rRateEffects(std::string variableName) const
{
    return rList(lrateEffects, lemptyEffects, variableName);
}

const std::vector<EffectInfo*>& Model::rGMMEffects(std::string variableName) const
{
    return rList(lgmmEffects, lemptyEffects, variableName);
}

const std::vector<EffectInfo*>& Model::rEvaluationEffects(std::string variableName) const
{
    return rList(levaluationEffects, lemptyEffects, variableName);
}

const std::vector<EffectInfo*>& Model::rEndowmentEffects(std::string variableName) const
{
    return rList(lendowmentEffects, lemptyEffects, variableName);
}

const std::vector<EffectInfo*>& Model::rCreationEffects(std::string variableName) const
{
    return rList(lcreationEffects, lemptyEffects, variableName);
}

void Model::basicRateParameter(LongitudinalData* pData, int period, double value)
{
    if (!pData)
    {
        throw std::invalid_argument("Model::basicRateParameter: no variable given");
    }
    auto iter = lbasicRateParameters.find(pData);
    if (iter == lbasicRateParameters.end())
    {
        const int periods = periodCount(pData->observationCount());
        // The period is tested before the array is made, so a refused call leaves no entry behind
        // and the variable goes on reading as one without stored rates.
        checkPeriod("Model::basicRateParameter", period, periods);
        iter = lbasicRateParameters.emplace(pData, std::vector<double>(periods, 1.0)).first;
    }
    // This covers an array made by an earlier call, whose length was fixed by the observation
    // count at that time.
    checkPeriod("Model::basicRateParameter", period, iter->second.size());
    iter->second[period] = value;
}

double Model::basicRateParameter(LongitudinalData* pData, int period) const
{
    auto iter = lbasicRateParameters.find(pData);
    if (iter == lbasicRateParameters.end())
    {
        // Without an entry the period is not tested: an out-of-range period also reads 1.0 here,
        // and throws only once the variable has stored rates.
        return 1.0;
    }
    checkPeriod("Model::basicRateParameter", period, iter->second.size());
    return iter->second[period];
}

void Model::settingRateParameter(NetworkLongitudinalData* pData, std::string settingName,
    int period, double value)
{
    if (!pData)
    {
        throw std::invalid_argument("Model::settingRateParameter: no variable given");
    }
    const int periods = periodCount(pData->observationCount());
    // The test comes before operator[] below, which would otherwise leave an empty map for the
    // variable after a refused call.
    checkPeriod("Model::settingRateParameter", period, periods);
    std::map<std::string, std::vector<double>>& rates = lsettingRateParameters[pData];
    auto iter = rates.find(settingName);
    if (iter == rates.end())
    {
        // Each setting has its own array. Storing 2.5 for period 1 of a new setting with 3 periods
        // leaves it holding 1.0, 2.5, 1.0.
        iter = rates.emplace(std::move(settingName), std::vector<double>(periods, 1.0)).first;
    }
    iter->second[period] = value;
}

double Model::settingRateParameter(NetworkLongitudinalData* pData, std::string settingName,
    int period) const
{
    auto variable = lsettingRateParameters.find(pData);
    if (variable == lsettingRateParameters.end())
    {
        return 1.0;
    }
    auto iter = variable->second.find(settingName);
    if (iter == variable->second.end())
    {
        return 1.0;
    }
    checkPeriod("Model::settingRateParameter", period, iter->second.size());
    return iter->second[period];
}

void Model::basicScaleParameter(int period, double value)
{
    if (period < 0 || period >= lnumberOfPeriods)
    {
        scaleOutOfBounds();
    }
    // The number of periods may have grown since the array was made.
    if (lbasicScaleParameters.size() < static_cast<std::size_t>(lnumberOfPeriods))
    {
        // Existing values are kept and only the new tail is filled with 1.0. With 2 entries and 5
        // periods, storing period 4 first adds entries 2 to 4. The array is not shortened when the
        // number of periods falls.
        lbasicScaleParameters.resize(lnumberOfPeriods, 1.0);
    }
    lbasicScaleParameters[period] = value;
}

double Model::basicScaleParameter(int period) const
{
    if (period < 0 || period >= lnumberOfPeriods)
    {
        scaleOutOfBounds();
    }
    // The period is valid for the model, but the array may be empty or shorter than the number of
    // periods until the next store extends it.
    if (static_cast<std::size_t>(period) >= lbasicScaleParameters.size())
    {
        return 1.0;
    }
    return lbasicScaleParameters[period];
}

void Model::targetChange(const Data* pData, int period, int value)
{
    if (!pData)
    {
        throw std::invalid_argument("Model::targetChange: no group given");
    }
    auto iter = ltargetChanges.find(pData);
    if (iter == ltargetChanges.end())
    {
        const int periods = periodCount(pData->observationCount());
        checkPeriod("Model::targetChange", period, periods);
        // The first store changes what the group's other periods read: with 3 periods, storing 7
        // for period 0 makes periods 1 and 2 read 0, where they read 1 before.
        iter = ltargetChanges.emplace(pData, std::vector<int>(periods, 0)).first;
    }
    checkPeriod("Model::targetChange", period, iter->second.size());
    iter->second[period] = value;
}

int Model::targetChange(const Data* pData, int period) const
{
    auto iter = ltargetChanges.find(pData);
    if (iter == ltargetChanges.end())
    {
        return 1;
    }
    checkPeriod("Model::targetChange", period, iter->second.size());
    return iter->second[period];
}

void Model::setupChainStore(int periods)
{
    const std::size_t count = periods > 0 ? static_cast<std::size_t>(periods) : 0;
    // Surplus lists go from the back, each with its chains, because dropping a list of raw
    // pointers would not free them. Lists for the periods that remain keep their chains.
    while (lchainStore.size() > count)
    {
        for (Chain* pChain : lchainStore.back())
        {
            delete pChain;
        }
        lchainStore.pop_back();
    }
    lchainStore.resize(count);
}

std::vector<Chain*>& Model::rChainStore(int period)
{
    // The caller gets the list itself, not a copy. Its chains still belong to the model, so a
    // pointer taken out of the list must be deleted by whoever removes it.
    checkPeriod("Model::rChainStore", period, lchainStore.size());
    return lchainStore[period];
}

void Model::chainStore(const Chain& rChain, int period)
{
    // A forward run may file chains without any likelihood set-up before.
    if (lchainStore.empty() && lnumberOfPeriods > 0)
    {
        lchainStore.resize(lnumberOfPeriods);
    }
    checkPeriod("Model::chainStore", period, lchainStore.size());
    std::unique_ptr<Chain> pCopy(rChain.copyChain());
    // The unique_ptr lets go only after push_back has succeeded. If the list cannot grow, the copy
    // is freed instead of being lost.
    lchainStore[period].push_back(pCopy.get());
    pCopy.release();
}

void Model::clearChainStore(int keep, int period)
{
    checkPeriod("Model::clearChainStore", period, lchainStore.size());
    std::vector<Chain*>& rChains = lchainStore[period];
    const std::size_t count = rChains.size();
    const std::size_t kept = keep > 0 ? static_cast<std::size_t>(keep) : 0;
    if (kept >= count)
    {
        return;
    }
    // The oldest chains stand in front, so the first ones go. With 5 chains and keep 2, dropped is
    // 3: chains 0 to 2 are deleted and their pointers erased, leaving the two newest in order.
    const std::size_t dropped = count - kept;
    for (std::size_t i = 0; i < dropped; i++)
    {
        delete rChains[i];
    }
    rChains.erase(rChains.begin(), rChains.begin() + dropped);
}

void Model::deleteLastChainStore(int period)
{
    checkPeriod("Model::deleteLastChainStore", period, lchainStore.size());
    std::vector<Chain*>& rChains = lchainStore[period];
    if (rChains.empty())
    {
        throw std::out_of_range("Model::deleteLastChainStore: no chain stored for period " +
            toString(period));
    }
    delete rChains.back();
    rChains.pop_back();
}

void Model::initializeCurrentPermutationLength()
{
    // The initial length and the number of periods are read at this moment. Changing either later
    // has no effect on these lengths until this is called again.
    lcurrentPermutationLength.assign(lnumberOfPeriods > 0 ? lnumberOfPeriods : 0,
        linitialPermutationLength);
}

double Model::currentPermutationLength(int period) const
{
    checkPeriod("Model::currentPermutationLength", period, lcurrentPermutationLength.size());
    return lcurrentPermutationLength[period];
}

void Model::currentPermutationLength(int period, double value)
{
    checkPeriod("Model::currentPermutationLength", period, lcurrentPermutationLength.size());
    lcurrentPermutationLength[period] = value;
}

void Model::clearMissingProbabilities()
{
    lmissingNetworkProbability.clear();
    lmissingBehaviorProbability.clear();
}

void Model::missingNetworkProbability(double value)
{
    // The position in the list is the period, so the values must be appended in period order,
    // starting after clearMissingProbabilities.
    lmissingNetworkProbability.push_back(value);
}

double Model::missingNetworkProbability(int period) const
{
    checkPeriod("Model::missingNetworkProbability", period, lmissingNetworkProbability.size());
    return lmissingNetworkProbability[period];
}

void Model::missingBehaviorProbability(double value)
{
    lmissingBehaviorProbability.push_back(value);
}

double Model::missingBehaviorProbability(int period) const
{
    checkPeriod("Model::missingBehaviorProbability", period,
        lmissingBehaviorProbability.size());
    return lmissingBehaviorProbability[period];
}

void Model::forgetData(const Data* pData)
{
    // The group must still exist here, as its serial and its variable lists are read below. Chains
    // are matched by serial, not by address.
    const unsigned long long serial = pData->serial();
    for (std::vector<Chain*>& rChains : lchainStore)
    {
        // The chains to delete are gathered behind kept with their pointers intact, which
        // std::remove_if would not guarantee. The partition is stable because clearChainStore and
        // deleteLastChainStore rely on the oldest-first order of those that stay.
        auto kept = std::stable_partition(rChains.begin(), rChains.end(),
            [serial](const Chain* pChain) { return pChain->dataSerial() != serial; });
        for (auto iter = kept; iter != rChains.end(); ++iter)
        {
            delete *iter;
        }
        rChains.erase(kept, rChains.end());
    }
    ltargetChanges.erase(pData);
    for (const std::vector<LongitudinalData*>* pVariables :
         {&pData->rDependentVariableData(), &pData->rSimVariableData()})
    {
        for (LongitudinalData* pVariable : *pVariables)
        {
            lbasicRateParameters.erase(pVariable);
            // For a variable that is not a network the cast gives null. Null is never a key, since
            // the setter refuses it, so the erase then does nothing.
            lsettingRateParameters.erase(dynamic_cast<NetworkLongitudinalData*>(pVariable));
        }
    }
}

void Model::forgetDataInEveryModel(const Data* pData)
{
    // forgetData changes only the contents of a model, not the set, so the loop stays valid.
    for (Model* pModel : liveModels())
    {
        pModel->forgetData(pData);
    }
}

} // namespace korva
