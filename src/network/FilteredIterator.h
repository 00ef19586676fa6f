#ifndef KORVA_NETWORK_FILTEREDITERATOR_H
#define KORVA_NETWORK_FILTEREDITERATOR_H

#include "network/GeneralTieIterator.h"

namespace korva
{

// The actors of a source that pass a flag array.
class FilteredIterator : public GeneralTieIterator
{
public:
    FilteredIterator(ITieIterator& source, const bool* flags, Filter_Operation operation);
    FilteredIterator(const FilteredIterator& other) = default;
    ~FilteredIterator() override;

    FilteredIterator* clone() const override;
};

} // namespace korva

#endif
