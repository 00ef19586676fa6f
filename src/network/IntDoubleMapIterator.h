#ifndef KORVA_NETWORK_INTDOUBLEMAPITERATOR_H
#define KORVA_NETWORK_INTDOUBLEMAPITERATOR_H

#include "network/GeneralTieIterator.h"

namespace korva
{

// The keys of a range of a map from int to double, ascending.
class IntDoubleMapIterator : public GeneralTieIterator
{
public:
    IntDoubleMapIterator(std::map<int, double>::const_iterator begin,
                         std::map<int, double>::const_iterator end);
    IntDoubleMapIterator(const IntDoubleMapIterator& other) = default;
    ~IntDoubleMapIterator() override;

    IntDoubleMapIterator* clone() const override;
};

} // namespace korva

#endif
