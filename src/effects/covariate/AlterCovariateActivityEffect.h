#ifndef KORVA_EFFECTS_ALTERCOVARIATEACTIVITYEFFECT_H
#define KORVA_EFFECTS_ALTERCOVARIATEACTIVITYEFFECT_H

#include "effects/CovariateDependentNetworkEffect.h"

namespace korva
{

// The square of the sum of the values of the ego's alters.
class AlterCovariateActivityEffect : public CovariateDependentNetworkEffect
{
public:
    explicit AlterCovariateActivityEffect(const EffectInfo* pEffectInfo);

    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;

private:
    double alterSum(bool excludeMissing) const;
};

} // namespace korva

#endif
