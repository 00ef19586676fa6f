#ifndef KORVA_EFFECTS_RECALTERSCOVARIATEAVERAGEEFFECT_H
#define KORVA_EFFECTS_RECALTERSCOVARIATEAVERAGEEFFECT_H

#include "effects/behavior/CovariateAndNetworkBehaviorEffect.h"

namespace korva
{

// The ego's behaviour times the total (or average) covariate value of its
// reciprocated partners in a one-mode network, or with the same flag the
// number (share) of them that share the ego's value. The contribution
// counts every partner; the statistics only those present in the period.
class RecAltersCovariateAverageEffect : public CovariateAndNetworkBehaviorEffect
{
public:
    RecAltersCovariateAverageEffect(const EffectInfo* pEffectInfo, bool average, bool same);

    // Works out the ego's figure only; std::runtime_error "One-mode network
    // expected in ***RecAltAlt***X effect" on another network.
    void preprocessEgo(int ego) override;
    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;
    double egoEndowmentStatistic(int ego, const int* difference,
        double* currentValues) override;

private:
    template<class Include>
    double figure(int ego, Include include) const;

    bool laverage;
    bool lsame;
    double legoValue;
};

} // namespace korva

#endif
