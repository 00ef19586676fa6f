/*
 * Walks two ascending tie iterators in step, stopping at actors both hold; construction and reset
 * skip ahead so that the first shared actor is current at once.
 */
#include "network/CommonNeighborIterator.h"

namespace korva
{

CommonNeighborIterator::CommonNeighborIterator(const IncidentTieIterator& first,
    const IncidentTieIterator& second) :
    lfirst(first),
    lsecond(second)
{
    skipMismatches();
}

void CommonNeighborIterator::reset()
{
    lfirst.reset();
    lsecond.reset();
    skipMismatches();
}

int CommonNeighborIterator::size() const
{
    // The number of shared actors is unknown without a walk.
    return -1;
}

CommonNeighborIterator* CommonNeighborIterator::clone() const
{
    return new CommonNeighborIterator(*this);
}

} // namespace korva
