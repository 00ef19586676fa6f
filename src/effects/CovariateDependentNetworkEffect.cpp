#include "effects/CovariateDependentNetworkEffect.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "data/BehaviorLongitudinalData.h"
#include "data/ChangingCovariate.h"
#include "data/ConstantCovariate.h"
#include "data/ContinuousLongitudinalData.h"
#include "data/Data.h"
#include "model/EffectInfo.h"
#include "model/State.h"

namespace korva
{

CovariateDependentNetworkEffect::CovariateDependentNetworkEffect(
    const EffectInfo* pEffectInfo) :
    CovariateDependentNetworkEffect(pEffectInfo, false)
{
}

CovariateDependentNetworkEffect::CovariateDependentNetworkEffect(
    const EffectInfo* pEffectInfo, bool secondObservation) :
    NetworkEffect(pEffectInfo),
    lobservationOffset(secondObservation ? 1 : 0),
    lpConstantCovariate(nullptr),
    lpChangingCovariate(nullptr),
    lpBehaviorData(nullptr),
    lpContinuousData(nullptr),
    lbehaviorValues(nullptr),
    lcontinuousValues(nullptr),
    lkind(CONSTANT)
{
}

void CovariateDependentNetworkEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    NetworkEffect::initialize(pData, pState, period, pCache);
    bindAttribute(pData, pState);
}

void CovariateDependentNetworkEffect::initialize(const Data* pData, State* pState,
    State* pState2, int period, Cache* pCache)
{
    // Runs the most derived one-state form first, then rebinds.
    NetworkEffect::initialize(pData, pState, pState2, period, pCache);
    bindAttribute(pData, lobservationOffset == 1 ? pState2 : pState);
}

void CovariateDependentNetworkEffect::bindAttribute(const Data* pData, const State* pState)
{
    const std::string name = pEffectInfo()->interactionName1();
    lpConstantCovariate = pData->pConstantCovariate(name);
    lpChangingCovariate = pData->pChangingCovariate(name);
    lpBehaviorData = pData->pBehaviorData(name);
    lpContinuousData = pData->pContinuousData(name);
    lbehaviorValues = pState->behaviorValues(name);
    lcontinuousValues = pState->continuousValues(name);

    if (lpConstantCovariate)
    {
        lkind = CONSTANT;
    }
    else if (lpChangingCovariate)
    {
        lkind = CHANGING;
    }
    else if (lpBehaviorData && lbehaviorValues)
    {
        lkind = BEHAVIOR;
    }
    else if (lpContinuousData && lcontinuousValues)
    {
        lkind = CONTINUOUS;
    }
    else
    {
        throw std::logic_error("Covariate or dependent behavior variable '" + name +
            "' expected.");
    }
}

int CovariateDependentNetworkEffect::dependentN() const
{
    return lkind == BEHAVIOR ? lpBehaviorData->n() : lpContinuousData->n();
}

void CovariateDependentNetworkEffect::checkValueActor(int i) const
{
    const int n = dependentN();
    if (i < 0 || i >= n)
    {
        const std::string name = lkind == BEHAVIOR ? lpBehaviorData->name() :
            lpContinuousData->name();
        throw std::out_of_range("Effect '" + pEffectInfo()->effectName() + "': actor " +
            std::to_string(i) + " is not among the " + std::to_string(n) +
            " actors of variable '" + name + "'");
    }
}

double CovariateDependentNetworkEffect::value(int i) const
{
    switch (lkind)
    {
    case CONSTANT:
        return lpConstantCovariate->value(i);
    case CHANGING:
        return lpChangingCovariate->value(i, period() + lobservationOffset);
    case BEHAVIOR:
        checkValueActor(i);
        return lbehaviorValues[i] - lpBehaviorData->overallMean();
    case CONTINUOUS:
        break;
    }
    checkValueActor(i);
    return lcontinuousValues[i] - lpContinuousData->overallMean();
}

bool CovariateDependentNetworkEffect::missing(int i) const
{
    const int observation = period() + lobservationOffset;
    switch (lkind)
    {
    case CONSTANT:
        return lpConstantCovariate->missing(i);
    case CHANGING:
        return lpChangingCovariate->missing(i, observation);
    case BEHAVIOR:
        return lpBehaviorData->missing(observation, i);
    case CONTINUOUS:
        break;
    }
    return lpContinuousData->missing(observation, i);
}

double CovariateDependentNetworkEffect::actor_similarity(int i, int j) const
{
    switch (lkind)
    {
    case CONSTANT:
        return lpConstantCovariate->similarity(lpConstantCovariate->value(i),
            lpConstantCovariate->value(j));
    case CHANGING:
        return lpChangingCovariate->similarity(value(i), value(j));
    case BEHAVIOR:
        // On the raw values: centring would not change a difference.
        checkValueActor(i);
        checkValueActor(j);
        return lpBehaviorData->similarity(lbehaviorValues[i], lbehaviorValues[j]);
    case CONTINUOUS:
        break;
    }
    checkValueActor(i);
    checkValueActor(j);
    return lpContinuousData->similarity(lcontinuousValues[i], lcontinuousValues[j]);
}

int CovariateDependentNetworkEffect::covarN() const
{
    switch (lkind)
    {
    case CONSTANT:
        return lpConstantCovariate->covariateN();
    case CHANGING:
        return lpChangingCovariate->covariateN();
    default:
        return dependentN();
    }
}

double CovariateDependentNetworkEffect::covariateMinimum() const
{
    switch (lkind)
    {
    case CONSTANT:
        return lpConstantCovariate->min();
    case CHANGING:
        return lpChangingCovariate->min();
    case BEHAVIOR:
        return lpBehaviorData->min();
    case CONTINUOUS:
        break;
    }
    return lpContinuousData->min();
}

double CovariateDependentNetworkEffect::covariateMaximum() const
{
    switch (lkind)
    {
    case CONSTANT:
        return lpConstantCovariate->max();
    case CHANGING:
        return lpChangingCovariate->max();
    case BEHAVIOR:
        return lpBehaviorData->max();
    case CONTINUOUS:
        break;
    }
    return lpContinuousData->max();
}

bool CovariateDependentNetworkEffect::equalValues(double a, double b)
{
    return std::fabs(a - b) < 1e-6;
}

} // namespace korva
