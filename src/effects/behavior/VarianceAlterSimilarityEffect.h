#ifndef KORVA_EFFECTS_VARIANCEALTERSIMILARITYEFFECT_H
#define KORVA_EFFECTS_VARIANCEALTERSIMILARITYEFFECT_H

#include "effects/behavior/NetworkDependentBehaviorEffect.h"

namespace korva
{

// The variance of the ego's out-neighbours' values less the variable's
// variance, times the ego's total (or average) similarity to them, each
// neighbour weighted by its in-degree with the alter flag, the whole times
// the ego's in-degree with the ego flag. No endowment statistic.
class VarianceAlterSimilarityEffect : public NetworkDependentBehaviorEffect
{
public:
    VarianceAlterSimilarityEffect(const EffectInfo* pEffectInfo, bool average,
        bool alterPopularity, bool egoPopularity);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;
    // std::runtime_error "endowmentStatistic not implemented for variance
    // alter x average similarity.".
    double egoEndowmentStatistic(int ego, const int* difference,
        double* currentValues) override;

private:
    // The similarity figure scaled as the flags say.
    double scaled(int ego, double sum) const;

    bool laverage;
    bool lalterPopularity;
    bool legoPopularity;
};

} // namespace korva

#endif
