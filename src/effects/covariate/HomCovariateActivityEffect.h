#ifndef KORVA_EFFECTS_HOMCOVARIATEACTIVITYEFFECT_H
#define KORVA_EFFECTS_HOMCOVARIATEACTIVITYEFFECT_H

#include "effects/CovariateDependentNetworkEffect.h"

namespace korva
{

// The sum over groups of equal values of the squared number of the ego's
// ties into the group (without the same flag: ties outside each tie's
// group).
class HomCovariateActivityEffect : public CovariateDependentNetworkEffect
{
public:
    HomCovariateActivityEffect(const EffectInfo* pEffectInfo, bool same);

    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;

private:
    // The ego's ties j (other than skipped) grouped with x, optionally
    // leaving out missing values.
    int count(double x, int skipped, bool excludeMissing) const;

    bool lsame;
};

} // namespace korva

#endif
