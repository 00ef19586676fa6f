#ifndef KORVA_EFFECTS_COVARIATEEGOSQUAREDEFFECT_H
#define KORVA_EFFECTS_COVARIATEEGOSQUAREDEFFECT_H

#include "effects/CovariateDependentNetworkEffect.h"

namespace korva
{

// Every tie counts the square of the ego's value.
class CovariateEgoSquaredEffect : public CovariateDependentNetworkEffect
{
public:
    explicit CovariateEgoSquaredEffect(const EffectInfo* pEffectInfo);

    double calculateContribution(int alter) const override;
    // The same for every alter: a constant of the sweep.
    bool alterTerm(AlterTerm& rTerm) const override;
    double tieStatistic(int alter) override;
    bool egoEffect() const override;
};

} // namespace korva

#endif
