/*
 * Hands both sources to GeneralTieIterator with the UNION operation; clone() returns a heap copy
 * the caller must delete.
 */
#include "network/UnionTieIterator.h"

namespace korva
{

UnionTieIterator::UnionTieIterator(ITieIterator& first, ITieIterator& second)
    : GeneralTieIterator(first, second, Set_Operation::UNION)
{
}

UnionTieIterator::~UnionTieIterator() = default;

UnionTieIterator* UnionTieIterator::clone() const
{
    return new UnionTieIterator(*this);
}

} // namespace korva
