/*
 * Gives effects one way to read an actor attribute, whether it is a constant covariate, a changing
 * covariate or a dependent behavior or continuous variable. A bind call must come first: it looks
 * the name up and sets lkind, by which the accessors choose their source. Covariates are read from
 * the data, while dependent variables take their current values from the state and their missing
 * flags, means and extremes from the data.
 */
#include "effects/ActorAttribute.h"

#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "data/BehaviorLongitudinalData.h"
#include "data/ChangingCovariate.h"
#include "data/ConstantCovariate.h"
#include "data/ContinuousLongitudinalData.h"
#include "data/Data.h"
#include "model/EffectInfo.h"
#include "model/State.h"

namespace korva
{

// Rounds halves away from zero and clamps to the int range, as casting a double outside it is
// undefined: 2.5 gives 3, -2.5 gives -3 and 1e12 gives INT_MAX. The negated comparison also
// catches NaN, which becomes INT_MIN.
int roundToInt(double x)
{
    const double rounded = std::round(x);
    if (!(rounded > INT_MIN))
    {
        return INT_MIN;
    }
    return rounded >= INT_MAX ? INT_MAX : static_cast<int>(rounded);
}

ActorAttribute::ActorAttribute(std::string name) :
    lname(std::move(name)),
    lpEffectInfo(nullptr),
    lperiod(0),
    lpConstantCovariate(nullptr),
    lpChangingCovariate(nullptr),
    lpBehaviorData(nullptr),
    lpContinuousData(nullptr),
    lbehaviorValues(nullptr),
    lcontinuousValues(nullptr),
    lkind(CONSTANT)
{
}

// Binds by the name already held. Without an effect, range errors name just the actor and the
// variable; continuous variables are not accepted.
void ActorAttribute::bind(const Data* pData, const State* pState, int period,
    const char* ending)
{
    lpEffectInfo = nullptr;
    lperiod = period;
    lookUp(pData, pState, false, ending);
}

// Takes the name from the effect, which must not be null and must outlive the binding, since
// checkActor reads it for its messages. The period is left as it was.
void ActorAttribute::bind(const Data* pData, const State* pState,
    const EffectInfo* pEffectInfo, bool acceptContinuous)
{
    lpEffectInfo = pEffectInfo;
    lname = pEffectInfo->interactionName1();
    lookUp(pData, pState, acceptContinuous, "' expected.");
}

// Replaces every pointer of an earlier binding, then picks the first source that fits, so a
// covariate wins over a dependent variable of the same name. A dependent variable needs both its
// data and its values in the state; with a null state only covariates can be bound. The value
// arrays are not copied, so the state must stay alive while they are read.
void ActorAttribute::lookUp(const Data* pData, const State* pState, bool acceptContinuous,
    const char* ending)
{
    lpConstantCovariate = pData ? pData->pConstantCovariate(lname) : nullptr;
    lpChangingCovariate = pData ? pData->pChangingCovariate(lname) : nullptr;
    lpBehaviorData = pData ? pData->pBehaviorData(lname) : nullptr;
    lbehaviorValues = pState ? pState->behaviorValues(lname) : nullptr;
    lpContinuousData = acceptContinuous && pData ? pData->pContinuousData(lname) : nullptr;
    lcontinuousValues = acceptContinuous && pState ? pState->continuousValues(lname) : nullptr;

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
        throw std::logic_error("Covariate or dependent behavior variable '" + lname + ending);
    }
}

// Guards the plain arrays taken from the state, which carry no size of their own.
void ActorAttribute::checkActor(int i, int n) const
{
    if (i >= 0 && i < n)
    {
        return;
    }
    const std::string actor = std::to_string(i) + " is not among the " + std::to_string(n) +
        " actors of variable '" + lname + "'";
    if (lpEffectInfo)
    {
        throw std::out_of_range("Effect '" + lpEffectInfo->effectName() + "': actor " + actor);
    }
    throw std::out_of_range("Actor " + actor);
}

int ActorAttribute::behaviorValue(int i) const
{
    checkActor(i, lpBehaviorData->n());
    return lbehaviorValues[i];
}

double ActorAttribute::continuousValue(int i) const
{
    checkActor(i, lpContinuousData->n());
    return lcontinuousValues[i];
}

double ActorAttribute::value(int i, int period) const
{
    switch (lkind)
    {
    case BEHAVIOR:
        // Dependent variables are centred here, covariates are passed on as they come. With an
        // overall mean of 3.2, a behavior value of 4 gives 0.8 here but 4 from rawValue().
        return behaviorValue(i) - lpBehaviorData->overallMean();
    case CONTINUOUS:
        return continuousValue(i) - lpContinuousData->overallMean();
    default:
        return rawValue(i, period);
    }
}

double ActorAttribute::rawValue(int i, int period) const
{
    switch (lkind)
    {
    case CONSTANT:
        return lpConstantCovariate->value(i);
    case CHANGING:
        return lpChangingCovariate->value(i, period);
    case BEHAVIOR:
        return behaviorValue(i);
    case CONTINUOUS:
        break;
    }
    return continuousValue(i);
}

int ActorAttribute::category(int i) const
{
    if (lpBehaviorData && lbehaviorValues)
    {
        return behaviorValue(i);
    }
    return roundToInt(rawValue(i));
}

bool ActorAttribute::missing(int i, int observation) const
{
    switch (lkind)
    {
    case CONSTANT:
        return lpConstantCovariate->missing(i);
    case CHANGING:
        return lpChangingCovariate->missing(i, observation);
    case BEHAVIOR:
        // Dependent data take the observation before the actor, covariates the actor first; both
        // are ints, so the compiler would not notice a swap.
        return lpBehaviorData->missing(observation, i);
    case CONTINUOUS:
        break;
    }
    return lpContinuousData->missing(observation, i);
}

bool ActorAttribute::missingEitherEnd(int i, int observation) const
{
    if (lkind == BEHAVIOR || lkind == CONTINUOUS)
    {
        // A dependent variable is observed at both ends of a period, so observation + 1 must exist
        // too: for period 0, observations 0 and 1 are looked at. Covariates need just the one
        // index.
        return missing(i, observation) || missing(i, observation + 1);
    }
    return missing(i, observation);
}

double ActorAttribute::mean() const
{
    switch (lkind)
    {
    case CONSTANT:
        return lpConstantCovariate->mean();
    case CHANGING:
        return lpChangingCovariate->mean();
    default:
        // Matches value(), which has already subtracted the overall mean of a dependent variable.
        return 0.0;
    }
}

int ActorAttribute::n() const
{
    switch (lkind)
    {
    case CONSTANT:
        return lpConstantCovariate->covariateN();
    case CHANGING:
        return lpChangingCovariate->covariateN();
    case BEHAVIOR:
        return lpBehaviorData->n();
    case CONTINUOUS:
        break;
    }
    return lpContinuousData->n();
}

// The extremes come from the bound data; the current values in the state are not scanned.
double ActorAttribute::minimum() const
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

double ActorAttribute::maximum() const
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

double ActorAttribute::similarity(double a, double b) const
{
    switch (lkind)
    {
    case CONSTANT:
        return lpConstantCovariate->similarity(a, b);
    case CHANGING:
        return lpChangingCovariate->similarity(a, b);
    case BEHAVIOR:
        return lpBehaviorData->similarity(a, b);
    case CONTINUOUS:
        break;
    }
    return lpContinuousData->similarity(a, b);
}

double ActorAttribute::actorSimilarity(int i, int j, int period) const
{
    // On the stored values, centring would not change a difference; i is
    // checked before j.
    const double a = rawValue(i, period);
    const double b = rawValue(j, period);
    return similarity(a, b);
}

} // namespace korva
