/*
 * Computes the scores of the rate parameters, that is, the derivatives of the log likelihood with
 * respect to them. calculateScoreSumTerms turns the current actor rates into one weighted sum per
 * effect; accumulateRateScores then adds the statistic of the acting actor and subtracts that sum
 * times the elapsed time tau. The sum terms must therefore stem from the rates in force during
 * tau. One overload serves models where a single actor acts, the other those where a pair does.
 * The remaining methods give closed forms for maximum likelihood and look up finished scores by
 * effect.
 */
#include "engine/DependentVariable.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ChangingCovariate.h"
#include "data/ConstantCovariate.h"
#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "data/SettingInfo.h"
#include "effects/rate/DiffusionRateEffect.h"
#include "effects/rate/StructuralRateEffectType.h"
#include "engine/BehaviorVariable.h"
#include "engine/DependentVariableSupport.h"
#include "engine/EpochSimulation.h"
#include "engine/NetworkVariable.h"
#include "network/Network.h"
#include "network/OneModeNetwork.h"
#include "utils/Utils.h"

namespace korva
{

namespace
{

// The statistic that multiplies the parameter of a structural rate term.
double structuralStatistic(int type, const Network* pNetwork, int actor)
{
    // The reciprocal cases cast without a test; addStructuralRateEffect admits those kinds only
    // for one-mode networks.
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

// Uses find and not [], so asking for an effect that was never registered throws with the caller's
// message instead of inserting a zero score.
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

// Rate scores.

void DependentVariable::calculateScoreSumTerms()
{
    // Must run after lrates has been filled, as calculateRates does. Actors that cannot make a
    // change have rate 0 and so drop out of each sum.
    const int actorCount = n();
    // Summed afresh from lrates because ltotalRate holds a sum over pairs once a pair-based model
    // has finished calculateRates.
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
        // With rates 1, 2, 3 and statistics 1, 0, 2, lambda is 6, s is 1 + 6 = 7 and q is 1 + 18 =
        // 19, so the pair sum is 2 * (42 - 19) = 46. Adding (x(i) + x(j)) rate(i) rate(j) over all
        // ordered pairs of distinct actors gives the same 46.
        double s = 0;
        double q = 0;
        for (int i = 0; i < actorCount; i++)
        {
            const double x = statistic(i);
            s += x * lrates[i];
            if (pairBased)
            {
                // Removes the pairs of an actor with itself, which s * lambda includes. Outside
                // the pair-based models q stays 0, and the pair sum is then not used by the
                // single-actor scores.
                q += x * lrates[i] * lrates[i];
            }
        }
        rSum = s;
        if (pPairSum)
        {
            *pPairSum = 2 * (s * lambda - q);
        }
    };

    // Walks the entries made by addCovariateRateEffect and overwrites their values, so nothing
    // carries over from an earlier ministep.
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
            // The kind selects the statistic, so one network can carry several structural effects,
            // each with its own sum.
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
        // The [] lookup creates the entry the first time, keyed by the effect's EffectInfo.
        sumTerms([pEffect](int i) { return pEffect->calculateContribution(i); },
            ldiffusionSumTerms[pEffect->pEffectInfo()], nullptr);
    }
}

// Updates the scores for one ministep of the single-actor models. The time part is subtracted even
// when another variable was selected, because this variable also went without an event during tau;
// only the selected variable gains the event part. A covariate value of 3, a sum term of 20 and a
// tau of 0.1 change the score by 3 - 2 = 1.
void DependentVariable::accumulateRateScores(double tau,
    const DependentVariable* pSelectedVariable, int selectedActor)
{
    // Here ltotalRate and the event concern pairs of actors, so the formulas below would not hold;
    // the overload with an alter handles that case.
    if (symmetric() && networkModelTypeB())
    {
        throw std::logic_error("model type b");
    }
    const bool chosen = pSelectedVariable == this;

    // Step type -1 stands for a step governed by the basic rate; values from 0 up index the
    // settings.
    if (chosen && lstepType == -1)
    {
        lbasicRateScore += 1 / lbasicRate;
    }
    // Without settings the total rate is proportional to the basic rate, so its derivative is the
    // total divided by the basic rate. With basic rate 2, total 10 and tau 0.1 an own step gives
    // 0.5 - 0.5 = 0.
    lbasicRateScore -= ltotalRate * tau / lbasicRate;

    if (lnumberSettings > 0)
    {
        const std::vector<SettingInfo>& rSettings =
            lpSimulation->pData()->pNetworkData(name())->rSettingNames();
        for (int s = 0; s < lnumberSettings; s++)
        {
            // The same index s is used for the setting names, the setting rates and lstepType, so
            // all three must keep one order.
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
            // In the exponent the parameter multiplies the covariate value, so the derivative of
            // the log rate is the value itself.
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
                // The statistic is read from the network as it is now, so for the score to fit,
                // the network must still be in the state the rates were computed from.
                rEntry.second +=
                    structuralStatistic(type, rEntry.first->pNetwork(), selectedActor);
            }
            rEntry.second -= lstructuralSumTerms[type][rEntry.first] * tau;
        }
    }
    for (const DiffusionRateEffect* pEffect : ldiffusionRateEffects)
    {
        const EffectInfo* pInfo = pEffect->pEffectInfo();
        // A reference to the running total, which starts at 0 when the effect is first met.
        double& rScore = ldiffusionScores[pInfo];
        if (chosen)
        {
            rScore += pEffect->calculateContribution(selectedActor);
        }
        rScore -= ldiffusionSumTerms[pInfo] * tau;
        // Passes on the accumulated score and not the increment of this ministep.
        lpSimulation->score(pInfo, rScore);
    }
}

// Pair counterpart of the overload above: the rate of a pair is the product of two actor rates, so
// both actors contribute their statistics and the pair sum terms replace the single ones.
void DependentVariable::accumulateRateScores(double tau,
    const DependentVariable* pSelectedVariable, int selectedActor, int alter)
{
    const int modelType = networkModelType();
    // Other model types leave with their scores untouched, whereas the single-actor overload
    // throws when it meets a pair-based model.
    if (modelType < 4 || modelType > 6)
    {
        return;
    }
    // A proposal that did not lead to a change counts only as elapsed time.
    const bool jump = pSelectedVariable == this && lsuccessfulChange;

    if (jump)
    {
        // The basic rate enters a pair's rate squared, and the derivative of its logarithm is 2 /
        // rate. With basic rate 2, total 22 and tau 0.01 a successful change adds 1 and the time
        // part takes away 0.22.
        lbasicRateScore += 2 / lbasicRate;
    }
    lbasicRateScore -= 2 * ltotalRate * tau / lbasicRate;

    for (auto& rEntry : lconstantCovariateScores)
    {
        if (jump)
        {
            // Ego and alter count alike, matching the x(i) + x(j) that the pair sum is built from.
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
        // The other kinds have no pair sum entry, and the [] lookup below would insert one.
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

// Derivative of -n * rate + count * log(rate), the part of a Poisson log likelihood with mean n *
// rate that depends on the rate. With 50 actors, 150 steps and rate 2.5 it is -50 + 60 = 10, and
// at rate 3 it is 0. The result replaces lbasicRateScore and is not added to it.
double DependentVariable::calculateMaximumLikelihoodRateScores(int activeMiniStepCount)
{
    lbasicRateScore = -n() + activeMiniStepCount / lbasicRate;
    return lbasicRateScore;
}

// Second derivative of the same log likelihood; 150 steps at rate 2.5 give -150 / 6.25 = -24. The
// basic rate must not be 0 in either method.
double DependentVariable::calculateMaximumLikelihoodRateDerivatives(int activeMiniStepCount)
{
    lbasicRateDerivative = -activeMiniStepCount / (lbasicRate * lbasicRate);
    return lbasicRateDerivative;
}

// Entries come from the setting names of the network data, so a variable without such data throws
// for any id.
double DependentVariable::settingRateScore(std::string id) const
{
    return findScore(lsettingRateScores, id, "Unknown setting in settingRateScore.");
}

// The lookup is by object and not by name: the pointer must be the one that addCovariateRateEffect
// found in the data.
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

// The kind indexes the array unchecked, so callers must pass a valid one; the methods below pass
// fixed constants. The key is the network variable the effect refers to, which need not be this
// variable.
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

// Each kind has its own entry, so a plain outdegree effect on the same network does not keep this
// from throwing.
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

// Since reciprocal kinds are registered for one-mode networks only, this throws for any other
// network variable.
double DependentVariable::logreciprocalDegreeScore(const NetworkVariable* pNetwork) const
{
    return structuralScore(RECIP_RATE_LOG, pNetwork,
        "Unknown network: The given log reciprocal degree rate effect is not "
        "part of the model.");
}

} // namespace korva
