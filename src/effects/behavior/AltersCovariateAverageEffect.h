#ifndef KORVA_EFFECTS_ALTERSCOVARIATEAVERAGEEFFECT_H
#define KORVA_EFFECTS_ALTERSCOVARIATEAVERAGEEFFECT_H

#include "effects/behavior/CovariateAndNetworkBehaviorEffect.h"

namespace korva
{

// The ego's behaviour times the total (or average) covariate value of its
// out- (or in-) neighbours, or with the same flag the number (share) of
// them that share the ego's value. The contribution counts every neighbour
// with its stored value; the evaluation statistic only those present in
// the period.
class AltersCovariateAverageEffect : public CovariateAndNetworkBehaviorEffect
{
public:
    AltersCovariateAverageEffect(const EffectInfo* pEffectInfo, bool average, bool same,
        bool outgoing);

    // Works out the ego's figure only.
    void preprocessEgo(int ego) override;
    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;
    double egoEndowmentStatistic(int ego, const int* difference,
        double* currentValues) override;

private:
    // The figure of the ego over its neighbours that include(j) admits; 0
    // when none does.
    template<class Include>
    double figure(int ego, Include include) const;

    bool laverage;
    bool lsame;
    bool loutgoing;
    double legoValue;
};

} // namespace korva

#endif
