/*
 * Walks the alter's out-ties at each call and compares every receiver's attribute with the ego's.
 * Nothing is stored per ego.
 */
#include "effects/generic/SameCovariateOutTiesFunction.h"

#include <utility>

namespace korva
{

SameCovariateOutTiesFunction::SameCovariateOutTiesFunction(std::string networkName,
    std::string attributeName, bool same, bool excludeMissing) :
    CovariateNetworkAlterFunction(std::move(networkName), std::move(attributeName)),
    lsame(same),
    lexcludeMissing(excludeMissing)
{
}

double SameCovariateOutTiesFunction::value(int alter) const
{
    if (skipped(lexcludeMissing, ego()))
    {
        return 0;
    }
    const double x = covvalue(ego());
    int count = 0;
    for (IncidentTieIterator iter = ties(alter, true); iter.valid(); iter.next())
    {
        const int h = iter.actor();
        // The comparison with lsame keeps equal receivers in one form and unequal ones in the
        // other. The ego, when it is a receiver, equals itself.
        if (!skipped(lexcludeMissing, h) && equalValues(covvalue(h), x) == lsame)
        {
            count++;
        }
    }
    return count;
}

} // namespace korva
