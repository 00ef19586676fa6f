#ifndef KORVA_EFFECTS_ACTORATTRIBUTE_H
#define KORVA_EFFECTS_ACTORATTRIBUTE_H

#include <string>

namespace korva
{

class BehaviorLongitudinalData;
class ChangingCovariate;
class ConstantCovariate;
class Data;
class State;

// x rounded to the nearest integer, halves away from 0; beyond the range of
// int the nearest end of it, and INT_MIN for NaN, where a plain conversion
// would be undefined.
int roundToInt(double x);

// An actor attribute found by name: a constant covariate, a changing
// covariate, or the current values of a behaviour variable, read as the
// first of them in that order that was found. Every read checks the actor,
// the behaviour values (a bare array) included.
class ActorAttribute
{
public:
    explicit ActorAttribute(std::string name);

    const std::string& name() const
    {
        return lname;
    }

    // Looks the name up anew in the data and the state for the period;
    // std::logic_error "Covariate or dependent behavior variable '" + name +
    // ending when it is neither a covariate nor a behaviour variable with
    // current values.
    void bind(const Data* pData, const State* pState, int period,
        const char* ending = "' expected.");

    // The value as a covariate effect reads it: behaviour values centred on
    // the variable's overall mean.
    double value(int i) const;
    // The value as stored: behaviour values not centred.
    double rawValue(int i) const;
    // The category of i: the behaviour value when the name is a behaviour
    // variable, whatever else it names; otherwise the value rounded.
    int category(int i) const;
    bool missing(int i) const;
    // The covariate's mean, 0 for a behaviour variable (whose values are
    // centred already).
    double mean() const;
    int n() const;
    double minimum() const;
    double maximum() const;
    double similarity(double a, double b) const;
    // The similarity of the actors' stored values.
    double actorSimilarity(int i, int j) const;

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

    // Null when the state holds none.
    const int* behaviorValues() const
    {
        return lbehaviorValues;
    }

private:
    int behaviorValue(int i) const;

    std::string lname;
    int lperiod;
    const ConstantCovariate* lpConstantCovariate;
    const ChangingCovariate* lpChangingCovariate;
    const BehaviorLongitudinalData* lpBehaviorData;
    const int* lbehaviorValues;
};

} // namespace korva

#endif
