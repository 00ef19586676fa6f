#include "effects/ContinuousEffect.h"

#include <stdexcept>
#include <string>

#include "data/Data.h"
#include "model/EffectInfo.h"
#include "model/State.h"

namespace korva
{

ContinuousEffect::ContinuousEffect(const EffectInfo* pEffectInfo) :
    Effect(pEffectInfo),
    lpData(nullptr),
    lvalues(nullptr),
    lego(0),
    lcoefficient(0)
{
}

ContinuousEffect::~ContinuousEffect()
{
}

void ContinuousEffect::initialize(const Data* pData, State* pState, int period, Cache* pCache)
{
    Effect::initialize(pData, pState, period, pCache);
    const std::string name = pEffectInfo()->variableName();
    lpData = pData->pContinuousData(name);
    if (!lpData)
    {
        throw std::logic_error("Data for behavior variable '" + name + "' expected.");
    }
    // Every contribution reads the values: refuse to bind none.
    lvalues = pState->continuousValues(name);
    if (!lvalues && lpData->n() > 0)
    {
        throw std::logic_error("Values of continuous variable '" + name + "' expected.");
    }
}

void ContinuousEffect::preprocessEgo(int ego)
{
    lego = ego;
}

double ContinuousEffect::evaluationStatistic(double* values)
{
    if (!lpData)
    {
        throw std::logic_error("ContinuousEffect: statistic of an unbound effect");
    }
    if (!values && lpData->n() > 0)
    {
        throw std::invalid_argument("ContinuousEffect: values expected");
    }
    const int start = period();
    double statistic = 0;
    for (int i = 0; i < lpData->n(); i++)
    {
        preprocessEgo(i);
        if (!lpData->missing(start, i) && !lpData->missing(start + 1, i))
        {
            statistic += egoStatistic(i, values);
        }
    }
    return statistic;
}

double ContinuousEffect::egoStatistic(int, double*)
{
    throw std::runtime_error("egoStatistic not implemented for " + pEffectInfo()->effectName());
}

double ContinuousEffect::egoEndowmentStatistic(int, const int*, double*)
{
    throw std::runtime_error("egoEndowmentStatistic not implemented for " +
        pEffectInfo()->effectName());
}

} // namespace korva
