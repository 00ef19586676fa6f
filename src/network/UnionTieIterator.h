#ifndef KORVA_NETWORK_UNIONTIEITERATOR_H
#define KORVA_NETWORK_UNIONTIEITERATOR_H

#include "network/GeneralTieIterator.h"

namespace korva
{

// The union of two ascending sources, e.g. an actor's in- and out-neighbours.
class UnionTieIterator : public GeneralTieIterator
{
public:
    UnionTieIterator(ITieIterator& first, ITieIterator& second);
    UnionTieIterator(const UnionTieIterator& other) = default;
    ~UnionTieIterator() override;

    UnionTieIterator* clone() const override;
};

} // namespace korva

#endif
