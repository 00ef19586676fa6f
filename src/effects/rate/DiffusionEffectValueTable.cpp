/*
 * Caches exponentials in two parallel arrays, one for the values and one for the parameter each
 * was computed with. Setting a new parameter touches no entry; value notices the mismatch and
 * recomputes just the entry asked for.
 */
#include "effects/rate/DiffusionEffectValueTable.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "utils/Utils.h"

namespace korva
{

DiffusionEffectValueTable::DiffusionEffectValueTable(int rows, int columns)
    : lvalues(), lparameters(), lparameter(0.0), lcolumns(columns), lrows(rows)
{
    // Must precede the casts below, which would turn a negative count into a huge size.
    if (rows < 0 || columns < 0)
    {
        throw std::invalid_argument("DiffusionEffectValueTable: negative size " +
            toString(rows) + " x " + toString(columns));
    }
    std::size_t size = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    // Since exp(0) is 1, this fill already agrees with parameter 0 and needs no computing.
    lvalues.assign(size, 1.0);
    lparameters.assign(size, 0.0);
}

DiffusionEffectValueTable::~DiffusionEffectValueTable()
{
}

double DiffusionEffectValueTable::value(int numerator, int denominator)
{
    if (numerator < 1 || numerator > lrows)
    {
        throw std::out_of_range("DiffusionEffectValueTable: the numerator " +
            toString(numerator) + " is not in the range [1," + toString(lrows) + "]");
    }
    if (denominator < 1 || denominator > lcolumns)
    {
        throw std::out_of_range("DiffusionEffectValueTable: the denominator " +
            toString(denominator) + " is not in the range [1," + toString(lcolumns) + "]");
    }
    // With 4 columns, numerator 2 and denominator 3 give entry 1 * 4 + 2 = 6.
    std::size_t entry = static_cast<std::size_t>(numerator - 1) * lcolumns +
        static_cast<std::size_t>(denominator - 1);
    if (lparameters[entry] != lparameter)
    {
        // Multiplying by the double parameter first avoids an integer division: 1 over 2 with
        // parameter 0.5 gives exp(0.25).
        lvalues[entry] = std::exp(numerator * lparameter / denominator);
        lparameters[entry] = lparameter;
    }
    return lvalues[entry];
}

} // namespace korva
