/*
 * The base constructor does the whole filtering and stores the passing actors, so neither source
 * nor flags is needed afterwards.
 */
#include "network/FilteredIterator.h"

namespace korva
{

FilteredIterator::FilteredIterator(ITieIterator& source, const bool* flags,
                                   Filter_Operation operation)
    : GeneralTieIterator(source, flags, operation)
{
}

FilteredIterator::~FilteredIterator() = default;

FilteredIterator* FilteredIterator::clone() const
{
    return new FilteredIterator(*this);
}

} // namespace korva
