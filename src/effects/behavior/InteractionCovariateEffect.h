#ifndef KORVA_EFFECTS_INTERACTIONCOVARIATEEFFECT_H
#define KORVA_EFFECTS_INTERACTIONCOVARIATEEFFECT_H

#include <memory>

#include "effects/behavior/CovariateDependentBehaviorEffect.h"
#include "model/EffectInfo.h"

namespace korva
{

// A similarity or alter behaviour effect over the network named by the
// second interaction name, times the ego's covariate value. The inner
// effect is built, owned and driven here, on a description of its own.
class InteractionCovariateEffect : public CovariateDependentBehaviorEffect
{
public:
    // The first flag set chooses the inner effect: average or total
    // similarity, average or total alter; std::logic_error "Invalid call to
    // Interaction Covariate Effect" when none is.
    InteractionCovariateEffect(const EffectInfo* pEffectInfo, bool averageSimilarity,
        bool totalSimilarity, bool averageAlter, bool totalAlter);
    ~InteractionCovariateEffect() override;

    using CovariateDependentBehaviorEffect::initialize;
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    void preprocessEgo(int ego) override;

    double calculateChangeContribution(int actor, int difference) override;
    // 0 for an ego whose covariate is missing at either end of the period.
    double egoStatistic(int ego, double* currentValues) override;
    double egoEndowmentStatistic(int ego, const int* difference,
        double* currentValues) override;

private:
    EffectInfo linnerInfo;
    std::unique_ptr<BehaviorEffect> lpInnerEffect;
};

} // namespace korva

#endif
