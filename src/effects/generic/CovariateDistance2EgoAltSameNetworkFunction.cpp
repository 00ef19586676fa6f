/*
 * Walks the alter's ties in the chosen direction and compares the values found with the ego's,
 * giving a share or a 0/1 indicator. It works from the network and the attribute directly, not
 * from the totals and averages the base refreshes.
 */
#include "effects/generic/CovariateDistance2EgoAltSameNetworkFunction.h"

#include <utility>

namespace korva
{

CovariateDistance2EgoAltSameNetworkFunction::CovariateDistance2EgoAltSameNetworkFunction(
    std::string networkName, std::string attributeName, bool excludeMissing, bool outgoing,
    double parameter) :
    CovariateDistance2NetworkFunction(std::move(networkName), std::move(attributeName),
        excludeMissing, outgoing),
    lexcludeMissing(excludeMissing),
    loutgoing(outgoing),
    lindicator(roundToInt(parameter) == 0)
{
}

double CovariateDistance2EgoAltSameNetworkFunction::value(int alter) const
{
    const Network* pNetwork = this->pNetwork();
    const int degree = loutgoing ? pNetwork->outDegree(alter) : pNetwork->inDegree(alter);
    const int e = ego();
    // A missing ego gives 0 whether or not missing values are excluded.
    if (degree <= 0 || missing(e))
    {
        return 0;
    }
    const double x = covvalue(e);
    int counted = 0;
    int matches = 0;
    for (IncidentTieIterator iter = ties(alter, loutgoing); iter.valid(); iter.next())
    {
        const int h = iter.actor();
        // The ego would match itself and raise the share.
        if (h == e || skipped(lexcludeMissing, h))
        {
            continue;
        }
        counted++;
        matches += covvalue(h) == x;
    }
    if (lindicator)
    {
        return matches > 0 ? 1 : 0;
    }
    // With ties to the ego and three others, two of them matching, the share is 2/3; a tie to the
    // ego alone leaves nothing counted and gives 0.
    return counted == 0 ? 0 : static_cast<double>(matches) / counted;
}

} // namespace korva
