#ifndef KORVA_NETWORK_COMMONNEIGHBORITERATOR_H
#define KORVA_NETWORK_COMMONNEIGHBORITERATOR_H

#include "network/ITieIterator.h"
#include "network/IncidentTieIterator.h"
#include "network/InvalidIteratorException.h"

namespace korva
{

// The actors present in both of two incident iterators, ascending, each once.
// Used as a concrete type only: the interface is a private base.
class CommonNeighborIterator : private ITieIterator
{
public:
    CommonNeighborIterator(const IncidentTieIterator& first, const IncidentTieIterator& second);
    CommonNeighborIterator(const CommonNeighborIterator& rhs) = default;
    CommonNeighborIterator& operator=(const CommonNeighborIterator& rhs) = default;
    ~CommonNeighborIterator() override = default;

    void next() override
    {
        if (!valid())
        {
            throw InvalidIteratorException();
        }
        lfirst.next();
        lsecond.next();
        skipMismatches();
    }

    int actor() const override
    {
        if (!valid())
        {
            throw InvalidIteratorException();
        }
        return lfirst.actor();
    }

    // When true, both sources stand on the same actor.
    bool valid() const override
    {
        return lfirst.valid() && lsecond.valid();
    }

    void reset() override;
    int size() const override;
    CommonNeighborIterator* clone() const override;

private:
    // Moves both sources forward to the next actor they share.
    void skipMismatches()
    {
        while (lfirst.valid() && lsecond.valid())
        {
            int second = lsecond.actor();
            if (lfirst.actor() == second)
            {
                return;
            }
            while (lfirst.valid() && lfirst.actor() < second)
            {
                lfirst.next();
            }
            if (!lfirst.valid())
            {
                return;
            }
            int first = lfirst.actor();
            while (lsecond.valid() && lsecond.actor() < first)
            {
                lsecond.next();
            }
        }
    }

    IncidentTieIterator lfirst;
    IncidentTieIterator lsecond;
};

} // namespace korva

#endif
