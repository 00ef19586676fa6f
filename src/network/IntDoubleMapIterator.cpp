/*
 * Collects the keys of the map range through the base constructor; the doubles are dropped, and
 * later changes to the map do not show.
 */
#include "network/IntDoubleMapIterator.h"

namespace korva
{

IntDoubleMapIterator::IntDoubleMapIterator(std::map<int, double>::const_iterator begin,
                                           std::map<int, double>::const_iterator end)
    : GeneralTieIterator(begin, end)
{
}

IntDoubleMapIterator::~IntDoubleMapIterator() = default;

IntDoubleMapIterator* IntDoubleMapIterator::clone() const
{
    return new IntDoubleMapIterator(*this);
}

} // namespace korva
