#ifndef KORVA_EFFECTS_COVARIATEDEPENDENTCONTINUOUSEFFECT_H
#define KORVA_EFFECTS_COVARIATEDEPENDENTCONTINUOUSEFFECT_H

#include "effects/ActorAttribute.h"
#include "effects/ContinuousEffect.h"

namespace korva
{

// A continuous effect that reads an actor attribute named by the
// description's first interaction name: a constant or changing covariate,
// a discrete behaviour variable (centred on its overall mean) or a
// continuous variable (as it is). The first source found, in that order,
// is the one read.
class CovariateDependentContinuousEffect : public ContinuousEffect
{
public:
    explicit CovariateDependentContinuousEffect(const EffectInfo* pEffectInfo);

    // std::logic_error "Covariate or dependent behavior variable '<name>'
    // expected." when no source is found; an R error when the source has
    // other actors than the variable.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;

    double covariateValue(int i) const;

    bool missingCovariate(int i, int observation) const
    {
        return lattribute.missing(i, observation);
    }

    // A constant covariate is missing or not; a changing one is read at the
    // period only; a variable is missing at the period's start or end.
    bool missingCovariateEitherEnd(int i, int period) const
    {
        return lattribute.missingEitherEnd(i, period);
    }

protected:
    // The covariate times the ego's value; 0 where the covariate is missing
    // at either end of the period.
    double covariateTimesValue(int ego, const double* values) const;

private:
    ActorAttribute lattribute;
};

} // namespace korva

#endif
