/*
 * Multiplies the results of two or three behaviour effects. Contributions, statistics and
 * endowment statistics share scaledProduct and differ only in the component call and the divisor.
 * Initialisation and ego preprocessing go to the base first and then to each component.
 */
#include "effects/interaction/BehaviorInteractionEffect.h"

namespace korva
{

BehaviorInteractionEffect::BehaviorInteractionEffect(const EffectInfo* pEffectInfo,
    BehaviorEffect* pFirstEffect, BehaviorEffect* pSecondEffect,
    BehaviorEffect* pThirdEffect) :
    BehaviorEffect(pEffectInfo),
    lpFirstEffect(pFirstEffect),
    lpSecondEffect(pSecondEffect),
    lpThirdEffect(pThirdEffect)
{
}

BehaviorInteractionEffect::~BehaviorInteractionEffect()
{
    delete lpFirstEffect;
    delete lpSecondEffect;
    // Null for a two-way interaction, where delete does nothing.
    delete lpThirdEffect;
}

void BehaviorInteractionEffect::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    BehaviorEffect::initialize(pData, pState, period, pCache);
    for (int k = 0; k < componentCount(); k++)
    {
        component(k)->initialize(pData, pState, period, pCache);
    }
}

void BehaviorInteractionEffect::preprocessEgo(int ego)
{
    BehaviorEffect::preprocessEgo(ego);
    for (int k = 0; k < componentCount(); k++)
    {
        component(k)->preprocessEgo(ego);
    }
}

template<class Factor>
double BehaviorInteractionEffect::scaledProduct(double divisor, Factor factor) const
{
    // The first factor stays undivided, so one power of the divisor remains: divisor 4 with
    // factors 8 and 12 gives 8 * (12 / 4) = 24. The divisor must not be 0.
    double product = factor(component(0));
    for (int k = 1; k < componentCount(); k++)
    {
        product *= factor(component(k)) / divisor;
    }
    return product;
}

double BehaviorInteractionEffect::calculateChangeContribution(int actor, int difference)
{
    // The sign of the step counts: for difference -1, contributions 2 and 3 give 2 * (3 / -1) =
    // -6.
    return scaledProduct(difference, [actor, difference](BehaviorEffect* pEffect) {
        return pEffect->calculateChangeContribution(actor, difference);
    });
}

double BehaviorInteractionEffect::egoStatistic(int ego, double* currentValues)
{
    // Leaves before the value is used as the divisor.
    if (currentValues[ego] == 0)
    {
        return 0;
    }
    return scaledProduct(currentValues[ego], [ego, currentValues](BehaviorEffect* pEffect) {
        return pEffect->egoStatistic(ego, currentValues);
    });
}

double BehaviorInteractionEffect::egoEndowmentStatistic(int ego, const int* difference,
    double* currentValues)
{
    // A positive difference stands for a drop in value; this exit also keeps 0 from becoming the
    // divisor.
    if (difference[ego] <= 0)
    {
        return 0;
    }
    // The divisor is the signed change, so a drop of 2 divides by -2.
    return scaledProduct(-difference[ego],
        [ego, difference, currentValues](BehaviorEffect* pEffect) {
            return pEffect->egoEndowmentStatistic(ego, difference, currentValues);
        });
}

} // namespace korva
