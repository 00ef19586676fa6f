#include "effects/ActorAttribute.h"

#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "data/BehaviorLongitudinalData.h"
#include "data/ChangingCovariate.h"
#include "data/ConstantCovariate.h"
#include "data/Data.h"
#include "model/State.h"

namespace korva
{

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
    lperiod(0),
    lpConstantCovariate(nullptr),
    lpChangingCovariate(nullptr),
    lpBehaviorData(nullptr),
    lbehaviorValues(nullptr)
{
}

void ActorAttribute::bind(const Data* pData, const State* pState, int period,
    const char* ending)
{
    lpConstantCovariate = pData ? pData->pConstantCovariate(lname) : nullptr;
    lpChangingCovariate = pData ? pData->pChangingCovariate(lname) : nullptr;
    lpBehaviorData = pData ? pData->pBehaviorData(lname) : nullptr;
    lbehaviorValues = pState ? pState->behaviorValues(lname) : nullptr;
    lperiod = period;
    if (!lpConstantCovariate && !lpChangingCovariate && !(lpBehaviorData && lbehaviorValues))
    {
        throw std::logic_error("Covariate or dependent behavior variable '" + lname + ending);
    }
}

int ActorAttribute::behaviorValue(int i) const
{
    const int n = lpBehaviorData->n();
    if (i < 0 || i >= n)
    {
        throw std::out_of_range("Actor " + std::to_string(i) + " is not among the " +
            std::to_string(n) + " actors of variable '" + lname + "'");
    }
    return lbehaviorValues[i];
}

double ActorAttribute::value(int i) const
{
    if (lpConstantCovariate || lpChangingCovariate)
    {
        return rawValue(i);
    }
    return behaviorValue(i) - lpBehaviorData->overallMean();
}

double ActorAttribute::rawValue(int i) const
{
    if (lpConstantCovariate)
    {
        return lpConstantCovariate->value(i);
    }
    if (lpChangingCovariate)
    {
        return lpChangingCovariate->value(i, lperiod);
    }
    return behaviorValue(i);
}

int ActorAttribute::category(int i) const
{
    if (lpBehaviorData && lbehaviorValues)
    {
        return behaviorValue(i);
    }
    return roundToInt(rawValue(i));
}

bool ActorAttribute::missing(int i) const
{
    if (lpConstantCovariate)
    {
        return lpConstantCovariate->missing(i);
    }
    if (lpChangingCovariate)
    {
        return lpChangingCovariate->missing(i, lperiod);
    }
    return lpBehaviorData->missing(lperiod, i);
}

double ActorAttribute::mean() const
{
    if (lpConstantCovariate)
    {
        return lpConstantCovariate->mean();
    }
    return lpChangingCovariate ? lpChangingCovariate->mean() : 0.0;
}

int ActorAttribute::n() const
{
    if (lpConstantCovariate)
    {
        return lpConstantCovariate->covariateN();
    }
    return lpChangingCovariate ? lpChangingCovariate->covariateN() : lpBehaviorData->n();
}

double ActorAttribute::minimum() const
{
    if (lpConstantCovariate)
    {
        return lpConstantCovariate->min();
    }
    return lpChangingCovariate ? lpChangingCovariate->min() : lpBehaviorData->min();
}

double ActorAttribute::maximum() const
{
    if (lpConstantCovariate)
    {
        return lpConstantCovariate->max();
    }
    return lpChangingCovariate ? lpChangingCovariate->max() : lpBehaviorData->max();
}

double ActorAttribute::similarity(double a, double b) const
{
    if (lpConstantCovariate)
    {
        return lpConstantCovariate->similarity(a, b);
    }
    return lpChangingCovariate ? lpChangingCovariate->similarity(a, b) :
                                 lpBehaviorData->similarity(a, b);
}

double ActorAttribute::actorSimilarity(int i, int j) const
{
    return similarity(rawValue(i), rawValue(j));
}

} // namespace korva
