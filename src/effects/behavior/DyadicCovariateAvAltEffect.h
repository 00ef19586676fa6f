#ifndef KORVA_EFFECTS_DYADICCOVARIATEAVALTEFFECT_H
#define KORVA_EFFECTS_DYADICCOVARIATEAVALTEFFECT_H

#include "effects/behavior/DyadicCovariateAndNetworkBehaviorEffect.h"

namespace korva
{

// The ego's behaviour times the total (or average) over its out- (or in-)
// neighbours of the dyadic covariate of the pair, or with the alter-values
// flag of the neighbours' behaviour weighted by it. The weighted average
// (internal parameter at least 2, alter values only) divides by the sum of
// the weights instead of the number of neighbours. The statistics leave out
// pairs whose covariate is missing; the contribution counts them all.
class DyadicCovariateAvAltEffect : public DyadicCovariateAndNetworkBehaviorEffect
{
public:
    DyadicCovariateAvAltEffect(const EffectInfo* pEffectInfo, bool average, bool alterValues,
        bool outgoing);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;
    double egoEndowmentStatistic(int ego, const int* difference,
        double* currentValues) override;

private:
    // The number of the ego's neighbours in the followed direction.
    int degree(int ego) const;

    // The sums of u(j) w(ego, j) and of the divisor's terms over the ego's
    // neighbours j that include(j) admits.
    template<class Include, class U>
    void sums(int ego, Include include, U u, double& rWeighted, double& rDivisor) const;

    bool laverage;
    bool lalterValues;
    bool lweightedAverage;
    bool loutgoing;
};

} // namespace korva

#endif
