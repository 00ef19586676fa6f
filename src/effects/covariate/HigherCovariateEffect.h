#ifndef KORVA_EFFECTS_HIGHERCOVARIATEEFFECT_H
#define KORVA_EFFECTS_HIGHERCOVARIATEEFFECT_H

#include "effects/CovariateDependentNetworkEffect.h"

namespace korva
{

// Every tie counts 1 when the ego's value exceeds the alter's, 0 when it is
// below and 0.5 when equal (exactly); the alter-higher form counts 1 - 2c
// of that c. A pair with a missing value counts as equal in the statistic.
class HigherCovariateEffect : public CovariateDependentNetworkEffect
{
public:
    HigherCovariateEffect(const EffectInfo* pEffectInfo, bool alterHigher);

    double calculateContribution(int alter) const override;
    // Without a virtual call per alter.
    void addContributions(double weight, const bool* pPermitted, double* pSums,
        int stride) const override;
    double tieStatistic(int alter) override;

private:
    double score(double c) const
    {
        return lalterHigher ? 1 - 2 * c : c;
    }

    bool lalterHigher;
};

} // namespace korva

#endif
