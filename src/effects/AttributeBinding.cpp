/*
 * Resolves an effect's first interaction name to one source of actor values and answers reads of
 * value, missingness, similarity and range from it. bind asks the data and the state for each
 * possible source and fixes lkind, on which the other methods switch, so it has to succeed before
 * they are called. Dependent variables are read from bare arrays of current values, which is why
 * checkValueActor guards these reads; covariates are asked through their own objects.
 */
#include "effects/AttributeBinding.h"

#include <stdexcept>

#include "data/BehaviorLongitudinalData.h"
#include "data/ChangingCovariate.h"
#include "data/ConstantCovariate.h"
#include "data/ContinuousLongitudinalData.h"
#include "data/Data.h"
#include "model/EffectInfo.h"
#include "model/State.h"

namespace korva
{

AttributeBinding::AttributeBinding() :
    lpEffectInfo(nullptr),
    lpConstantCovariate(nullptr),
    lpChangingCovariate(nullptr),
    lpBehaviorData(nullptr),
    lpContinuousData(nullptr),
    lbehaviorValues(nullptr),
    lcontinuousValues(nullptr),
    lkind(CONSTANT)
{
}

void AttributeBinding::bind(const Data* pData, const State* pState,
    const EffectInfo* pEffectInfo, bool acceptContinuous)
{
    lpEffectInfo = pEffectInfo;
    const std::string name = pEffectInfo->interactionName1();
    lpConstantCovariate = pData->pConstantCovariate(name);
    lpChangingCovariate = pData->pChangingCovariate(name);
    lpBehaviorData = pData->pBehaviorData(name);
    lbehaviorValues = pState->behaviorValues(name);
    // Left null when not accepted, so a name that only a continuous variable bears ends in the
    // throw below.
    lpContinuousData = acceptContinuous ? pData->pContinuousData(name) : nullptr;
    lcontinuousValues = acceptContinuous ? pState->continuousValues(name) : nullptr;

    // The first match wins: a name that is both a constant covariate and a behaviour variable is
    // read as the covariate. A behaviour variable needs its current values as well as its data,
    // since value() subtracts the data's mean from them.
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

// Meant for the two dependent kinds only: whatever is not BEHAVIOR goes to the continuous data,
// which may be null for a covariate.
int AttributeBinding::dependentN() const
{
    return lkind == BEHAVIOR ? lpBehaviorData->n() : lpContinuousData->n();
}

void AttributeBinding::checkValueActor(int i) const
{
    const int n = dependentN();
    // With n = 50, actors 0 to 49 pass, while -1 and 50 throw before the array is indexed.
    if (i < 0 || i >= n)
    {
        const std::string name = lkind == BEHAVIOR ? lpBehaviorData->name() :
            lpContinuousData->name();
        throw std::out_of_range("Effect '" + lpEffectInfo->effectName() + "': actor " +
            std::to_string(i) + " is not among the " + std::to_string(n) +
            " actors of variable '" + name + "'");
    }
}

double AttributeBinding::value(int i, int period) const
{
    switch (lkind)
    {
    case CONSTANT:
        return lpConstantCovariate->value(i);
    case CHANGING:
        return lpChangingCovariate->value(i, period);
    case BEHAVIOR:
        checkValueActor(i);
        // The array holds the state's current values, so period plays no part here; a value of 4
        // with an overall mean of 2.5 gives 1.5.
        return lbehaviorValues[i] - lpBehaviorData->overallMean();
    case CONTINUOUS:
        break;
    }
    checkValueActor(i);
    return lcontinuousValues[i] - lpContinuousData->overallMean();
}

bool AttributeBinding::missing(int i, int observation) const
{
    switch (lkind)
    {
    case CONSTANT:
        return lpConstantCovariate->missing(i);
    case CHANGING:
        return lpChangingCovariate->missing(i, observation);
    case BEHAVIOR:
        // The dependent variables take the observation first and the actor second, the reverse of
        // the covariates; both are ints, so a swap would compile.
        return lpBehaviorData->missing(observation, i);
    case CONTINUOUS:
        break;
    }
    return lpContinuousData->missing(observation, i);
}

double AttributeBinding::similarity(int i, int j, int period) const
{
    switch (lkind)
    {
    case CONSTANT:
        return lpConstantCovariate->similarity(lpConstantCovariate->value(i),
            lpConstantCovariate->value(j));
    case CHANGING:
        return lpChangingCovariate->similarity(value(i, period), value(j, period));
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

double AttributeBinding::mean() const
{
    switch (lkind)
    {
    case CONSTANT:
        return lpConstantCovariate->mean();
    case CHANGING:
        return lpChangingCovariate->mean();
    default:
        // Matches value(), which has already taken the overall mean off.
        return 0;
    }
}

int AttributeBinding::n() const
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

double AttributeBinding::minimum() const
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

double AttributeBinding::maximum() const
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

} // namespace korva
