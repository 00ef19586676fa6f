#ifndef KORVA_EFFECTS_CROSSCOVARIATEACTIVITYEFFECT_H
#define KORVA_EFFECTS_CROSSCOVARIATEACTIVITYEFFECT_H

#include "effects/CovariateDependentNetworkEffect.h"

namespace korva
{

class SqrtTable;

// The product of the ego's numbers of ties to alters of its own value (S)
// and of another value (O): S * O, with internal parameter 2 S * sqrt(O),
// with 3 sqrt(S) * O.
class CrossCovariateActivityEffect : public CovariateDependentNetworkEffect
{
public:
    CrossCovariateActivityEffect(const EffectInfo* pEffectInfo, bool reciprocal);

    double calculateContribution(int alter) const override;
    double egoStatistic(int ego, const Network* pNetwork) override;
    bool egoEffect() const override;
    // Refused: std::logic_error.
    double endowmentStatistic(Network* pLostTiesNetwork) override;
    using NetworkEffect::endowmentStatistic;
    // The refusal above is no statistic loop.
    bool plainTieChangeStatistics() const override
    {
        return false;
    }

    // Whether a tie to j counts in S, for an ego of value x.
    bool lcondition1(int j, double x) const;

private:
    // The ego's counts in the network, ties back read in the effect's own.
    void counts(int ego, const Network* pNetwork, int& rSame, int& rOther) const;
    double product(int same, int other) const;

    bool lreciprocal;
    bool lotherRoot;
    bool lsameRoot;
    SqrtTable* lpSqrtTable;
};

} // namespace korva

#endif
