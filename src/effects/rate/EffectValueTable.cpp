/*
 * Refreshes entries lazily: after the parameter becomes 0.5, the first value(3) with an identity
 * transform stores exp(1.5), and later reads return it until the parameter changes again.
 */
#include "effects/rate/EffectValueTable.h"

#include <cmath>
#include <stdexcept>

#include "utils/Utils.h"

namespace korva
{

EffectValueTable::EffectValueTable(int size, double (*f)(int))
    : lf(f), lvalues(), lparameters(), lparameter(0.0)
{
    if (size < 0)
    {
        throw std::invalid_argument("EffectValueTable: negative size " + toString(size));
    }
    // The transform is first called on a later read, so a null one is refused here.
    if (!f)
    {
        throw std::invalid_argument("EffectValueTable: null transform");
    }
    lvalues.assign(size, 1.0);
    lparameters.assign(size, 0.0);
}

EffectValueTable::~EffectValueTable()
{
}

double EffectValueTable::value(int i)
{
    if (i < 0 || i >= size())
    {
        throw std::out_of_range("EffectValueTable: the index " + toString(i) +
            " is not in the range [0," + toString(size()) + ")");
    }
    if (lparameters[i] != lparameter)
    {
        lvalues[i] = std::exp(lf(i) * lparameter);
        lparameters[i] = lparameter;
    }
    return lvalues[i];
}

} // namespace korva
