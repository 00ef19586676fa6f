/*
 * Finds an iterator's positions again by actor number after its map has changed.
 */
#include "network/IncidentTieIterator.h"

namespace korva
{

const SortedTieMap IncidentTieIterator::snoTies;

void IncidentTieIterator::refind() const
{
    lversion = lpMap->version();
    lstart = lpMap->lower_bound(lstartActor);
    // A finished walk stays finished, even if a higher actor has been added since.
    lcurrent = lactor == NO_ACTOR ? lpMap->end() : lpMap->lower_bound(lactor);
    lend = lpMap->end();
}

int IncidentTieIterator::size() const
{
    return -1;
}

IncidentTieIterator* IncidentTieIterator::clone() const
{
    return new IncidentTieIterator(*this);
}

} // namespace korva
