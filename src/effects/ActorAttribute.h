#ifndef KORVA_EFFECTS_ACTORATTRIBUTE_H
#define KORVA_EFFECTS_ACTORATTRIBUTE_H

#include <string>

namespace korva
{

class BehaviorLongitudinalData;
class ChangingCovariate;
class ConstantCovariate;
class ContinuousLongitudinalData;
class Data;
class EffectInfo;
class State;

// x rounded to the nearest integer, halves away from 0; beyond the range of
// int the nearest end of it, and INT_MIN for NaN, where a plain conversion
// would be undefined.
int roundToInt(double x);

// An actor attribute found by name: a constant covariate, a changing
// covariate, or the current values of a behaviour or (where the reader
// accepts one) continuous variable, read as the first of them in that order
// that was found. The current values are a bare array: every read of them
// checks the actor. Nothing is owned.
class ActorAttribute
{
public:
    enum Kind
    {
        CONSTANT,
        CHANGING,
        BEHAVIOR,
        CONTINUOUS
    };

    explicit ActorAttribute(std::string name = std::string());

    const std::string& name() const
    {
        return lname;
    }

    // Looks the name up anew in the data and the state for the period, at
    // which the one-period reads below then read; std::logic_error
    // "Covariate or dependent behavior variable '" + name + ending when it
    // is neither a covariate nor a behaviour variable with current values.
    void bind(const Data* pData, const State* pState, int period,
        const char* ending = "' expected.");
    // As an effect binds its attribute: the name is the effect's first
    // interaction name, a continuous variable counts where accepted, and an
    // actor outside a dependent variable is refused naming the effect.
    void bind(const Data* pData, const State* pState, const EffectInfo* pEffectInfo,
        bool acceptContinuous);

    Kind kind() const
    {
        return lkind;
    }

    // The value as a covariate effect reads it: a changing covariate at the
    // period, dependent variables centred on their overall mean.
    double value(int i) const
    {
        return value(i, lperiod);
    }

    double value(int i, int period) const;

    // The value as stored: dependent variables not centred.
    double rawValue(int i) const
    {
        return rawValue(i, lperiod);
    }

    double rawValue(int i, int period) const;
    // The category of i: the behaviour value when the name is a behaviour
    // variable, whatever else it names; otherwise the value rounded.
    int category(int i) const;

    // A changing covariate's or a dependent variable's flag at the
    // observation.
    bool missing(int i) const
    {
        return missing(i, lperiod);
    }

    bool missing(int i, int observation) const;
    // For a period's two ends: a dependent variable missing at the
    // observation or the next one; a covariate as above.
    bool missingEitherEnd(int i, int observation) const;
    // The covariate's mean, 0 for a dependent variable (whose values are
    // centred already).
    double mean() const;
    int n() const;
    double minimum() const;
    double maximum() const;
    double similarity(double a, double b) const;

    // The similarity of the actors' stored values.
    double actorSimilarity(int i, int j) const
    {
        return actorSimilarity(i, j, lperiod);
    }

    double actorSimilarity(int i, int j, int period) const;

    const ConstantCovariate* pConstantCovariate() const
    {
        return lpConstantCovariate;
    }

    const ChangingCovariate* pChangingCovariate() const
    {
        return lpChangingCovariate;
    }

    const BehaviorLongitudinalData* pBehaviorData() const
    {
        return lpBehaviorData;
    }

    // Null unless a continuous variable is accepted.
    const ContinuousLongitudinalData* pContinuousData() const
    {
        return lpContinuousData;
    }

    // Null when the state holds none.
    const int* behaviorValues() const
    {
        return lbehaviorValues;
    }

private:
    void lookUp(const Data* pData, const State* pState, bool acceptContinuous,
        const char* ending);
    void checkActor(int i, int n) const;
    int behaviorValue(int i) const;
    double continuousValue(int i) const;

    std::string lname;
    // Named in the refusal of an actor; null for a reader that is no effect.
    const EffectInfo* lpEffectInfo;
    int lperiod;
    const ConstantCovariate* lpConstantCovariate;
    const ChangingCovariate* lpChangingCovariate;
    const BehaviorLongitudinalData* lpBehaviorData;
    const ContinuousLongitudinalData* lpContinuousData;
    const int* lbehaviorValues;
    const double* lcontinuousValues;
    Kind lkind;
};

} // namespace korva

#endif
