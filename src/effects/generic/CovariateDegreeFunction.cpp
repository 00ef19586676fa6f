/*
 * Walks the ties of one actor at each call and adds up the neighbours' attribute values, storing
 * nothing between calls.
 */
#include "effects/generic/CovariateDegreeFunction.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace korva
{

CovariateDegreeFunction::CovariateDegreeFunction(std::string networkName,
    std::string attributeName, bool excludeMissing, bool inTies, bool ofEgo, bool squareRoot) :
    CovariateNetworkAlterFunction(std::move(networkName), std::move(attributeName)),
    lexcludeMissing(excludeMissing),
    linTies(inTies),
    lofEgo(ofEgo),
    lsquareRoot(squareRoot)
{
}

double CovariateDegreeFunction::value(int alter) const
{
    // The alter is tested even when the ties summed are the ego's.
    if (skipped(lexcludeMissing, alter))
    {
        return 0;
    }
    double sum = 0;
    for (IncidentTieIterator iter = ties(lofEgo ? ego() : alter, !linTies); iter.valid();
         iter.next())
    {
        if (!skipped(lexcludeMissing, iter.actor()))
        {
            sum += covvalue(iter.actor());
        }
    }
    if (!lsquareRoot)
    {
        return sum;
    }
    // The test is on the sum, not on single values: 5 and -1 pass and give 2, while a negative sum
    // would make the square root NaN.
    if (sum < 0)
    {
        throw std::logic_error("param. 2 for mixed degree effect: only for covariate >= 0.");
    }
    return std::sqrt(sum);
}

} // namespace korva
