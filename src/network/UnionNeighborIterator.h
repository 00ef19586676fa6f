/*
 * Merges two ascending incident iterators into one walk without storing the merged actors. The
 * position is simply the pair of their positions: the current actor is the smaller of the two
 * current ones, and next() advances whichever side stands on it. Once one side is exhausted the
 * other is walked alone; once both are, next() and actor() throw.
 */
#ifndef KORVA_NETWORK_UNIONNEIGHBORITERATOR_H
#define KORVA_NETWORK_UNIONNEIGHBORITERATOR_H

#include "network/ITieIterator.h"
#include "network/IncidentTieIterator.h"
#include "network/InvalidIteratorException.h"

namespace korva
{

// Every actor present in at least one of two incident iterators, ascending,
// each once. Used as a concrete type only: the interface is a private base.
class UnionNeighborIterator : private ITieIterator
{
public:
    UnionNeighborIterator(const IncidentTieIterator& first, const IncidentTieIterator& second);
    UnionNeighborIterator(const UnionNeighborIterator& rhs) = default;
    UnionNeighborIterator& operator=(const UnionNeighborIterator& rhs) = default;
    ~UnionNeighborIterator() override = default;

    void next() override
    {
        bool firstValid = lfirst.valid();
        bool secondValid = lsecond.valid();
        if (firstValid && secondValid)
        {
            int first = lfirst.actor();
            int second = lsecond.actor();
            // Both tests hold for equal actors, so a shared actor is left behind on both sides at
            // once. Actors 1, 3 and 3, 5 give 1, 3, 5; advancing one side only would give 3 twice.
            if (first <= second)
            {
                lfirst.next();
            }
            if (second <= first)
            {
                lsecond.next();
            }
        }
        else if (firstValid)
        {
            lfirst.next();
        }
        else if (secondValid)
        {
            lsecond.next();
        }
        else
        {
            throw InvalidIteratorException();
        }
    }

    int actor() const override
    {
        bool firstValid = lfirst.valid();
        bool secondValid = lsecond.valid();
        if (firstValid && secondValid)
        {
            int first = lfirst.actor();
            int second = lsecond.actor();
            return first < second ? first : second;
        }
        if (firstValid)
        {
            return lfirst.actor();
        }
        if (secondValid)
        {
            return lsecond.actor();
        }
        throw InvalidIteratorException();
    }

    bool valid() const override
    {
        return lfirst.valid() || lsecond.valid();
    }

    void reset() override;
    int size() const override;
    UnionNeighborIterator* clone() const override;

private:
    // Copies, so the walk does not move the iterators given to the constructor.
    IncidentTieIterator lfirst;
    IncidentTieIterator lsecond;
};

} // namespace korva

#endif
