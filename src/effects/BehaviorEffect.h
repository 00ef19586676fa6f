#ifndef KORVA_EFFECTS_BEHAVIOREFFECT_H
#define KORVA_EFFECTS_BEHAVIOREFFECT_H

#include <string>
#include <utility>

#include "effects/BehaviorVariableBinding.h"
#include "effects/Effect.h"

namespace korva
{

// The interface of every effect on a discrete behaviour variable. It binds
// the effect to the variable's observed data, to the state's current values
// (read in place, so the effect sees every change of the simulation) and to
// the observed values at the start of the period. The kinds add no virtual
// operations of their own.
//
// The statistic operations take the arrays the statistic calculator fills:
// currentValues[i] is actor i's end value minus the observed overall mean,
// difference[i] its start value minus its end value (so positive entries
// are decreases), both 0 for an actor missing at either end of the period.
// The per-actor arrays are the caller's, freed with delete[]; entries of
// actors that a loop skips are 0.
class BehaviorEffect : public Effect, public BehaviorVariableBinding
{
public:
    explicit BehaviorEffect(const EffectInfo* pEffectInfo);
    ~BehaviorEffect() override;

    // Binds data, initial values and current values for the variable named
    // by the description; std::logic_error when the data or the state lacks
    // the variable. Overrides call this first.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    // The form for effects comparing two states; here the second is ignored.
    virtual void initialize(const Data* pData, State* pState, State* pState2, int period,
        Cache* pCache);

    // Called for the ego of the coming contributions. Overrides call this
    // first.
    virtual void preprocessEgo(int ego);

    // The change of the actor's function when its value changes by the
    // difference, the other values fixed.
    virtual double calculateChangeContribution(int actor, int difference) = 0;

    // The evaluation statistic skips actors missing at the start or the end
    // of the period, the endowment statistic those missing at the start.
    virtual double evaluationStatistic(double* currentValues);
    virtual std::pair<double, double*> evaluationStatistic(double* currentValues,
        bool actorStatistics);
    virtual double endowmentStatistic(const int* difference, double* currentValues);
    virtual std::pair<double, double*> endowmentStatistic(const int* difference,
        double* currentValues, bool actorStatistics);
    // Minus the endowment statistic of the negated difference: an increase
    // is scored as the decrease that would undo it. The difference array is
    // negated during the call and restored before it returns (also when it
    // throws).
    virtual double creationStatistic(int* difference, double* currentValues);
    virtual std::pair<double, double*> creationStatistic(int* difference,
        double* currentValues, bool actorStatistics);

    // Per-actor statistics; the defaults throw std::runtime_error.
    virtual double egoStatistic(int ego, double* currentValues);
    virtual double egoEndowmentStatistic(int ego, const int* difference,
        double* currentValues);

    // Hooks of the statistic loops.
    virtual void initializeStatisticCalculation();
    virtual void cleanupStatisticCalculation();

    int ego() const
    {
        return lego;
    }

protected:
    // For overrides of the statistic sums: std::logic_error when the effect
    // is unbound, std::invalid_argument for a missing array (a null
    // difference stands for none needed).
    void checkStatisticArguments(const double* currentValues, const int* difference,
        bool differenceNeeded) const;

private:
    // The loops of the evaluation and endowment statistics.
    template<class Skip, class Statistic>
    std::pair<double, double*> statisticLoop(bool actorStatistics, Skip skip,
        Statistic statistic);

    int lego;
};

} // namespace korva

#endif
