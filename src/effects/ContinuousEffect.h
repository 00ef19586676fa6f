#ifndef KORVA_EFFECTS_CONTINUOUSEFFECT_H
#define KORVA_EFFECTS_CONTINUOUSEFFECT_H

#include "data/ContinuousLongitudinalData.h"
#include "effects/Effect.h"
#include "effects/VariableBinding.h"

namespace korva
{

// One term of the drift of a continuous behaviour variable. For each actor
// it gives a contribution that the continuous simulation weighs by the
// effect's coefficient; for a whole state it gives a statistic, the sum of
// the ego statistics over the actors present at both ends of the period.
//
// The effect reads the state's current values of its variable in place, so
// it sees every move of the simulation. The statistic operations take the
// calculator's array of values, one per actor (0 where missing).
class ContinuousEffect : public Effect, public ContinuousVariableBinding
{
public:
    explicit ContinuousEffect(const EffectInfo* pEffectInfo);
    ~ContinuousEffect() override;

    // Binds the variable's observed data and current values;
    // std::logic_error when either is absent. Overrides call this first.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;

    // Records the ego of the coming calls. Overrides call this first.
    virtual void preprocessEgo(int ego);

    virtual double calculateChangeContribution(int ego) = 0;

    // The sum of egoStatistic over the actors not missing at the period's
    // start or end.
    virtual double evaluationStatistic(double* values);

    // The defaults throw std::runtime_error naming the effect.
    virtual double egoStatistic(int ego, double* values);
    virtual double egoEndowmentStatistic(int ego, const int* difference, double* values);

    int ego() const
    {
        return lego;
    }

    // The weight of the contributions in the drift of the last interval.
    double coefficient() const
    {
        return lcoefficient;
    }

    void coefficient(double value)
    {
        lcoefficient = value;
    }

private:
    int lego;
    double lcoefficient;
};

} // namespace korva

#endif
