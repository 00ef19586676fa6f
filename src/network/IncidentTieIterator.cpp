#include "network/IncidentTieIterator.h"

namespace korva
{

// Value-initialised map iterators compare equal, so start, position and end
// coincide and the iterator is never valid.
IncidentTieIterator::IncidentTieIterator() :
    lstart(),
    lcurrent(),
    lend()
{
}

IncidentTieIterator::IncidentTieIterator(const std::map<int, int>& ties) :
    lstart(ties.begin()),
    lcurrent(lstart),
    lend(ties.end())
{
}

IncidentTieIterator::IncidentTieIterator(const std::map<int, int>& ties, int lowerBound) :
    lstart(ties.lower_bound(lowerBound)),
    lcurrent(lstart),
    lend(ties.end())
{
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
