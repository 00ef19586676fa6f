/*
 * Rewinds and copies the pair of iterators behind the union; the size is reported as -1 instead of
 * being counted.
 */
#include "network/UnionNeighborIterator.h"

namespace korva
{

UnionNeighborIterator::UnionNeighborIterator(const IncidentTieIterator& first,
    const IncidentTieIterator& second) :
    lfirst(first),
    lsecond(second)
{
}

void UnionNeighborIterator::reset()
{
    lfirst.reset();
    lsecond.reset();
}

int UnionNeighborIterator::size() const
{
    return -1;
}

UnionNeighborIterator* UnionNeighborIterator::clone() const
{
    return new UnionNeighborIterator(*this);
}

} // namespace korva
