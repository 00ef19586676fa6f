#ifndef KORVA_EFFECTS_WIENEREFFECT_H
#define KORVA_EFFECTS_WIENEREFFECT_H

#include "effects/continuous/CovariateDependentContinuousEffect.h"

namespace korva
{

// The diffusion term: it adds nothing to the drift; its parameter scales the
// random component, and its statistic is the squared move from the attribute.
class WienerEffect : public CovariateDependentContinuousEffect
{
public:
    explicit WienerEffect(const EffectInfo* pEffectInfo);

    double calculateChangeContribution(int ego) override;
    double egoStatistic(int ego, double* values) override;
};

} // namespace korva

#endif
