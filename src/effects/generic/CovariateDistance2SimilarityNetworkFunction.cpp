/*
 * Compares two entries of the base's outgoing table, the ego's and the alter's, both refreshed by
 * the latest preprocessEgo.
 */
#include "effects/generic/CovariateDistance2SimilarityNetworkFunction.h"

#include <utility>

namespace korva
{

CovariateDistance2SimilarityNetworkFunction::CovariateDistance2SimilarityNetworkFunction(
    std::string networkName, std::string attributeName, bool excludeMissing) :
    CovariateDistance2NetworkFunction(std::move(networkName), std::move(attributeName),
        excludeMissing, true),
    lexcludeMissing(excludeMissing)
{
}

double CovariateDistance2SimilarityNetworkFunction::value(int alter) const
{
    // An actor without out-alters is not marked missing, so its average, the attribute mean, is
    // still compared.
    if (lexcludeMissing && (missingDummy(alter) || missingDummy(ego())))
    {
        return 0;
    }
    return similarityAvAlt(ego(), alter);
}

} // namespace korva
