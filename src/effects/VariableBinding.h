#ifndef KORVA_EFFECTS_VARIABLEBINDING_H
#define KORVA_EFFECTS_VARIABLEBINDING_H

#include <string>

namespace korva
{

class ContinuousLongitudinalData;
class Data;
class State;

// The observed data of the dependent variable that an effect works on and
// the state's current values of it, read in place so that the effect sees
// every change of the simulation, with the reads its effects share. A base
// of the effect classes; nothing is owned.
template<class VariableData, class Value>
class VariableBinding
{
public:
    // The number of actors of the variable (bound data required).
    int n() const
    {
        return lpData->n();
    }

    Value value(int i) const
    {
        return lvalues[i];
    }

    // Centred on the observed overall mean.
    double centeredValue(int i) const
    {
        return lvalues[i] - lpData->overallMean();
    }

    // The sum of the centred values of the actors that the iterator walks.
    template<class Iterator>
    double centeredSum(Iterator iter) const
    {
        double sum = 0;
        for (; iter.valid(); iter.next())
        {
            sum += centeredValue(iter.actor());
        }
        return sum;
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

protected:
    VariableBinding() : lpData(nullptr), lvalues(nullptr)
    {
    }

    ~VariableBinding() = default;

    // Binds the variable of the name in the data, then the state's values
    // of it; std::logic_error "Data for behavior variable '" + name + "'
    // expected." when the data lack it, and "Values of behavior (or
    // continuous) variable '" + name + "' expected." when the state lacks
    // values for a variable with actors: every read would go through them.
    void bindVariable(const Data* pData, const State* pState, const std::string& name);

    const VariableData* pVariableData() const
    {
        return lpData;
    }

    // Whether data and, for a variable with actors, values are bound.
    bool bound() const
    {
        return lpData && (lvalues || lpData->n() == 0);
    }

private:
    const VariableData* lpData;
    const Value* lvalues;
};

using ContinuousVariableBinding = VariableBinding<ContinuousLongitudinalData, double>;

} // namespace korva

#endif
