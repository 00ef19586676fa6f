#ifndef KORVA_EFFECTS_EFFECTVALUETABLE_H
#define KORVA_EFFECTS_EFFECTVALUETABLE_H

#include <vector>

namespace korva
{

// A memo of exp(parameter * f(i)) for the indices 0 .. size - 1. Each entry
// remembers the parameter it was computed with and is recomputed on its next
// read after the parameter changed, so a parameter change costs one exp per
// entry actually read afterwards.
class EffectValueTable
{
public:
    // Every entry starts as 1 computed with parameter 0, which is consistent.
    // std::invalid_argument for a negative size or a null transform.
    EffectValueTable(int size, double (*f)(int));
    virtual ~EffectValueTable();

    // std::out_of_range for an index outside [0, size).
    double value(int i);

    void parameter(double parameter)
    {
        lparameter = parameter;
    }

    double parameter() const
    {
        return lparameter;
    }

    int size() const
    {
        return static_cast<int>(lvalues.size());
    }

private:
    double (*lf)(int);
    std::vector<double> lvalues;
    // The parameter each value was last computed with; compared exactly, so
    // a NaN parameter never matches and is recomputed on every read.
    std::vector<double> lparameters;
    double lparameter;
};

} // namespace korva

#endif
