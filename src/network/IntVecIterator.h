#ifndef KORVA_NETWORK_INTVECITERATOR_H
#define KORVA_NETWORK_INTVECITERATOR_H

#include "network/GeneralTieIterator.h"

namespace korva
{

// A copy of a range of an int vector, in the vector's order (not sorted).
class IntVecIterator : public GeneralTieIterator
{
public:
    IntVecIterator(std::vector<int>::const_iterator begin,
                   std::vector<int>::const_iterator end);
    IntVecIterator(const IntVecIterator& other) = default;
    ~IntVecIterator() override;

    IntVecIterator* clone() const override;
};

} // namespace korva

#endif
