#ifndef KORVA_EFFECTS_SAMECOVARIATEACTIVITYEFFECT_H
#define KORVA_EFFECTS_SAMECOVARIATEACTIVITYEFFECT_H

#include "effects/CovariateDependentNetworkEffect.h"

namespace korva
{

class SqrtTable;

// The square (or with internal parameter 2 the power 1.5) of the number of
// the ego's ties to alters of its own value (or, without the same flag, of
// another value), counting with the reciprocal flag only ties the alter
// returns.
class SameCovariateActivityEffect : public CovariateDependentNetworkEffect
{
public:
    SameCovariateActivityEffect(const EffectInfo* pEffectInfo, bool same, bool reciprocal);

    double calculateContribution(int alter) const override;
    double tieStatistic(int alter) override;

    // Whether a tie to j counts, for an ego of value x.
    bool lcondition1(int j, double x) const;
    bool lcondition2(int j, double x) const;
    // The change of the statistic when a count c grows by one.
    double changeStat(int c) const;

private:
    bool counted(int j, double x) const
    {
        return lsame ? lcondition1(j, x) : lcondition2(j, x);
    }

    bool lsame;
    bool lreciprocal;
    bool lroot;
    SqrtTable* lpSqrtTable;
};

} // namespace korva

#endif
