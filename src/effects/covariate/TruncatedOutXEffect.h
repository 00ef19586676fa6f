#ifndef KORVA_EFFECTS_TRUNCATEDOUTXEFFECT_H
#define KORVA_EFFECTS_TRUNCATEDOUTXEFFECT_H

#include "effects/CovariateDependentNetworkEffect.h"

namespace korva
{

// How far the ego's number of ties to alters of positive value exceeds the
// internal parameter (at least 1).
class TruncatedOutXEffect : public CovariateDependentNetworkEffect
{
public:
    // std::invalid_argument for a parameter below 1.
    explicit TruncatedOutXEffect(const EffectInfo* pEffectInfo);

    double calculateContribution(int alter) const override;
    double egoStatistic(int ego, const Network* pNetwork) override;

private:
    int positiveAlters(int ego) const;

    int lthreshold;
};

} // namespace korva

#endif
