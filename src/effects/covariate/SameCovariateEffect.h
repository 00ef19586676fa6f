#ifndef KORVA_EFFECTS_SAMECOVARIATEEFFECT_H
#define KORVA_EFFECTS_SAMECOVARIATEEFFECT_H

#include "effects/CovariateDependentNetworkEffect.h"

namespace korva
{

// Every tie to an alter of the ego's value counts 1 (only ties the alter
// returns in the reciprocal form); without the same flag every tie to an
// alter of another value counts 1.
class SameCovariateEffect : public CovariateDependentNetworkEffect
{
public:
    SameCovariateEffect(const EffectInfo* pEffectInfo, bool same, bool reciprocal);

    double calculateContribution(int alter) const override;
    // Without a virtual call per alter.
    void addContributions(double weight, const bool* pPermitted, double* pSums,
        int stride) const override;
    double tieStatistic(int alter) override;

private:
    bool lsame;
    bool lreciprocal;
};

} // namespace korva

#endif
