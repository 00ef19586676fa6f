/*
 * Looks up the alter's total or average as refreshed by preprocessEgo and, where the ego has to be
 * left out, subtracts its value instead of walking the ties again.
 */
#include "effects/generic/CovariateDistance2AlterNetworkFunction.h"

#include <utility>

namespace korva
{

CovariateDistance2AlterNetworkFunction::CovariateDistance2AlterNetworkFunction(
    std::string networkName, std::string attributeName, double parameter, bool excludeMissing,
    bool total) :
    CovariateDistance2NetworkFunction(std::move(networkName), std::move(attributeName),
        excludeMissing, true),
    lparameter(parameter),
    lexcludeMissing(excludeMissing),
    ltotal(total)
{
}

double CovariateDistance2AlterNetworkFunction::value(int alter) const
{
    if (lexcludeMissing && missingDummy(alter))
    {
        return 0;
    }
    const double b = ltotal ? totalAlterValue(alter) : averageAlterValue(alter);
    const Network* pNetwork = this->pNetwork();
    if (lparameter != 2.0 || pNetwork->tieValue(alter, ego()) != 1)
    {
        return b;
    }
    const int d = pNetwork->outDegree(alter);
    // Keeps d - 1 from being zero in the division below; the total form returns the mean here too.
    if (d < 2)
    {
        return covmean();
    }
    const double x = covvalue(ego());
    // With none missing, an average of 4 over 3 out-alters and an ego value of 6 give (12 - 6) / 2
    // = 3.
    return ltotal ? b - x : (b * d - x) / (d - 1);
}

} // namespace korva
