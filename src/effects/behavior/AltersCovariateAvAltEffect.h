#ifndef KORVA_EFFECTS_ALTERSCOVARIATEAVALTEFFECT_H
#define KORVA_EFFECTS_ALTERSCOVARIATEAVALTEFFECT_H

#include "effects/behavior/CovariateAndNetworkBehaviorEffect.h"

namespace korva
{

// The ego's behaviour times the total (or average) behaviour of its
// out-neighbours weighted by their covariate, or with the same flag the
// unweighted total (average) over the out-neighbours that share the ego's
// covariate value. The contribution counts every neighbour; the
// evaluation statistic only those present in the period.
class AltersCovariateAvAltEffect : public CovariateAndNetworkBehaviorEffect
{
public:
    AltersCovariateAvAltEffect(const EffectInfo* pEffectInfo, bool average, bool same);

    // Works out the ego's figure only.
    void preprocessEgo(int ego) override;
    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;
    double egoEndowmentStatistic(int ego, const int* difference,
        double* currentValues) override;

protected:
    // Over the reciprocated partners of a one-mode network instead, their
    // behaviour unweighted.
    AltersCovariateAvAltEffect(const EffectInfo* pEffectInfo, bool average, bool same,
        bool reciprocated);

    // The figure of the evaluation statistic: over the qualifying
    // neighbours present in the period, of their values in the array.
    double presentFigure(int ego, const double* currentValues) const;

    bool same() const
    {
        return lsame;
    }

private:
    // The total (average) of value(j) times the neighbour's weight over the
    // neighbours j that qualify and that include(j) admits.
    template<class Include, class Value>
    double figure(int ego, Include include, Value value) const;

    bool laverage;
    bool lsame;
    bool lreciprocated;
    double legoValue;
};

} // namespace korva

#endif
