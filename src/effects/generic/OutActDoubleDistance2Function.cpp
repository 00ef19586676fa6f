/*
 * Computes one number per ego in preprocessEgo and returns it from value for whatever alter is
 * asked. Initialize has to come first, since it sets the centre and sizes the pair counts that
 * preprocessEgo indexes.
 */
#include "effects/generic/OutActDoubleDistance2Function.h"

#include <algorithm>
#include <utility>

#include "utils/SqrtTable.h"

namespace korva
{

OutActDoubleDistance2Function::OutActDoubleDistance2Function(std::string firstNetworkName,
    std::string secondNetworkName, double parameter, bool inDegree, bool average) :
    MixedNetworkAlterFunction(std::move(firstNetworkName), secondNetworkName),
    lroot(parameter >= 2),
    linDegree(inDegree),
    laverage(average),
    lcentre(0),
    lsecondNetworkName(std::move(secondNetworkName)),
    lpSqrtTable(SqrtTable::instance()),
    lpairCounts(),
    legoValue(0)
{
}

void OutActDoubleDistance2Function::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    MixedNetworkAlterFunction::initialize(pData, pState, period, pCache);
    // Roots apply to the pair counts here and not to the degrees, so the average is left as it is.
    lcentre = observedAverageDegree(pData, lsecondNetworkName, linDegree);
    lpairCounts.assign(pFirstNetwork()->n(), 0);
}

void OutActDoubleDistance2Function::preprocessEgo(int ego)
{
    MixedNetworkAlterFunction::preprocessEgo(ego);
    // Counts of the previous ego would otherwise carry over into the increments below.
    std::fill(lpairCounts.begin(), lpairCounts.end(), 0);
    const Network& second = *pSecondNetwork();
    double sum = 0;
    double total = 0;
    forEachSharedPartner([&](int k, int) {
        // The increments of one k add up to its whole weight, so no second pass over the actors is
        // needed. With roots, four shared partners add 1, 0.41, 0.32 and 0.27, together sqrt(4) =
        // 2; a degree of 5 and a centre of 3 then contribute (5 - 3) * 2 = 4.
        const double c = increase(lpairCounts[k]);
        sum += (degree(second, k, linDegree) - lcentre) * c;
        total += c;
        lpairCounts[k]++;
    });
    // The total is 0 when the ego shares no partner with anyone; the sum is then 0 too and stays
    // so.
    if (laverage && total > 0)
    {
        sum /= total;
    }
    legoValue = sum;
}

double OutActDoubleDistance2Function::value(int) const
{
    return legoValue;
}

double OutActDoubleDistance2Function::increase(int n) const
{
    return lroot ? lpSqrtTable->sqrt(n + 1) - lpSqrtTable->sqrt(n) : 1;
}

} // namespace korva
