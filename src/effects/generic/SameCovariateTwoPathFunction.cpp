/*
 * Rejects skipped alters with 0 and leaves the counting of middle actors to the base's
 * countMatching, steered by the two flags that are fixed at construction.
 */
#include "effects/generic/SameCovariateTwoPathFunction.h"

#include <utility>

namespace korva
{

SameCovariateTwoPathFunction::SameCovariateTwoPathFunction(std::string networkName,
    std::string attributeName, bool same, bool excludeMissing) :
    CovariateNetworkAlterFunction(std::move(networkName), std::move(attributeName)),
    lsame(same),
    lexcludeMissing(excludeMissing)
{
}

double SameCovariateTwoPathFunction::value(int alter) const
{
    if (skipped(lexcludeMissing, alter))
    {
        return 0;
    }
    return countMatching(alter, true, false, lexcludeMissing, lsame);
}

} // namespace korva
