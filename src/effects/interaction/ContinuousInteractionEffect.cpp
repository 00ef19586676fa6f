/*
 * Multiplies the results of two or three continuous effects. Contributions are multiplied as they
 * are, while ego statistics after the first are divided by the ego's value. Initialisation and ego
 * preprocessing go to the base first and then to each component, so both must have run before the
 * products are asked for.
 */
#include "effects/interaction/ContinuousInteractionEffect.h"

#include <cmath>

namespace korva
{

ContinuousInteractionEffect::ContinuousInteractionEffect(const EffectInfo* pEffectInfo,
    ContinuousEffect* pFirstEffect, ContinuousEffect* pSecondEffect,
    ContinuousEffect* pThirdEffect) :
    ContinuousEffect(pEffectInfo),
    lpFirstEffect(pFirstEffect),
    lpSecondEffect(pSecondEffect),
    lpThirdEffect(pThirdEffect)
{
}

ContinuousInteractionEffect::~ContinuousInteractionEffect()
{
    delete lpFirstEffect;
    delete lpSecondEffect;
    // Deleting the null third component of a two-way interaction does nothing.
    delete lpThirdEffect;
}

void ContinuousInteractionEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    ContinuousEffect::initialize(pData, pState, period, pCache);
    for (int k = 0; k < componentCount(); k++)
    {
        component(k)->initialize(pData, pState, period, pCache);
    }
}

void ContinuousInteractionEffect::preprocessEgo(int ego)
{
    ContinuousEffect::preprocessEgo(ego);
    for (int k = 0; k < componentCount(); k++)
    {
        component(k)->preprocessEgo(ego);
    }
}

double ContinuousInteractionEffect::calculateChangeContribution(int ego)
{
    double product = 1;
    for (int k = 0; k < componentCount(); k++)
    {
        product *= component(k)->calculateChangeContribution(ego);
    }
    return product;
}

double ContinuousInteractionEffect::egoStatistic(int ego, double* values)
{
    const double value = values[ego];
    // Guards the division below. The negated comparison also catches NaN, for which a plain <=
    // test would be false.
    if (!(std::fabs(value) > 1e-10))
    {
        return 0;
    }
    double product = component(0)->egoStatistic(ego, values);
    for (int k = 1; k < componentCount(); k++)
    {
        // With value 2 and statistics 6 and 10 the result is 6 * (10 / 2) = 30, which keeps a
        // single factor of the value.
        product *= component(k)->egoStatistic(ego, values) / value;
    }
    return product;
}

} // namespace korva
