#ifndef KORVA_EFFECTS_ALTERSDIST2COVARIATEAVERAGEEFFECT_H
#define KORVA_EFFECTS_ALTERSDIST2COVARIATEAVERAGEEFFECT_H

#include "effects/behavior/CovariateAndNetworkBehaviorEffect.h"

namespace korva
{

// The ego's behaviour times, over its out-neighbours c (total or average),
// the total or average covariate value of c's out-neighbours other than
// the ego. Only the evaluation statistic is available.
class AltersDist2CovariateAverageEffect : public CovariateAndNetworkBehaviorEffect
{
public:
    AltersDist2CovariateAverageEffect(const EffectInfo* pEffectInfo, bool outerAverage,
        bool innerAverage);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;

protected:
    // Over c's in-neighbours other than the ego instead.
    AltersDist2CovariateAverageEffect(const EffectInfo* pEffectInfo, bool outerAverage,
        bool innerAverage, bool inward);

private:
    // The ego's figure, from the preprocessed totals or counted afresh.
    double figure(int ego, bool preprocessed) const;

    bool linward;
    bool louterAverage;
    bool linnerAverage;
};

} // namespace korva

#endif
