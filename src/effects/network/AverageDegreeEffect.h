#ifndef KORVA_EFFECTS_AVERAGEDEGREEEFFECT_H
#define KORVA_EFFECTS_AVERAGEDEGREEEFFECT_H

#include "effects/NetworkEffect.h"

namespace korva
{

// The out-degree weighed by the network's average degree less a constant
// (the internal parameter): the ego's statistic is (L / n - c) d, with L
// the number of ties, so that activity can follow the density of the
// whole network.
class AverageDegreeEffect : public NetworkEffect
{
public:
    explicit AverageDegreeEffect(const EffectInfo* pEffectInfo);

    double calculateContribution(int alter) const override;
    double egoStatistic(int ego, const Network* pSummationTieNetwork) override;

private:
    double lcentering;
};

} // namespace korva

#endif
