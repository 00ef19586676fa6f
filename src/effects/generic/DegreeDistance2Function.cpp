/*
 * Sums or averages the centred degrees of the ego's neighbours. The four-argument initialize has
 * to run first, as it sets the centre from the observed data, while value reads the degrees from
 * the bound network. The alter plays no part, so an ego has one value for all its alters.
 */
#include "effects/generic/DegreeDistance2Function.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"
#include "utils/SqrtTable.h"

namespace korva
{

DegreeDistance2Function::DegreeDistance2Function(std::string name, double parameter,
    bool firstIn, bool degreeIn, bool average) :
    NetworkAlterFunction(std::move(name)),
    lroot(parameter >= 2),
    lfirstIn(firstIn),
    ldegreeIn(degreeIn),
    laverage(average),
    lcentre(0),
    lpSqrtTable(SqrtTable::instance())
{
}

void DegreeDistance2Function::initialize(const Data* pData, State* pState, int period,
    Cache* pCache)
{
    NetworkAlterFunction::initialize(pData, pState, period, pCache);
    const NetworkLongitudinalData* pNetworkData = pData->pNetworkData(name());
    if (!pNetworkData)
    {
        throw std::logic_error("Network data for " + name() + " expected.");
    }
    lcentre = ldegreeIn ? pNetworkData->averageInDegree() : pNetworkData->averageOutDegree();
    if (lroot)
    {
        // The root of the average, not the average of roots: an average degree of 4 gives the
        // centre 2.
        lcentre = std::sqrt(lcentre);
    }
}

double DegreeDistance2Function::value(int) const
{
    const Network* pNetwork = this->pNetwork();
    double sum = 0;
    int count = 0;
    for (IncidentTieIterator iter = lfirstIn ? pNetwork->inTies(ego()) : pNetwork->outTies(ego());
         iter.valid(); iter.next())
    {
        const int h = iter.actor();
        const int degree = ldegreeIn ? pNetwork->inDegree(h) : pNetwork->outDegree(h);
        // The centre comes off once per neighbour: degrees 3 and 5 with centre 2 give the sum 1 +
        // 3 = 4 and the mean 2.
        sum += (lroot ? lpSqrtTable->sqrt(degree) : degree) - lcentre;
        count++;
    }
    // Without neighbours the mean would be 0 / 0, which is not a number.
    if (count == 0)
    {
        return 0;
    }
    return laverage ? sum / count : sum;
}

} // namespace korva
