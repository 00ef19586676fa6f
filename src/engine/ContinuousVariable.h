#ifndef KORVA_ENGINE_CONTINUOUSVARIABLE_H
#define KORVA_ENGINE_CONTINUOUSVARIABLE_H

#include <vector>

#include "utils/NamedObject.h"

namespace korva
{

class ContinuousEffect;
class ContinuousLongitudinalData;
class EpochSimulation;
class Function;
class SimulationActorSet;

// The simulated form of one continuous behaviour variable: a real value per
// actor that moves, for all actors at once, by the exact discretisation of
// a linear stochastic differential equation whenever the period's clock
// moves. The drift is the coefficient-weighted sum of the contributions of
// the variable's continuous effects; the simulation's SdeSimulation sets
// the coefficients of each interval and draws the random component.
class ContinuousVariable : public NamedObject
{
public:
    // The simulated actor set comes from the simulation, which must hold it.
    ContinuousVariable(ContinuousLongitudinalData* pData, EpochSimulation* pSimulation);
    virtual ~ContinuousVariable();

    ContinuousVariable(const ContinuousVariable&) = delete;
    ContinuousVariable& operator=(const ContinuousVariable&) = delete;

    // Builds one effect per evaluation effect of the model, in its order.
    // An effect that is not a continuous effect is an R error naming it.
    void initializeFunction();

    // The values observed at the start of the period, distance 0.
    void initialize(int period);

    int n() const
    {
        return static_cast<int>(lvalues.size());
    }

    int id() const;

    double value(int i) const
    {
        return lvalues[i];
    }

    void value(int i, double x)
    {
        lvalues[i] = x;
    }

    // One value per actor, owned by the variable.
    const double* values() const
    {
        return lvalues.data();
    }

    double simulatedDistance() const
    {
        return lsimulatedDistance;
    }

    void simulatedDistance(double distance)
    {
        lsimulatedDistance = distance;
    }

    double basicScale() const
    {
        return lbasicScale;
    }

    ContinuousLongitudinalData* pData() const
    {
        return lpData;
    }

    const SimulationActorSet* pActorSet() const
    {
        return lpActorSet;
    }

    const Function* pFunction() const
    {
        return lpFunction;
    }

    // The effects of the function, in its order.
    const std::vector<ContinuousEffect*>& rEffects() const
    {
        return leffects;
    }

    // The contribution of every effect for every actor, from the current
    // values.
    void calculateEffectContribution();

    // Effect k's last contribution for actor i.
    double contribution(int i, int k) const
    {
        return lcontributions[i][k];
    }

    // The coefficient-weighted sum of actor i's last contributions.
    double totalFunctionContribution(int i) const;

    // Moves every actor over an interval whose coefficients are set: the
    // drift from the values before the move plus one normal draw per actor
    // in actor order, active or not; then the interval's scores when the
    // model asks for scores.
    void update(double dt);

    // Adds the scores of one interval, given each actor's drift and random
    // component: to the simulation's effect scores and its scale score.
    void accumulateScores(const std::vector<double>& deterministic,
        const std::vector<double>& random, double dt);

private:
    EpochSimulation* lpSimulation;
    const SimulationActorSet* lpActorSet;
    int lperiod;
    ContinuousLongitudinalData* lpData;
    std::vector<double> lvalues;
    double lsimulatedDistance;
    Function* lpFunction;
    std::vector<ContinuousEffect*> leffects;
    double lbasicScale;
    std::vector<std::vector<double>> lcontributions;
    // Work arrays of update.
    std::vector<double> ldeterministic;
    std::vector<double> lrandom;
};

} // namespace korva

#endif
