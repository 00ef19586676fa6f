/*
 * Scales the alter's lead over the ego by the ego's value: ego 2 and alter 5 give (5 - 2) * 2 = 6.
 */
#include "effects/covariate/CovariateDiffEgoEffect.h"

namespace korva
{

CovariateDiffEgoEffect::CovariateDiffEgoEffect(const EffectInfo* pEffectInfo) :
    CovariateDependentNetworkEffect(pEffectInfo)
{
}

double CovariateDiffEgoEffect::calculateContribution(int alter) const
{
    const double xe = value(ego());
    return (value(alter) - xe) * xe;
}

double CovariateDiffEgoEffect::tieStatistic(int alter)
{
    return missingEgoOrAlter(alter) ? 0 : calculateContribution(alter);
}

} // namespace korva
