/*
 * Starts the walk past leading missing partners: with values at 1 and 4 and 1 missing, it starts
 * at 4.
 */
#include "data/DyadicCovariateValueIterator.h"

namespace korva
{

DyadicCovariateValueIterator::DyadicCovariateValueIterator(
    const std::map<int, double>& values, const std::set<int>& missings) :
    lcurrent(values.begin()),
    lend(values.end()),
    lmissingCurrent(missings.begin()),
    lmissingEnd(missings.end())
{
    skipMissings();
}

} // namespace korva
