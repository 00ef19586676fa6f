/*
 * Gives a continuous effect one explanatory value per actor, taken from whatever the first
 * interaction name denotes. Binding looks the name up as each kind of variable and insists that at
 * least one is usable. The accessors then test the kinds in the same order as the binding:
 * constant covariate, changing covariate, behaviour variable, continuous variable. That shared
 * order matters, because the actor count is checked for the first match alone.
 */
#include "effects/CovariateDependentContinuousEffect.h"

#include <stdexcept>
#include <string>

#include "data/BehaviorLongitudinalData.h"
#include "data/ChangingCovariate.h"
#include "data/ConstantCovariate.h"
#include "data/ContinuousLongitudinalData.h"
#include "data/Data.h"
#include "model/EffectInfo.h"
#include "model/State.h"
#include "utils/RError.h"

namespace korva
{

CovariateDependentContinuousEffect::CovariateDependentContinuousEffect(
    const EffectInfo* pEffectInfo) :
    ContinuousEffect(pEffectInfo),
    lpConstantCovariate(nullptr),
    lpChangingCovariate(nullptr),
    lpBehaviorData(nullptr),
    lpContinuousData(nullptr),
    lbehaviorValues(nullptr),
    lcontinuousValues(nullptr)
{
}

void CovariateDependentContinuousEffect::initialize(const Data* pData, State* pState,
    int period, Cache* pCache)
{
    ContinuousEffect::initialize(pData, pState, period, pCache);
    const std::string name = pEffectInfo()->interactionName1();
    lpConstantCovariate = pData->pConstantCovariate(name);
    lpChangingCovariate = pData->pChangingCovariate(name);
    lpBehaviorData = pData->pBehaviorData(name);
    lpContinuousData = pData->pContinuousData(name);
    // Kept as pointers into the state, so the accessors read the values current at the time of the
    // call.
    lbehaviorValues = pState->behaviorValues(name);
    lcontinuousValues = pState->continuousValues(name);

    int actors = 0;
    if (lpConstantCovariate)
    {
        actors = lpConstantCovariate->covariateN();
    }
    else if (lpChangingCovariate)
    {
        actors = lpChangingCovariate->covariateN();
    }
    else if (lpBehaviorData && lbehaviorValues)
    {
        actors = lpBehaviorData->n();
    }
    else if (lpContinuousData && lcontinuousValues)
    {
        actors = lpContinuousData->n();
    }
    else
    {
        throw std::logic_error("Covariate or dependent behavior variable '" + name +
            "' expected.");
    }
    // The values of another variable are read by the ego's index.
    if (actors != n())
    {
        throw RError("Effect '" + pEffectInfo()->effectName() + "' of continuous variable '" +
            pEffectInfo()->variableName() + "': '" + name + "' has " + std::to_string(actors) +
            " actors, but the variable has " + std::to_string(n()) + ".");
    }
}

// Behaviour values are centred and the other kinds are returned as they are: a behaviour value of
// 4 with an overall mean of 2.5 reads as 1.5.
double CovariateDependentContinuousEffect::covariateValue(int i) const
{
    if (lpConstantCovariate)
    {
        return lpConstantCovariate->value(i);
    }
    if (lpChangingCovariate)
    {
        return lpChangingCovariate->value(i, period());
    }
    if (lpBehaviorData && lbehaviorValues)
    {
        return lbehaviorValues[i] - lpBehaviorData->overallMean();
    }
    // Reached when no earlier kind is bound; initialize has then made sure that the continuous
    // values exist.
    return lcontinuousValues[i];
}

bool CovariateDependentContinuousEffect::missingCovariate(int i, int observation) const
{
    if (lpConstantCovariate)
    {
        return lpConstantCovariate->missing(i);
    }
    if (lpChangingCovariate)
    {
        return lpChangingCovariate->missing(i, observation);
    }
    if (lpBehaviorData && lbehaviorValues)
    {
        return lpBehaviorData->missing(observation, i);
    }
    return lpContinuousData->missing(observation, i);
}

// Covariates are tested once, at the period, since that is where covariateValue reads them. A
// dependent variable is tested at both ends: for period 1, at observations 1 and 2.
bool CovariateDependentContinuousEffect::missingCovariateEitherEnd(int i, int period) const
{
    if (lpConstantCovariate)
    {
        return lpConstantCovariate->missing(i);
    }
    if (lpChangingCovariate)
    {
        return lpChangingCovariate->missing(i, period);
    }
    return missingCovariate(i, period) || missingCovariate(i, period + 1);
}

double CovariateDependentContinuousEffect::covariateTimesValue(int ego,
    const double* values) const
{
    // A missing covariate makes the product 0, so the actor adds nothing to a sum. Missing entries
    // of the effect's own variable are not tested here.
    if (missingCovariateEitherEnd(ego, period()))
    {
        return 0;
    }
    return covariateValue(ego) * values[ego];
}

} // namespace korva
