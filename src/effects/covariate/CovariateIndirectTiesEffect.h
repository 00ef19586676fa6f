#ifndef KORVA_EFFECTS_COVARIATEINDIRECTTIESEFFECT_H
#define KORVA_EFFECTS_COVARIATEINDIRECTTIESEFFECT_H

#include <vector>

#include "effects/CovariateDependentNetworkEffect.h"

namespace korva
{

// The sum of the values of the actors at distance exactly two from the ego,
// leaving out the actors whose tie from the ego is unobserved at either end
// of the period.
class CovariateIndirectTiesEffect : public CovariateDependentNetworkEffect
{
public:
    explicit CovariateIndirectTiesEffect(const EffectInfo* pEffectInfo);

    void initializeStatisticCalculation() override;
    void cleanupStatisticCalculation() override;
    double calculateContribution(int alter) const override;
    double egoStatistic(int ego, const Network* pNetwork) override;
    // Refused: std::logic_error.
    double endowmentStatistic(Network* pLostTiesNetwork) override;
    using NetworkEffect::endowmentStatistic;
    // The refusal above is no statistic loop.
    bool plainTieChangeStatistics() const override
    {
        return false;
    }

private:
    // Takes b off the sum when the ego reached it in two steps.
    void unmark(int ego, int b, double& rSum);

    // The last ego (in increasing order) that reached each actor in two
    // steps, -1 for none; alive during a statistic calculation.
    std::vector<int> lmarks;
};

} // namespace korva

#endif
