/*
 * Builds the working parts of a dependent variable from the effects its model lists. Rate effects
 * are sorted by rateType() into covariate, structural and diffusion terms; the first two kinds are
 * also entered in parallel maps of scores and sum terms, which the score code later loops over.
 * The evaluation, endowment and creation functions are filled through one shared helper.
 * Covariates, behavior variables and networks are looked up by name in the simulation or its data,
 * so they have to exist before the rate function is initialized.
 */
#include "engine/DependentVariable.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "data/ChangingCovariate.h"
#include "data/ConstantCovariate.h"
#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "data/SettingInfo.h"
#include "effects/EffectFactory.h"
#include "effects/rate/DiffusionRateEffectKinds.h"
#include "effects/rate/StructuralRateEffect.h"
#include "engine/BehaviorVariable.h"
#include "engine/DependentVariableSupport.h"
#include "engine/EpochSimulation.h"
#include "engine/NetworkVariable.h"
#include "engine/SimulationActorSet.h"
#include "model/EffectInfo.h"
#include "model/Function.h"
#include "model/Model.h"

namespace korva
{

namespace
{

// Ties an effect name to its kind; the kind also serves as index into the structural score and sum
// term arrays.
struct StructuralRateName
{
    const char* name;
    StructuralRateEffectType type;
};

// Names must match effectName() exactly. A new kind needs a row here, a case in
// structuralStatistic and a decision in the type predicates.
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

// These kinds count mutual ties, which need senders and receivers to be the same actors.
bool reciprocalType(int type)
{
    return type == RECIP_RATE || type == RECIP_RATE_INV || type == RECIP_RATE_LOG;
}

// These kinds use indegrees, which belong to the receivers of a network and not to its senders.
bool receiverType(int type)
{
    return type == IN_RATE || type == IN_RATE_INV || type == IN_RATE_LOG;
}

} // namespace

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
                // The zero entry lets settingRateScore find a setting before any ministep has been
                // scored.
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
        // In other models lcovariateRates is not filled here. Changing covariates are read for
        // lperiod, so updateCovariateRates then has to run once the period is set.
        updateCovariateRates();
    }
}

// Tries constant covariates, then changing ones, then behavior variables, and the first match
// wins. The maps are keyed by the object found, so a second effect on the same covariate replaces
// the parameter instead of adding to it.
void DependentVariable::addCovariateRateEffect(const EffectInfo* pInfo)
{
    const std::string covariateName = pInfo->interactionName1();
    const double parameter = pInfo->parameter();
    const Data* pData = lpSimulation->pData();

    if (const ConstantCovariate* pCovariate = pData->pConstantCovariate(covariateName))
    {
        // Values are read by actor index, so a covariate of another actor set would give its
        // values to the wrong actors.
        if (pCovariate->pActorSet() != lpActorSet->pActorSet())
        {
            throw std::domain_error("Mismatch of actor sets");
        }
        // The maps must share their keys: sum terms are computed by walking one map and used by
        // walking another, so a missing entry would silently drop part of the score.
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
    // The behaviorVariable() test above is what makes this unchecked cast valid.
    const BehaviorVariable* pBehaviorVariable = static_cast<const BehaviorVariable*>(pVariable);
    lbehaviorVariableParameters[pBehaviorVariable] = parameter;
    lbehaviorVariableScores[pBehaviorVariable] = 0;
    lbehaviorVariableSumTerms[pBehaviorVariable] = 0;
    lbehaviorVariablePairSumTerms[pBehaviorVariable] = 0;
}

// Every check comes before the first registration, so a rejected effect leaves no entry behind.
// Without a network name the effect refers to this variable itself, which fails with the
// logic_error if this is not a network variable.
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

    // Kinds are array indices and so not negative, which leaves -1 free to mean that no name
    // matched.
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
    // structuralStatistic later casts the network to OneModeNetwork without a test and relies on
    // this check.
    if (reciprocalType(type) && !pNetworkVariable->oneModeNetwork())
    {
        throw std::invalid_argument("One-mode network variable expected");
    }
    // For example, inRateLog requires this variable's actors to be the receivers, while outRateLog
    // and recipRateLog require them to be the senders.
    const SimulationActorSet* pRequired =
        receiverType(type) ? pNetworkVariable->pReceivers() : pNetworkVariable->pSenders();
    if (pRequired != lpActorSet)
    {
        throw std::invalid_argument("Mismatch of actor sets");
    }

    // The effect object supplies the factor used in structuralRate; the map entries below serve
    // only the scores.
    lstructuralRateEffects.push_back(new StructuralRateEffect(pNetworkVariable->pNetwork(),
        static_cast<StructuralRateEffectType>(type), pInfo->parameter()));
    lstructuralScores[type][pNetworkVariable] = 0;
    lstructuralSumTerms[type][pNetworkVariable] = 0;
    if (pairBasedType(type))
    {
        lstructuralPairSumTerms[type][pNetworkVariable] = 0;
    }
}

// Unlike a structural effect, a diffusion effect has no fallback to this variable: the network
// must be named and must have this variable's actors as senders.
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

// Effects are added in the order of the model's list. The factory is local and needed only while
// they are created.
void DependentVariable::initializeFunction(Function* pFunction,
    const std::vector<EffectInfo*>& rEffects) const
{
    EffectFactory factory(lpSimulation->pData());
    for (const EffectInfo* pInfo : rEffects)
    {
        pFunction->addEffect(factory.createEffect(pInfo));
    }
}

} // namespace korva
