#ifndef KORVA_EFFECTS_FEEDBACKEFFECT_H
#define KORVA_EFFECTS_FEEDBACKEFFECT_H

#include "effects/continuous/CovariateDependentContinuousEffect.h"

namespace korva
{

// The feedback term: the drift grows with the attribute it names, usually
// the variable itself. Its coefficient is the discretised feedback.
class FeedbackEffect : public CovariateDependentContinuousEffect
{
public:
    explicit FeedbackEffect(const EffectInfo* pEffectInfo);

    double calculateChangeContribution(int ego) override;
    double egoStatistic(int ego, double* values) override;
};

} // namespace korva

#endif
