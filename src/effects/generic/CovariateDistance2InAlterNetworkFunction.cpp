/*
 * Starts from the total or average over the alter's senders and takes the ego's value out when the
 * ego is one of them. The base is constructed for the incoming direction, so the in-alter tables
 * are the ones kept fresh.
 */
#include "effects/generic/CovariateDistance2InAlterNetworkFunction.h"

#include <utility>

namespace korva
{

CovariateDistance2InAlterNetworkFunction::CovariateDistance2InAlterNetworkFunction(
    std::string networkName, std::string attributeName, bool excludeMissing, bool total) :
    CovariateDistance2NetworkFunction(std::move(networkName), std::move(attributeName),
        excludeMissing, false),
    lexcludeMissing(excludeMissing),
    ltotal(total)
{
}

double CovariateDistance2InAlterNetworkFunction::value(int alter) const
{
    if (lexcludeMissing && missingInDummy(alter))
    {
        return 0;
    }
    const double b = ltotal ? totalInAlterValue(alter) : averageInAlterValue(alter);
    const Network* pNetwork = this->pNetwork();
    if (pNetwork->tieValue(ego(), alter) != 1)
    {
        return b;
    }
    const double x = covvalue(ego());
    if (ltotal)
    {
        return b - x;
    }
    const int d = pNetwork->inDegree(alter);
    // The test for d below 2 avoids dividing by zero. With none missing, an average of 5 over 2
    // senders and an ego value of 4 give (10 - 4) / 1 = 6.
    return d < 2 ? covmean() : (b * d - x) / (d - 1);
}

} // namespace korva
