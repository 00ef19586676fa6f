#ifndef KORVA_EFFECTS_RECIPROCATEDSIMILARITYEFFECT_H
#define KORVA_EFFECTS_RECIPROCATEDSIMILARITYEFFECT_H

#include "effects/behavior/NetworkDependentBehaviorEffect.h"

namespace korva
{

// The ego's total (or average) similarity to its reciprocated neighbours,
// each weighted by its in-degree with the alter-popularity flag; one-mode
// networks only.
class ReciprocatedSimilarityEffect : public NetworkDependentBehaviorEffect
{
public:
    ReciprocatedSimilarityEffect(const EffectInfo* pEffectInfo, bool average,
        bool alterPopularity);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;

private:
    bool laverage;
    bool lalterPopularity;
};

} // namespace korva

#endif
