#ifndef KORVA_EFFECTS_DIFFUSIONEFFECTVALUETABLE_H
#define KORVA_EFFECTS_DIFFUSIONEFFECTVALUETABLE_H

#include <vector>

namespace korva
{

// A memo of exp(a * parameter / b) for 1 <= a <= rows and 1 <= b <= columns,
// refreshed lazily per entry after the parameter changed, as in
// EffectValueTable.
class DiffusionEffectValueTable
{
public:
    // Every entry starts as 1 computed with parameter 0.
    // std::invalid_argument for a negative row or column count.
    DiffusionEffectValueTable(int rows, int columns);
    virtual ~DiffusionEffectValueTable();

    // std::out_of_range when numerator or denominator is outside its range.
    double value(int numerator, int denominator);

    void parameter(double parameter)
    {
        lparameter = parameter;
    }

    double parameter() const
    {
        return lparameter;
    }

private:
    // Row-major, entry (a - 1) * columns + (b - 1).
    std::vector<double> lvalues;
    std::vector<double> lparameters;
    double lparameter;
    int lcolumns;
    int lrows;
};

} // namespace korva

#endif
