#ifndef KORVA_EFFECTS_INTERCEPTEFFECT_H
#define KORVA_EFFECTS_INTERCEPTEFFECT_H

#include "effects/ContinuousEffect.h"

namespace korva
{

// The constant term of the drift.
class InterceptEffect : public ContinuousEffect
{
public:
    explicit InterceptEffect(const EffectInfo* pEffectInfo);

    double calculateChangeContribution(int ego) override;
    double egoStatistic(int ego, double* values) override;
};

} // namespace korva

#endif
