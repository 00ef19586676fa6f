#ifndef KORVA_EFFECTS_BEHAVIORRATEEFFECT_H
#define KORVA_EFFECTS_BEHAVIORRATEEFFECT_H

#include "data/BehaviorLongitudinalData.h"
#include "effects/Effect.h"

namespace korva
{

// The base of the factors of a behaviour variable's rate: binds the
// variable's observed data, the state's current values (read in place) and
// the observed values at the start of the period.
class BehaviorRateEffect : public Effect
{
public:
    explicit BehaviorRateEffect(const EffectInfo* pEffectInfo);

    // std::logic_error when the data or the state lacks the variable.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;

    // The actor's term of the rate; here std::runtime_error.
    virtual double calculateContribution(int i) const;

    int n() const
    {
        return lpData->n();
    }

    int value(int i) const
    {
        return lcurrentValues[i];
    }

    int initialValue(int i) const
    {
        return linitialValues[i];
    }

    double overallCenterMean() const
    {
        return lpData->overallMean();
    }

    double centeredValue(int i) const
    {
        return lcurrentValues[i] - lpData->overallMean();
    }

    bool missing(int observation, int i) const
    {
        return lpData->missing(observation, i);
    }

    double range() const
    {
        return lpData->range();
    }

    double similarity(double a, double b) const
    {
        return lpData->similarity(a, b);
    }

    double similarityMean() const
    {
        return lpData->similarityMean();
    }

    double variance() const
    {
        return lpData->variance();
    }

private:
    const BehaviorLongitudinalData* lpData;
    const int* lcurrentValues;
    const int* linitialValues;
};

} // namespace korva

#endif
