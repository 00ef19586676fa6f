#ifndef KORVA_NETWORK_SINGLEITERATOR_H
#define KORVA_NETWORK_SINGLEITERATOR_H

#include "network/GeneralTieIterator.h"

namespace korva
{

// The list holding one actor (an ego alone).
class SingleIterator : public GeneralTieIterator
{
public:
    explicit SingleIterator(int actor);
    SingleIterator(const SingleIterator& other) = default;
    ~SingleIterator() override;

    SingleIterator* clone() const override;
};

} // namespace korva

#endif
