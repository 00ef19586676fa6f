#ifndef KORVA_EFFECTS_BEHAVIORRATEEFFECT_H
#define KORVA_EFFECTS_BEHAVIORRATEEFFECT_H

#include "effects/BehaviorVariableBinding.h"
#include "effects/Effect.h"

namespace korva
{

// The base of the factors of a behaviour variable's rate: binds the
// variable's observed data, the state's current values (read in place) and
// the observed values at the start of the period.
class BehaviorRateEffect : public Effect, public BehaviorVariableBinding
{
public:
    explicit BehaviorRateEffect(const EffectInfo* pEffectInfo);

    // std::logic_error when the data or the state lacks the variable.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;

    // The actor's term of the rate; here std::runtime_error.
    virtual double calculateContribution(int i) const;
};

} // namespace korva

#endif
