/*
 * Walks the common out-neighbours of ego and alter in the first network and adds up a function of
 * their in-degrees in the second.
 */
#include "effects/generic/InStarsTimesDegreesFunction.h"

#include <cmath>
#include <utility>

#include "utils/SqrtTable.h"

namespace korva
{

// The parameter is compared within 1e-6 to tolerate rounding; 2 and -1 lie too far apart for both
// flags to be set.
InStarsTimesDegreesFunction::InStarsTimesDegreesFunction(std::string firstNetworkName,
    std::string secondNetworkName, double parameter) :
    MixedNetworkAlterFunction(std::move(firstNetworkName), std::move(secondNetworkName)),
    lroot(std::fabs(parameter - 2) < 1e-6),
    linverse(std::fabs(parameter + 1) < 1e-6),
    lpSqrtTable(SqrtTable::instance())
{
}

double InStarsTimesDegreesFunction::value(int alter) const
{
    const Network& second = *pSecondNetwork();
    double sum = 0;
    for (CommonNeighborIterator iter = firstNetworkInStars(ego(), alter); iter.valid();
         iter.next())
    {
        const int degree = second.inDegree(iter.actor());
        if (lroot)
        {
            sum += lpSqrtTable->sqrt(degree);
        }
        else if (linverse)
        {
            // Adding 1 keeps the term finite for an actor without in-ties: degree 0 gives 1,
            // degree 3 gives 0.25.
            sum += 1.0 / (degree + 1);
        }
        else
        {
            sum += degree;
        }
    }
    return sum;
}

} // namespace korva
