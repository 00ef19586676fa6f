/*
 * Binds a continuous effect to its variable and sums the ego statistic over actors observed at
 * both ends of the period. A subclass supplies egoStatistic; the sum calls it after preprocessEgo,
 * so it may rely on ego().
 */
#include "effects/ContinuousEffect.h"

#include <stdexcept>
#include <string>

#include "model/EffectInfo.h"

namespace korva
{

ContinuousEffect::ContinuousEffect(const EffectInfo* pEffectInfo) :
    Effect(pEffectInfo),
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
    bindVariable(pData, pState, pEffectInfo()->variableName());
}

void ContinuousEffect::preprocessEgo(int ego)
{
    lego = ego;
}

double ContinuousEffect::evaluationStatistic(double* values)
{
    // Tested before n() and missing(), which need the bound data.
    if (!pVariableData())
    {
        throw std::logic_error("ContinuousEffect: statistic of an unbound effect");
    }
    if (!values && n() > 0)
    {
        throw std::invalid_argument("ContinuousEffect: values expected");
    }
    const int start = period();
    double statistic = 0;
    for (int i = 0; i < n(); i++)
    {
        // Called for skipped actors too, so ego() follows the loop index throughout.
        preprocessEgo(i);
        // Period 2 needs observations 2 and 3; an actor missing at either adds nothing.
        if (!missing(start, i) && !missing(start + 1, i))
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
