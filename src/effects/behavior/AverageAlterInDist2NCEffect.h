#ifndef KORVA_EFFECTS_AVERAGEALTERINDIST2NCEFFECT_H
#define KORVA_EFFECTS_AVERAGEALTERINDIST2NCEFFECT_H

#include "effects/behavior/NetworkDependentBehaviorEffect.h"

namespace korva
{

// The ego's raw (not centred) value times, over its out-neighbours j
// (total or average), the total of the raw values of j's other
// in-neighbours, divided by their number with the divide flag. Only the
// evaluation statistic is available.
class AverageAlterInDist2NCEffect : public NetworkDependentBehaviorEffect
{
public:
    AverageAlterInDist2NCEffect(const EffectInfo* pEffectInfo, bool average, bool divide);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;

private:
    // The sum over the ego's out-neighbours j of inner(j), each divided by
    // the number of j's other in-neighbours with the divide flag, averaged
    // with the average flag.
    template<class Inner>
    double figure(int ego, Inner inner) const;

    bool laverage;
    bool ldivide;
};

} // namespace korva

#endif
