/*
 * Computes how fast each actor makes changes. An actor's rate is the basic rate plus the setting
 * rates, multiplied by covariate, behavior, structural and diffusion factors. updateCovariateRates
 * has to fill its factors first; calculateRates then combines them into lrates and the total, and
 * cumulativeRates derives running sums on request. Flags avoid repeated work when the rates stay
 * constant within a period.
 */
#include "engine/DependentVariable.h"

#include <cmath>

#include "data/ChangingCovariate.h"
#include "data/ConstantCovariate.h"
#include "effects/rate/DiffusionRateEffect.h"
#include "effects/rate/StructuralRateEffect.h"
#include "engine/BehaviorVariable.h"
#include "engine/EpochSimulation.h"
#include "model/Model.h"

namespace korva
{

// Rates.

void DependentVariable::updateCovariateRates()
{
    // Contributions add up in the exponent: parameters 0.5 and -1 with values 2 and 1 give exp(0)
    // = 1, as does having no covariates. lvalidRates is not cleared here, so constant rates pick
    // up new factors only after it has been cleared.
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
    // Starts at 1 so that a variable without structural effects keeps its rate.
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

// Changing covariates are not tested because their values depend only on the period, while the
// three kinds tested here can vary between ministeps.
bool DependentVariable::constantRates() const
{
    return lstructuralRateEffects.empty() && ldiffusionRateEffects.empty() &&
        lbehaviorVariableParameters.empty();
}

// Must use the same factors as calculateRates, but does not set the rate to 0 for an actor that
// cannot make a change.
double DependentVariable::calculateRate(int actor) const
{
    return (lbasicRate + settingRate()) * lcovariateRates[actor] *
        behaviorVariableRate(actor) * structuralRate(actor) * diffusionRate(actor);
}

void DependentVariable::calculateRates()
{
    // The total, the rates and the score sum terms of the previous call all stay in use.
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
        // Squaring the sum counts every ordered pair, and the subtraction removes each actor
        // paired with itself: rates 1, 2, 3 give 36 - 14 = 22.
        ltotalRate = ltotalRate * ltotalRate - sumOfSquares;
    }
    lvalidRates = true;
}

const double* DependentVariable::cumulativeRates()
{
    // Constant rates keep their sums over the ministeps of a period.
    if (!lvalidCumulativeRates)
    {
        // Needs lrates from calculateRates. Rates 1, 0, 3 become 1, 1, 4, so an actor with rate 0
        // adds no width. The last entry is the plain sum of the rates, which in the pair-based
        // models differs from ltotalRate.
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

} // namespace korva
