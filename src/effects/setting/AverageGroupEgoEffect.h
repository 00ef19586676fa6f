#ifndef KORVA_EFFECTS_AVERAGEGROUPEGOEFFECT_H
#define KORVA_EFFECTS_AVERAGEGROUPEGOEFFECT_H

#include "effects/CovariateDependentNetworkEffect.h"

namespace korva
{

// An ego effect of the whole group's attribute: its mean (average) or
// total over the actors. A changing covariate gives the mean of the
// period's non-missing values; the current values of a dependent variable
// give the mean of the centred values, recomputed for every ego. A constant
// covariate would make the effect a copy of the outdegree effect and is
// refused.
class AverageGroupEgoEffect : public CovariateDependentNetworkEffect
{
public:
    AverageGroupEgoEffect(const EffectInfo* pEffectInfo, bool average);

    using CovariateDependentNetworkEffect::initialize;
    // std::logic_error "avGroupEgoX effect not meaningful for constant
    // covariate '" + name + "'." for a constant covariate, and when the
    // network has more receivers than the attribute has actors.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    void preprocessEgo(int ego) override;
    double calculateContribution(int alter) const override;
    bool egoEffect() const override;
    double egoStatistic(int ego, const Network* pSummationTieNetwork) override;

private:
    double lgroupSize;
    double lgroupValue;
    // Whether the group value follows the current values of a dependent
    // variable.
    bool lcurrentValues;
    int lperiod;
    bool laverage;
};

} // namespace korva

#endif
