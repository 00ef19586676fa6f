#include "engine/DependentVariable.h"

#include <cmath>
#include <stdexcept>

#include "data/ActorSet.h"
#include "data/ChangingCovariate.h"
#include "data/ConstantCovariate.h"
#include "data/Data.h"
#include "data/LongitudinalData.h"
#include "data/NetworkLongitudinalData.h"
#include "data/SettingInfo.h"
#include "effects/rate/DiffusionRateEffect.h"
#include "effects/rate/DiffusionRateEffectKinds.h"
#include "effects/EffectFactory.h"
#include "effects/rate/StructuralRateEffect.h"
#include "engine/BehaviorVariable.h"
#include "engine/EpochSimulation.h"
#include "engine/NetworkVariable.h"
#include "engine/Setting.h"
#include "engine/SettingsFactory.h"
#include "engine/SimulationActorSet.h"
#include "model/EffectInfo.h"
#include "model/Function.h"
#include "model/Model.h"
#include "network/Network.h"
#include "network/OneModeNetwork.h"
#include "utils/Random.h"
#include "utils/Utils.h"

namespace korva
{

namespace
{

const int COUNTER_COUNT = 10;

struct StructuralRateName
{
    const char* name;
    StructuralRateEffectType type;
};

const StructuralRateName STRUCTURAL_RATE_NAMES[] = {
    {"outRate", OUT_RATE},
    {"inRate", IN_RATE},
    {"recipRate", RECIP_RATE},
    {"outRateInv", OUT_RATE_INV},
    {"outRateLog", OUT_RATE_LOG},
    {"inRateInv", IN_RATE_INV},
    {"inRateLog", IN_RATE_LOG},
    {"recipRateInv", RECIP_RATE_INV},
    {"recipRateLog", RECIP_RATE_LOG},
};

bool reciprocalType(int type)
{
    return type == RECIP_RATE || type == RECIP_RATE_INV || type == RECIP_RATE_LOG;
}

bool receiverType(int type)
{
    return type == IN_RATE || type == IN_RATE_INV || type == IN_RATE_LOG;
}

// The kinds whose parameters also enter the pair-based total.
bool pairBasedType(int type)
{
    return type == OUT_RATE || type == OUT_RATE_INV || type == OUT_RATE_LOG ||
        type == IN_RATE_INV || type == IN_RATE_LOG;
}

// The statistic that multiplies the parameter of a structural rate term.
double structuralStatistic(int type, const Network* pNetwork, int actor)
{
    switch (type)
    {
    case OUT_RATE:
        return pNetwork->outDegree(actor);
    case IN_RATE:
        return pNetwork->inDegree(actor);
    case RECIP_RATE:
        return static_cast<const OneModeNetwork*>(pNetwork)->reciprocalDegree(actor);
    case OUT_RATE_INV:
        return invertor(pNetwork->outDegree(actor));
    case OUT_RATE_LOG:
        return logarithmer(pNetwork->outDegree(actor));
    case IN_RATE_INV:
        return invertor(pNetwork->inDegree(actor));
    case IN_RATE_LOG:
        return logarithmer(pNetwork->inDegree(actor));
    case RECIP_RATE_INV:
        return invertor(static_cast<const OneModeNetwork*>(pNetwork)->reciprocalDegree(actor));
    case RECIP_RATE_LOG:
        return logarithmer(
            static_cast<const OneModeNetwork*>(pNetwork)->reciprocalDegree(actor));
    default:
        throw std::logic_error("Unexpected structural rate effect type");
    }
}

template <class Key>
void zeroValues(std::map<Key, double>& rMap)
{
    for (auto& rEntry : rMap)
    {
        rEntry.second = 0;
    }
}

template <class Key>
double findScore(const std::map<Key, double>& rMap, Key key, const char* message)
{
    auto iter = rMap.find(key);
    if (iter == rMap.end())
    {
        throw std::invalid_argument(message);
    }
    return iter->second;
}

} // namespace

DependentVariable::DependentVariable(std::string name, const ActorSet* pActorSet,
    EpochSimulation* pSimulation) :
    NamedObject(name),
    lpChangeContributions(nullptr),
    lsettings(nullptr),
    lpSimulation(pSimulation),
    lpActorSet(pSimulation->pSimulationActorSet(pActorSet)),
    lperiod(0),
    ltotalRate(0),
    lnonSettingsRate(0),
    lrates(nullptr),
    lbasicRate(0),
    lstepTypeProbabilities(nullptr),
    lnumberSettings(0),
    lstepType(-1),
    lcovariateRates(nullptr),
    lpEvaluationFunction(nullptr),
    lpEndowmentFunction(nullptr),
    lpCreationFunction(nullptr),
    lsimulatedDistance(0),
    lbasicRateScore(0),
    lbasicRateDerivative(0),
    lvalidRates(false),
    lsuccessfulChange(false),
    lacceptances(COUNTER_COUNT, 0),
    lrejections(COUNTER_COUNT, 0)
{
    if (!lpActorSet)
    {
        // Every rate and every choice reads the simulated set: refuse now
        // rather than fail at the first step.
        throw std::invalid_argument("No simulated actor set for dependent variable " + name);
    }

    // The destructor does not run for a half-built object.
    try
    {
        const int actorCount = lpActorSet->n();
        lrates = new double[actorCount]();
        lcovariateRates = new double[actorCount]();
        for (int i = 0; i < actorCount; i++)
        {
            lcovariateRates[i] = 1;
        }
        lpEvaluationFunction = new Function();
        lpEndowmentFunction = new Function();
        lpCreationFunction = new Function();

        const NetworkLongitudinalData* pNetworkData =
            lpSimulation->pData()->pNetworkData(name);
        if (pNetworkData)
        {
            const std::vector<SettingInfo>& rSettings = pNetworkData->rSettingNames();
            const int settingCount = static_cast<int>(rSettings.size());
            if (settingCount > 0)
            {
                lstepTypeProbabilities = new double[settingCount]();
                lsettings = new Setting*[settingCount]();
                lsettingRates.assign(settingCount, 0.0);
                lnumberSettings = settingCount;
                SettingsFactory factory;
                for (int i = 0; i < settingCount; i++)
                {
                    lsettings[i] = factory.createSetting(rSettings[i]);
                }
            }
        }
    }
    catch (...)
    {
        if (lsettings)
        {
            for (int i = 0; i < lnumberSettings; i++)
            {
                delete lsettings[i];
            }
        }
        delete[] lsettings;
        delete[] lstepTypeProbabilities;
        delete lpCreationFunction;
        delete lpEndowmentFunction;
        delete lpEvaluationFunction;
        delete[] lcovariateRates;
        delete[] lrates;
        throw;
    }
}

DependentVariable::~DependentVariable()
{
    for (int i = 0; i < lnumberSettings; i++)
    {
        delete lsettings[i];
    }
    delete[] lsettings;
    delete[] lstepTypeProbabilities;
    delete lpEvaluationFunction;
    delete lpEndowmentFunction;
    delete lpCreationFunction;
    delete[] lrates;
    delete[] lcovariateRates;
    for (StructuralRateEffect* pEffect : lstructuralRateEffects)
    {
        delete pEffect;
    }
    for (DiffusionRateEffect* pEffect : ldiffusionRateEffects)
    {
        delete pEffect;
    }
    delete lpChangeContributions;
}

// Base behaviour of the virtual interface.

bool DependentVariable::networkVariable() const
{
    return false;
}

bool DependentVariable::behaviorVariable() const
{
    return false;
}

bool DependentVariable::symmetric() const
{
    return false;
}

bool DependentVariable::constrained() const
{
    const LongitudinalData* pData = this->pData();
    return pData->upOnly(lperiod) || pData->downOnly(lperiod);
}

int DependentVariable::networkModelType() const
{
    return 1;
}

int DependentVariable::behaviorModelType() const
{
    return 1;
}

bool DependentVariable::networkModelTypeB() const
{
    return false;
}

bool DependentVariable::networkModelTypeDoubleStep() const
{
    return false;
}

double DependentVariable::networkDoubleStepProb() const
{
    return 0.0;
}

int DependentVariable::alter() const
{
    return 0;
}

bool DependentVariable::canMakeChange(int actor) const
{
    return lpActorSet->active(actor);
}

void DependentVariable::actOnJoiner(const SimulationActorSet* pActorSet, int)
{
    if (pActorSet == lpActorSet)
    {
        lvalidRates = false;
    }
}

void DependentVariable::actOnLeaver(const SimulationActorSet* pActorSet, int)
{
    if (pActorSet == lpActorSet)
    {
        lvalidRates = false;
    }
}

bool DependentVariable::validMiniStep(const MiniStep*, bool)
{
    return true;
}

// Building.

void DependentVariable::initializeRateFunction()
{
    if (networkVariable())
    {
        const NetworkLongitudinalData* pNetworkData =
            lpSimulation->pData()->pNetworkData(name());
        if (pNetworkData)
        {
            for (const SettingInfo& rInfo : pNetworkData->rSettingNames())
            {
                lsettingRateScores[rInfo.getId()] = 0;
            }
        }
    }

    for (const EffectInfo* pInfo : lpSimulation->pModel()->rRateEffects(name()))
    {
        const std::string rateType = pInfo->rateType();
        if (rateType == "covariate")
        {
            addCovariateRateEffect(pInfo);
        }
        else if (rateType == "structural")
        {
            addStructuralRateEffect(pInfo);
        }
        else if (rateType == "diffusion")
        {
            addDiffusionRateEffect(pInfo);
        }
    }

    // Factors that cannot change between periods are computed once.
    if (lchangingCovariateParameters.empty() && lbehaviorVariableParameters.empty())
    {
        updateCovariateRates();
    }
}

void DependentVariable::addCovariateRateEffect(const EffectInfo* pInfo)
{
    const std::string covariateName = pInfo->interactionName1();
    const double parameter = pInfo->parameter();
    const Data* pData = lpSimulation->pData();

    if (const ConstantCovariate* pCovariate = pData->pConstantCovariate(covariateName))
    {
        if (pCovariate->pActorSet() != lpActorSet->pActorSet())
        {
            throw std::domain_error("Mismatch of actor sets");
        }
        lconstantCovariateParameters[pCovariate] = parameter;
        lconstantCovariateScores[pCovariate] = 0;
        lconstantCovariateSumTerms[pCovariate] = 0;
        lconstantCovariatePairSumTerms[pCovariate] = 0;
        return;
    }

    if (const ChangingCovariate* pCovariate = pData->pChangingCovariate(covariateName))
    {
        if (pCovariate->pActorSet() != lpActorSet->pActorSet())
        {
            throw std::domain_error("Mismatch of actor sets");
        }
        lchangingCovariateParameters[pCovariate] = parameter;
        lchangingCovariateScores[pCovariate] = 0;
        lchangingCovariateSumTerms[pCovariate] = 0;
        lchangingCovariatePairSumTerms[pCovariate] = 0;
        return;
    }

    // A network variable of that name is no individual covariate.
    const DependentVariable* pVariable = lpSimulation->pVariable(covariateName);
    if (!pVariable || !pVariable->behaviorVariable())
    {
        throw std::logic_error("(2) No individual covariate named '" + covariateName + "'.");
    }
    if (pVariable->pActorSet() != lpActorSet)
    {
        throw std::domain_error("Mismatch of actor sets");
    }
    const BehaviorVariable* pBehaviorVariable = static_cast<const BehaviorVariable*>(pVariable);
    lbehaviorVariableParameters[pBehaviorVariable] = parameter;
    lbehaviorVariableScores[pBehaviorVariable] = 0;
    lbehaviorVariableSumTerms[pBehaviorVariable] = 0;
    lbehaviorVariablePairSumTerms[pBehaviorVariable] = 0;
}

void DependentVariable::addStructuralRateEffect(const EffectInfo* pInfo)
{
    const std::string effectName = pInfo->effectName();
    const std::string networkName = pInfo->interactionName1();

    DependentVariable* pVariable =
        networkName.empty() ? this : lpSimulation->pVariable(networkName);
    NetworkVariable* pNetworkVariable = nullptr;
    if (pVariable && pVariable->networkVariable())
    {
        pNetworkVariable = dynamic_cast<NetworkVariable*>(pVariable);
    }
    if (!pNetworkVariable)
    {
        throw std::logic_error("The structural rate effect " + effectName +
            " for dependent variable " + name() +
            " refers to a non-existing network variable " + networkName);
    }

    int type = -1;
    for (const StructuralRateName& rEntry : STRUCTURAL_RATE_NAMES)
    {
        if (effectName == rEntry.name)
        {
            type = rEntry.type;
            break;
        }
    }
    if (type < 0)
    {
        throw std::domain_error("Unexpected rate effect " + effectName);
    }
    if (reciprocalType(type) && !pNetworkVariable->oneModeNetwork())
    {
        throw std::invalid_argument("One-mode network variable expected");
    }
    const SimulationActorSet* pRequired =
        receiverType(type) ? pNetworkVariable->pReceivers() : pNetworkVariable->pSenders();
    if (pRequired != lpActorSet)
    {
        throw std::invalid_argument("Mismatch of actor sets");
    }

    lstructuralRateEffects.push_back(new StructuralRateEffect(pNetworkVariable->pNetwork(),
        static_cast<StructuralRateEffectType>(type), pInfo->parameter()));
    lstructuralScores[type][pNetworkVariable] = 0;
    lstructuralSumTerms[type][pNetworkVariable] = 0;
    if (pairBasedType(type))
    {
        lstructuralPairSumTerms[type][pNetworkVariable] = 0;
    }
}

void DependentVariable::addDiffusionRateEffect(const EffectInfo* pInfo)
{
    const std::string effectName = pInfo->effectName();
    const std::string networkName = pInfo->interactionName1();

    DependentVariable* pVariable = lpSimulation->pVariable(networkName);
    NetworkVariable* pNetworkVariable = nullptr;
    if (pVariable && pVariable->networkVariable())
    {
        pNetworkVariable = dynamic_cast<NetworkVariable*>(pVariable);
    }
    if (!pNetworkVariable)
    {
        throw std::logic_error("The diffusion rate effect " + effectName +
            " for dependent variable " + name() +
            " refers to a non-existing network variable " + networkName);
    }
    if (pNetworkVariable->pSenders() != lpActorSet)
    {
        throw std::invalid_argument("Mismatch of actor sets");
    }
    // The effect is bound to the network and the values at the start of
    // every period (EpochSimulation::initialize); its scores and sum terms
    // are made on first use.
    ldiffusionRateEffects.push_back(createDiffusionRateEffect(pInfo));
}

void DependentVariable::initializeEvaluationFunction()
{
    initializeFunction(lpEvaluationFunction,
        lpSimulation->pModel()->rEvaluationEffects(name()));
}

void DependentVariable::initializeEndowmentFunction()
{
    initializeFunction(lpEndowmentFunction,
        lpSimulation->pModel()->rEndowmentEffects(name()));
}

void DependentVariable::initializeCreationFunction()
{
    initializeFunction(lpCreationFunction, lpSimulation->pModel()->rCreationEffects(name()));
}

void DependentVariable::initializeFunction(Function* pFunction,
    const std::vector<EffectInfo*>& rEffects) const
{
    EffectFactory factory(lpSimulation->pData());
    for (const EffectInfo* pInfo : rEffects)
    {
        pFunction->addEffect(factory.createEffect(pInfo));
    }
}

// Start of a period.

void DependentVariable::initialize(int period)
{
    lperiod = period;
    lsimulatedDistance = 0;
    lbasicRateScore = 0;
    lbasicRateDerivative = 0;
    zeroValues(lsettingRateScores);
    zeroValues(lconstantCovariateScores);
    zeroValues(lchangingCovariateScores);
    zeroValues(lbehaviorVariableScores);
    for (auto& rScores : lstructuralScores)
    {
        zeroValues(rScores);
    }
    zeroValues(ldiffusionScores);

    const Model* pModel = lpSimulation->pModel();
    lbasicRate = pModel->basicRateParameter(pData(), period);

    if (networkVariable() && lnumberSettings > 0)
    {
        NetworkLongitudinalData* pNetworkData = lpSimulation->pData()->pNetworkData(name());
        const std::vector<SettingInfo>& rSettings = pNetworkData->rSettingNames();
        double sum = 0;
        for (int i = 0; i < lnumberSettings; i++)
        {
            lsettingRates[i] =
                pModel->settingRateParameter(pNetworkData, rSettings[i].getId(), period);
            sum += lsettingRates[i];
        }
        for (int i = 0; i < lnumberSettings; i++)
        {
            lstepTypeProbabilities[i] = lsettingRates[i] / sum;
        }
        // The setting rates take the place of the basic rate.
        lbasicRate = 0;
    }

    if (!lchangingCovariateParameters.empty() || !lbehaviorVariableParameters.empty())
    {
        updateCovariateRates();
    }
    lvalidRates = false;
}

// Rates.

void DependentVariable::updateCovariateRates()
{
    const int actorCount = n();
    for (int i = 0; i < actorCount; i++)
    {
        double sum = 0;
        for (const auto& rEntry : lconstantCovariateParameters)
        {
            sum += rEntry.second * rEntry.first->value(i);
        }
        for (const auto& rEntry : lchangingCovariateParameters)
        {
            sum += rEntry.second * rEntry.first->value(i, lperiod);
        }
        lcovariateRates[i] = std::exp(sum);
    }
}

double DependentVariable::structuralRate(int actor) const
{
    double product = 1;
    for (const StructuralRateEffect* pEffect : lstructuralRateEffects)
    {
        product *= pEffect->value(actor);
    }
    return product;
}

double DependentVariable::diffusionRate(int actor) const
{
    if (ldiffusionRateEffects.empty())
    {
        return 1;
    }
    double sum = 0;
    for (const DiffusionRateEffect* pEffect : ldiffusionRateEffects)
    {
        sum += pEffect->parameter() * pEffect->calculateContribution(actor);
    }
    return std::exp(sum);
}

double DependentVariable::behaviorVariableRate(int actor) const
{
    double sum = 0;
    for (const auto& rEntry : lbehaviorVariableParameters)
    {
        sum += rEntry.second * rEntry.first->value(actor);
    }
    return std::exp(sum);
}

double DependentVariable::settingRate() const
{
    double sum = 0;
    for (double rate : lsettingRates)
    {
        sum += rate;
    }
    return sum;
}

bool DependentVariable::constantRates() const
{
    return lstructuralRateEffects.empty() && ldiffusionRateEffects.empty() &&
        lbehaviorVariableParameters.empty();
}

double DependentVariable::calculateRate(int actor) const
{
    return (lbasicRate + settingRate()) * lcovariateRates[actor] *
        behaviorVariableRate(actor) * structuralRate(actor) * diffusionRate(actor);
}

void DependentVariable::calculateRates()
{
    if (constantRates() && lvalidRates)
    {
        return;
    }

    lvalidCumulativeRates = false;
    const double baseRate = lbasicRate + settingRate();
    ltotalRate = 0;
    lnonSettingsRate = 0;
    double sumOfSquares = 0;
    const int actorCount = n();
    for (int i = 0; i < actorCount; i++)
    {
        if (canMakeChange(i))
        {
            const double covariateAndStructural = lcovariateRates[i] * structuralRate(i);
            lrates[i] = baseRate * covariateAndStructural * behaviorVariableRate(i) *
                diffusionRate(i);
            lnonSettingsRate += covariateAndStructural;
        }
        else
        {
            lrates[i] = 0;
        }
        ltotalRate += lrates[i];
        sumOfSquares += lrates[i] * lrates[i];
    }

    if (lpSimulation->pModel()->needScores())
    {
        calculateScoreSumTerms();
    }

    // The pair-based models choose ordered pairs of distinct actors.
    if (symmetric() && networkModelTypeB())
    {
        ltotalRate = ltotalRate * ltotalRate - sumOfSquares;
    }
    lvalidRates = true;
}

const double* DependentVariable::cumulativeRates()
{
    // Constant rates keep their sums over the ministeps of a period.
    if (!lvalidCumulativeRates)
    {
        const int actorCount = n();
        lcumulativeActorRates.resize(actorCount);
        double sum = 0;
        for (int i = 0; i < actorCount; i++)
        {
            sum += lrates[i];
            lcumulativeActorRates[i] = sum;
        }
        lvalidCumulativeRates = true;
    }
    return lcumulativeActorRates.data();
}

int DependentVariable::getStepType()
{
    if (lnumberSettings == 0)
    {
        lstepType = -1;
    }
    else
    {
        lstepType = nextIntWithProbabilities(lnumberSettings, lstepTypeProbabilities);
    }
    return lstepType;
}

Setting* DependentVariable::pSetting(int index) const
{
    if (index < 0 || index >= lnumberSettings)
    {
        return nullptr;
    }
    return lsettings[index];
}

int DependentVariable::n() const
{
    return lpActorSet->n();
}

int DependentVariable::id() const
{
    return pData()->id();
}

ChangeContributionMap* DependentVariable::newChangeContributions()
{
    delete lpChangeContributions;
    lpChangeContributions = nullptr;
    lpChangeContributions = new ChangeContributionMap();
    return lpChangeContributions;
}

ChangeContributionMap* DependentVariable::releaseChangeContributions()
{
    ChangeContributionMap* pContributions = lpChangeContributions;
    lpChangeContributions = nullptr;
    return pContributions;
}

// Rate scores.

void DependentVariable::calculateScoreSumTerms()
{
    const int actorCount = n();
    double lambda = 0;
    for (int i = 0; i < actorCount; i++)
    {
        lambda += lrates[i];
    }
    const bool pairBased = symmetric() && networkModelTypeB();

    // S = sum x(i) rate(i); P = 2 (S lambda - Q), Q = sum x(i) rate(i)^2
    // in the pair-based models.
    auto sumTerms = [&](auto statistic, double& rSum, double* pPairSum)
    {
        double s = 0;
        double q = 0;
        for (int i = 0; i < actorCount; i++)
        {
            const double x = statistic(i);
            s += x * lrates[i];
            if (pairBased)
            {
                q += x * lrates[i] * lrates[i];
            }
        }
        rSum = s;
        if (pPairSum)
        {
            *pPairSum = 2 * (s * lambda - q);
        }
    };

    for (auto& rEntry : lconstantCovariateSumTerms)
    {
        const ConstantCovariate* pCovariate = rEntry.first;
        sumTerms([pCovariate](int i) { return pCovariate->value(i); }, rEntry.second,
            &lconstantCovariatePairSumTerms[pCovariate]);
    }
    for (auto& rEntry : lchangingCovariateSumTerms)
    {
        const ChangingCovariate* pCovariate = rEntry.first;
        const int period = lperiod;
        sumTerms([pCovariate, period](int i) { return pCovariate->value(i, period); },
            rEntry.second, &lchangingCovariatePairSumTerms[pCovariate]);
    }
    for (int type = 0; type < STRUCTURAL_KINDS; type++)
    {
        for (auto& rEntry : lstructuralSumTerms[type])
        {
            const Network* pNetwork = rEntry.first->pNetwork();
            sumTerms([type, pNetwork](int i)
                { return structuralStatistic(type, pNetwork, i); },
                rEntry.second,
                pairBasedType(type) ? &lstructuralPairSumTerms[type][rEntry.first] : nullptr);
        }
    }
    for (auto& rEntry : lbehaviorVariableSumTerms)
    {
        const BehaviorVariable* pVariable = rEntry.first;
        sumTerms([pVariable](int i) { return pVariable->value(i); }, rEntry.second,
            &lbehaviorVariablePairSumTerms[pVariable]);
    }
    // Diffusion terms have no pair-based form.
    for (const DiffusionRateEffect* pEffect : ldiffusionRateEffects)
    {
        sumTerms([pEffect](int i) { return pEffect->calculateContribution(i); },
            ldiffusionSumTerms[pEffect->pEffectInfo()], nullptr);
    }
}

void DependentVariable::accumulateRateScores(double tau,
    const DependentVariable* pSelectedVariable, int selectedActor)
{
    if (symmetric() && networkModelTypeB())
    {
        throw std::logic_error("model type b");
    }
    const bool chosen = pSelectedVariable == this;

    if (chosen && lstepType == -1)
    {
        lbasicRateScore += 1 / lbasicRate;
    }
    lbasicRateScore -= ltotalRate * tau / lbasicRate;

    if (lnumberSettings > 0)
    {
        const std::vector<SettingInfo>& rSettings =
            lpSimulation->pData()->pNetworkData(name())->rSettingNames();
        for (int s = 0; s < lnumberSettings; s++)
        {
            double& rScore = lsettingRateScores[rSettings[s].getId()];
            if (chosen && lstepType == s)
            {
                rScore += 1 / lsettingRates[s];
            }
            rScore -= lnonSettingsRate * tau;
        }
    }

    for (auto& rEntry : lconstantCovariateScores)
    {
        if (chosen)
        {
            rEntry.second += rEntry.first->value(selectedActor);
        }
        rEntry.second -= lconstantCovariateSumTerms[rEntry.first] * tau;
    }
    for (auto& rEntry : lchangingCovariateScores)
    {
        if (chosen)
        {
            rEntry.second += rEntry.first->value(selectedActor, lperiod);
        }
        rEntry.second -= lchangingCovariateSumTerms[rEntry.first] * tau;
    }
    for (auto& rEntry : lbehaviorVariableScores)
    {
        if (chosen)
        {
            rEntry.second += rEntry.first->value(selectedActor);
        }
        rEntry.second -= lbehaviorVariableSumTerms[rEntry.first] * tau;
    }
    for (int type = 0; type < STRUCTURAL_KINDS; type++)
    {
        for (auto& rEntry : lstructuralScores[type])
        {
            if (chosen)
            {
                rEntry.second +=
                    structuralStatistic(type, rEntry.first->pNetwork(), selectedActor);
            }
            rEntry.second -= lstructuralSumTerms[type][rEntry.first] * tau;
        }
    }
    for (const DiffusionRateEffect* pEffect : ldiffusionRateEffects)
    {
        const EffectInfo* pInfo = pEffect->pEffectInfo();
        double& rScore = ldiffusionScores[pInfo];
        if (chosen)
        {
            rScore += pEffect->calculateContribution(selectedActor);
        }
        rScore -= ldiffusionSumTerms[pInfo] * tau;
        lpSimulation->score(pInfo, rScore);
    }
}

void DependentVariable::accumulateRateScores(double tau,
    const DependentVariable* pSelectedVariable, int selectedActor, int alter)
{
    const int modelType = networkModelType();
    if (modelType < 4 || modelType > 6)
    {
        return;
    }
    const bool jump = pSelectedVariable == this && lsuccessfulChange;

    if (jump)
    {
        lbasicRateScore += 2 / lbasicRate;
    }
    lbasicRateScore -= 2 * ltotalRate * tau / lbasicRate;

    for (auto& rEntry : lconstantCovariateScores)
    {
        if (jump)
        {
            rEntry.second +=
                rEntry.first->value(selectedActor) + rEntry.first->value(alter);
        }
        rEntry.second -= lconstantCovariatePairSumTerms[rEntry.first] * tau;
    }
    for (auto& rEntry : lchangingCovariateScores)
    {
        if (jump)
        {
            rEntry.second += rEntry.first->value(selectedActor, lperiod) +
                rEntry.first->value(alter, lperiod);
        }
        rEntry.second -= lchangingCovariatePairSumTerms[rEntry.first] * tau;
    }
    for (auto& rEntry : lbehaviorVariableScores)
    {
        if (jump)
        {
            rEntry.second += rEntry.first->value(selectedActor) + rEntry.first->value(alter);
        }
        rEntry.second -= lbehaviorVariablePairSumTerms[rEntry.first] * tau;
    }
    for (int type = 0; type < STRUCTURAL_KINDS; type++)
    {
        if (!pairBasedType(type))
        {
            continue;
        }
        for (auto& rEntry : lstructuralScores[type])
        {
            if (jump)
            {
                const Network* pNetwork = rEntry.first->pNetwork();
                rEntry.second += structuralStatistic(type, pNetwork, selectedActor) +
                    structuralStatistic(type, pNetwork, alter);
            }
            rEntry.second -= lstructuralPairSumTerms[type][rEntry.first] * tau;
        }
    }
}

double DependentVariable::calculateMaximumLikelihoodRateScores(int activeMiniStepCount)
{
    lbasicRateScore = -n() + activeMiniStepCount / lbasicRate;
    return lbasicRateScore;
}

double DependentVariable::calculateMaximumLikelihoodRateDerivatives(int activeMiniStepCount)
{
    lbasicRateDerivative = -activeMiniStepCount / (lbasicRate * lbasicRate);
    return lbasicRateDerivative;
}

double DependentVariable::settingRateScore(std::string id) const
{
    return findScore(lsettingRateScores, id, "Unknown setting in settingRateScore.");
}

double DependentVariable::constantCovariateScore(const ConstantCovariate* pCovariate) const
{
    return findScore(lconstantCovariateScores, pCovariate,
        "Unknown covariate: The given covariate rate effect is not part of the model.");
}

double DependentVariable::changingCovariateScore(const ChangingCovariate* pCovariate) const
{
    return findScore(lchangingCovariateScores, pCovariate,
        "Unknown covariate: The given covariate rate effect is not part of the model.");
}

double DependentVariable::behaviorVariableScore(
    const BehaviorVariable* pBehaviorVariable) const
{
    return findScore(lbehaviorVariableScores, pBehaviorVariable,
        "Unknown behavior variable: The given covariate rate effect is not part of the model.");
}

double DependentVariable::structuralScore(int type, const NetworkVariable* pNetwork,
    const char* message) const
{
    return findScore(lstructuralScores[type], pNetwork, message);
}

double DependentVariable::outDegreeScore(const NetworkVariable* pNetwork) const
{
    return structuralScore(OUT_RATE, pNetwork,
        "Unknown network: The given outdegree rate effect is not part of the model.");
}

double DependentVariable::inDegreeScore(const NetworkVariable* pNetwork) const
{
    return structuralScore(IN_RATE, pNetwork,
        "Unknown network: The given indegree rate effect is not part of the model.");
}

double DependentVariable::reciprocalDegreeScore(const NetworkVariable* pNetwork) const
{
    return structuralScore(RECIP_RATE, pNetwork,
        "Unknown network: The given reciprocal degree rate effect is not part of the model.");
}

double DependentVariable::inverseOutDegreeScore(const NetworkVariable* pNetwork) const
{
    return structuralScore(OUT_RATE_INV, pNetwork,
        "Unknown network: The given inverse outdegree rate effect is not part of the model.");
}

double DependentVariable::logOutDegreeScore(const NetworkVariable* pNetwork) const
{
    return structuralScore(OUT_RATE_LOG, pNetwork,
        "Unknown network: The given log outdegree rate effect is not part of the model.");
}

double DependentVariable::inverseInDegreeScore(const NetworkVariable* pNetwork) const
{
    return structuralScore(IN_RATE_INV, pNetwork,
        "Unknown network: The given inverse indegree rate effect is not part of the model.");
}

double DependentVariable::logInDegreeScore(const NetworkVariable* pNetwork) const
{
    return structuralScore(IN_RATE_LOG, pNetwork,
        "Unknown network: The given log indegree rate effect is not part of the model.");
}

double DependentVariable::inversereciprocalDegreeScore(const NetworkVariable* pNetwork) const
{
    return structuralScore(RECIP_RATE_INV, pNetwork,
        "Unknown network: The given inverse reciprocal degree rate effect is not "
        "part of the model.");
}

double DependentVariable::logreciprocalDegreeScore(const NetworkVariable* pNetwork) const
{
    return structuralScore(RECIP_RATE_LOG, pNetwork,
        "Unknown network: The given log reciprocal degree rate effect is not "
        "part of the model.");
}

void DependentVariable::incrementAcceptances(int type)
{
    lacceptances.at(type)++;
}

void DependentVariable::incrementRejections(int type)
{
    lrejections.at(type)++;
}

int DependentVariable::acceptances(int type) const
{
    return lacceptances.at(type);
}

int DependentVariable::rejections(int type) const
{
    return lrejections.at(type);
}

} // namespace korva
