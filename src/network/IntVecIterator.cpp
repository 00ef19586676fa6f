/*
 * Hands the range to the base, which copies it, so the vector may change or die during the walk.
 */
#include "network/IntVecIterator.h"

namespace korva
{

IntVecIterator::IntVecIterator(std::vector<int>::const_iterator begin,
                               std::vector<int>::const_iterator end)
    : GeneralTieIterator(begin, end)
{
}

IntVecIterator::~IntVecIterator() = default;

IntVecIterator* IntVecIterator::clone() const
{
    return new IntVecIterator(*this);
}

} // namespace korva
