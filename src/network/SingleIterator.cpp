/*
 * Hands its one actor to the base constructor and clones by copying itself.
 */
#include "network/SingleIterator.h"

namespace korva
{

SingleIterator::SingleIterator(int actor)
    : GeneralTieIterator(actor)
{
}

SingleIterator::~SingleIterator() = default;

SingleIterator* SingleIterator::clone() const
{
    return new SingleIterator(*this);
}

} // namespace korva
