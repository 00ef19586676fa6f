/*
 * Hands the alter's first-network ties to the base class's degree sum, with the ego as the skipped
 * actor. The centre is computed once in initialize and is the same for every ego and alter.
 */
#include "effects/generic/MixedThreePathFunction.h"

#include <cmath>
#include <utility>


namespace korva
{

MixedThreePathFunction::MixedThreePathFunction(std::string firstNetworkName,
    std::string secondNetworkName, double parameter, bool alterInTies, bool inDegree,
    bool average) :
    MixedNetworkAlterFunction(std::move(firstNetworkName), secondNetworkName),
    lroot(parameter == 2 || parameter == 4),
    lcentred(parameter >= 3),
    lalterInTies(alterInTies),
    linDegree(inDegree),
    laverage(average),
    lcentre(0),
    lsecondNetworkName(std::move(secondNetworkName))
{
}

void MixedThreePathFunction::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    MixedNetworkAlterFunction::initialize(pData, pState, period, pCache);
    const double average = observedAverageDegree(pData, lsecondNetworkName, linDegree);
    // With an observed average of 9, parameter 3 gives a centre of 9, parameter 4 gives 3, and
    // parameters 1 and 2 give 0.
    lcentre = !lcentred ? 0 : lroot ? std::sqrt(average) : average;
}

double MixedThreePathFunction::value(int alter) const
{
    const Network& first = *pFirstNetwork();
    return centredSecondDegrees(lalterInTies ? first.inTies(alter) : first.outTies(alter),
        ego(), lroot, linDegree, lcentre, laverage);
}

} // namespace korva
