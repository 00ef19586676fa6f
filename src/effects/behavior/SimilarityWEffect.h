#ifndef KORVA_EFFECTS_SIMILARITYWEFFECT_H
#define KORVA_EFFECTS_SIMILARITYWEFFECT_H

#include "effects/behavior/DyadicCovariateAndNetworkBehaviorEffect.h"

namespace korva
{

// The ego's total (or average) similarity to its out-neighbours, each
// weighted by the dyadic covariate of the pair (and by the neighbour's
// in-degree with the alter-popularity flag), times the ego's in-degree with
// the ego-popularity flag. The weighted average (internal parameter at
// least 1.99) divides by the sum of the weights, where it is not 0. The
// statistic leaves out neighbours missing at either end of the period.
class SimilarityWEffect : public DyadicCovariateAndNetworkBehaviorEffect
{
public:
    SimilarityWEffect(const EffectInfo* pEffectInfo, bool average, bool alterPopularity,
        bool egoPopularity);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;

private:
    // The sum over the ego's out-neighbours j that include(j) admits of
    // term(j) w(ego, j) (times j's in-degree with the alter-popularity
    // flag), averaged and multiplied as the flags say.
    template<class Include, class Term>
    double weightedSum(int ego, Include include, Term term) const;

    bool laverage;
    bool lalterPopularity;
    bool legoPopularity;
    bool lweightedAverage;
};

} // namespace korva

#endif
