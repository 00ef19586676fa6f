/*
 * Sums centred second-network degrees over the ego's neighbours in the first network. The centre
 * is fixed by initialize, while the sum is worked out afresh at each call of value, which ignores
 * its argument.
 */
#include "effects/generic/OutActDistance2Function.h"

#include <cmath>
#include <utility>


namespace korva
{

OutActDistance2Function::OutActDistance2Function(std::string firstNetworkName,
    std::string secondNetworkName, double parameter, bool firstInTies, bool inDegree,
    bool average) :
    MixedNetworkAlterFunction(std::move(firstNetworkName), secondNetworkName),
    lroot(parameter >= 2),
    lfirstInTies(firstInTies),
    linDegree(inDegree),
    laverage(average),
    lcentre(0),
    lsecondNetworkName(std::move(secondNetworkName))
{
}

void OutActDistance2Function::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    MixedNetworkAlterFunction::initialize(pData, pState, period, pCache);
    const double average = observedAverageDegree(pData, lsecondNetworkName, linDegree);
    // The centre must be on the scale of the degrees it is taken from: an observed average of 4
    // gives 2 with roots. It is the root of the average, not an average of roots.
    lcentre = lroot ? std::sqrt(average) : average;
}

double OutActDistance2Function::value(int) const
{
    const Network& first = *pFirstNetwork();
    const int ego = this->ego();
    return centredSecondDegrees(lfirstInTies ? first.inTies(ego) : first.outTies(ego), -1,
        lroot, linDegree, lcentre, laverage);
}

} // namespace korva
