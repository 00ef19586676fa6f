#ifndef KORVA_EFFECTS_SIMILARITYINDEGREEEFFECT_H
#define KORVA_EFFECTS_SIMILARITYINDEGREEEFFECT_H

#include "effects/behavior/NetworkDependentBehaviorEffect.h"

namespace korva
{

// The ego's total (or average) similarity to its in-neighbours, each
// weighted by its in-degree with the alter-popularity flag.
class SimilarityIndegreeEffect : public NetworkDependentBehaviorEffect
{
public:
    SimilarityIndegreeEffect(const EffectInfo* pEffectInfo, bool average, bool alterPopularity);
    SimilarityIndegreeEffect(const EffectInfo* pEffectInfo, bool average, bool alterPopularity,
        bool useSecondState);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;
    // std::runtime_error for the alter-popularity variants.
    double egoEndowmentStatistic(int ego, const int* difference,
        double* currentValues) override;

private:
    bool laverage;
    bool lalterPopularity;
};

} // namespace korva

#endif
