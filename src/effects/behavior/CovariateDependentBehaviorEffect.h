#ifndef KORVA_EFFECTS_COVARIATEDEPENDENTBEHAVIOREFFECT_H
#define KORVA_EFFECTS_COVARIATEDEPENDENTBEHAVIOREFFECT_H

#include "effects/ActorAttribute.h"
#include "effects/BehaviorEffect.h"

namespace korva
{

// A behaviour effect of the actor attribute named by the first interaction
// name: a constant covariate, a changing covariate (read at the effect's
// period) or the current values of another behaviour variable, centred on
// its overall mean. A name bound to several kinds reads as the first of
// them in that order.
class CovariateDependentBehaviorEffect : public BehaviorEffect
{
public:
    using BehaviorEffect::initialize;
    // Binds the variable, then the attribute; std::logic_error "Covariate or
    // dependent behavior variable '" + name + "' expected." when there is
    // none, and when it describes another number of actors than the
    // variable has (the effects read it by the variable's actor indices).
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;

    double covariateValue(int i) const
    {
        return lattribute.value(i, period());
    }

    // What stands in for the attribute where an actor has no alters: the
    // covariate's stored mean, 0 for a behaviour variable.
    double covariateMean() const
    {
        return lattribute.mean();
    }

    bool missingCovariate(int i, int observation) const
    {
        return lattribute.missing(i, observation);
    }

    // For a behaviour variable missing at the observation or the next one;
    // a covariate is tested at the observation only.
    bool missingCovariateEitherEnd(int i, int observation) const
    {
        return lattribute.missingEitherEnd(i, observation);
    }

protected:
    explicit CovariateDependentBehaviorEffect(const EffectInfo* pEffectInfo);

private:
    ActorAttribute lattribute;
};

} // namespace korva

#endif
