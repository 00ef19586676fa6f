/*
 * Compares the ego's first attribute with the alter's second, read through the base class once it
 * is bound, and scores a match as 1.
 */
#include "effects/generic/DoubleEqualCovariateFunction.h"

#include <utility>

namespace korva
{

DoubleEqualCovariateFunction::DoubleEqualCovariateFunction(std::string firstName,
    std::string secondName, bool excludeMissing) :
    DoubleCovariateFunction(std::move(firstName), std::move(secondName)),
    lexcludeMissing(excludeMissing)
{
}

double DoubleEqualCovariateFunction::value(int alter) const
{
    const int e = ego();
    if (lexcludeMissing && (firstMissing(e) || secondMissing(alter)))
    {
        return 0;
    }
    // The alter's value is not rounded: a value between categories matches none.
    const bool match = static_cast<double>(firstCovariateIntValue(e)) ==
            secondCovariateValue(alter) &&
        secondCovariateIntValue(alter) > 0;
    // An ego value of 1.8 rounds to 2 and matches an alter value of 2, but not one of 1.8.
    return match ? 1 : 0;
}

} // namespace korva
