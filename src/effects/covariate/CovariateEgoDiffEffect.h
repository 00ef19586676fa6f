#ifndef KORVA_EFFECTS_COVARIATEEGODIFFEFFECT_H
#define KORVA_EFFECTS_COVARIATEEGODIFFEFFECT_H

#include "effects/CovariateDependentNetworkEffect.h"

namespace korva
{

// How far the ego's out-degree exceeds (positive) or falls short of
// (negative) the integer part of its own value; both flags give the
// absolute difference.
class CovariateEgoDiffEffect : public CovariateDependentNetworkEffect
{
public:
    CovariateEgoDiffEffect(const EffectInfo* pEffectInfo, bool positive, bool negative);

    double calculateContribution(int alter) const override;
    double egoStatistic(int ego, const Network* pNetwork) override;
    bool egoEffect() const override;
    // Refused: std::logic_error.
    double endowmentStatistic(Network* pLostTiesNetwork) override;
    using NetworkEffect::endowmentStatistic;
    // The refusal above is no statistic loop.
    bool plainTieChangeStatistics() const override
    {
        return false;
    }

private:
    bool lpositive;
    bool lnegative;
};

} // namespace korva

#endif
