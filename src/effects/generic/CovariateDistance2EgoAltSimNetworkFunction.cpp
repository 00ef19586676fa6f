/*
 * Chooses between the base's out and in forms of the similarity, both of which read totals that
 * preprocessEgo refreshed for the direction given at construction.
 */
#include "effects/generic/CovariateDistance2EgoAltSimNetworkFunction.h"

#include <utility>

namespace korva
{

CovariateDistance2EgoAltSimNetworkFunction::CovariateDistance2EgoAltSimNetworkFunction(
    std::string networkName, std::string attributeName, bool excludeMissing, bool outgoing) :
    CovariateDistance2NetworkFunction(std::move(networkName), std::move(attributeName),
        excludeMissing, outgoing),
    lexcludeMissing(excludeMissing),
    loutgoing(outgoing)
{
}

double CovariateDistance2EgoAltSimNetworkFunction::value(int alter) const
{
    if (loutgoing)
    {
        // The dummy is false for an alter with no out-ties, so such an alter is still compared,
        // using the attribute mean.
        return lexcludeMissing && missingDummy(alter) ? 0 : varOutAvSimilarity(ego(), alter);
    }
    return lexcludeMissing && missingInDummy(alter) ? 0 : varInAvSimilarity(ego(), alter);
}

} // namespace korva
