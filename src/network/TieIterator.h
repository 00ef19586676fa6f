#ifndef KORVA_NETWORK_TIEITERATOR_H
#define KORVA_NETWORK_TIEITERATOR_H

#include "network/IncidentTieIterator.h"

namespace korva
{

class Network;

// Walks all ties of a network, by sender and then by receiver. A plain
// value type; refers into the network, which it does not own.
class TieIterator
{
public:
    explicit TieIterator(const Network* pNetwork);

    int ego() const;
    int alter() const;
    int value() const;

    bool valid() const
    {
        return lvalid;
    }

    void next();
    // Throws InvalidIteratorException when the iterator is not valid.
    void checkValidity() const;

private:
    // Moves past exhausted rows to the next sender with ties, or becomes
    // invalid after the last sender.
    void skipInvalidIterators();

    const Network* lpNetwork;
    int lcurrentSender;
    IncidentTieIterator liter;
    bool lvalid;
};

} // namespace korva

#endif
