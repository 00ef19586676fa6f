#ifndef KORVA_EFFECTS_SIMILARITYTRANSITIVETRIPLETSEFFECT_H
#define KORVA_EFFECTS_SIMILARITYTRANSITIVETRIPLETSEFFECT_H

#include "effects/CovariateDependentNetworkEffect.h"

namespace korva
{

// Transitive triplets e -> h -> j, e -> j, each weighted by the similarity
// of the ego and the end actor j.
class SimilarityTransitiveTripletsEffect : public CovariateDependentNetworkEffect
{
public:
    explicit SimilarityTransitiveTripletsEffect(const EffectInfo* pEffectInfo);

    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;
};

} // namespace korva

#endif
