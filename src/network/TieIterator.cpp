/*
 * Strings the outgoing-tie iterators of senders 0 to n - 1 into one walk. The constructor and
 * next() both end in skipInvalidIterators(), so a valid iterator stands on an actual tie.
 */
#include "network/TieIterator.h"

#include "network/InvalidIteratorException.h"
#include "network/Network.h"

namespace korva
{

TieIterator::TieIterator(const Network* pNetwork) :
    lpNetwork(pNetwork),
    lcurrentSender(0),
    liter(),
    lvalid(false)
{
    if (pNetwork->n() > 0)
    {
        liter = pNetwork->outTies(0);
        lvalid = true;
        skipInvalidIterators();
    }
}

int TieIterator::ego() const
{
    checkValidity();
    return lcurrentSender;
}

int TieIterator::alter() const
{
    checkValidity();
    return liter.actor();
}

int TieIterator::value() const
{
    checkValidity();
    return liter.value();
}

void TieIterator::next()
{
    checkValidity();
    liter.next();
    skipInvalidIterators();
}

void TieIterator::checkValidity() const
{
    if (!lvalid)
    {
        throw InvalidIteratorException();
    }
}

void TieIterator::skipInvalidIterators()
{
    // Loops because several rows in succession may be empty: if only sender 2 has ties, the
    // constructor passes 0 and 1 before it stops.
    while (lvalid && !liter.valid())
    {
        lcurrentSender++;
        if (lcurrentSender >= lpNetwork->n())
        {
            lvalid = false;
        }
        else
        {
            liter = lpNetwork->outTies(lcurrentSender);
        }
    }
}

} // namespace korva
