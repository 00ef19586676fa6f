#ifndef KORVA_NETWORK_INCIDENTTIEITERATOR_H
#define KORVA_NETWORK_INCIDENTTIEITERATOR_H

#include <climits>

#include "network/ITieIterator.h"
#include "network/InvalidIteratorException.h"
#include "network/SortedTieMap.h"

namespace korva
{

// Walks one row or column map of a network (actor index to tie value) in
// ascending actor order. Refers into the map; owns and copies nothing. Like
// an iterator of a tree map it stays usable while ties are added or removed
// anywhere in the map except at the entry it stands on: when the map's
// version has changed, it finds its entry again by the actor it remembers.
class IncidentTieIterator : public ITieIterator
{
public:
    // Bound to no map: never valid.
    IncidentTieIterator() :
        lpMap(&snoTies),
        lstartActor(INT_MIN),
        lversion(snoTies.version()),
        lactor(NO_ACTOR),
        lstart(nullptr),
        lcurrent(nullptr),
        lend(nullptr)
    {
    }

    explicit IncidentTieIterator(const SortedTieMap& ties) :
        IncidentTieIterator(ties, INT_MIN)
    {
    }

    // Starts (and resets) at the first actor not below lowerBound.
    IncidentTieIterator(const SortedTieMap& ties, int lowerBound) :
        lpMap(&ties),
        lstartActor(lowerBound),
        lversion(ties.version()),
        lactor(NO_ACTOR),
        lstart(ties.lower_bound(lowerBound)),
        lcurrent(lstart),
        lend(ties.end())
    {
        remember();
    }

    IncidentTieIterator(const IncidentTieIterator& rhs) = default;
    IncidentTieIterator& operator=(const IncidentTieIterator& rhs) = default;
    ~IncidentTieIterator() override = default;

    // Unchecked: call only while valid().
    void next() override
    {
        follow();
        ++lcurrent;
        remember();
    }

    int actor() const override
    {
        follow();
        if (lcurrent == lend)
        {
            throw InvalidIteratorException();
        }
        return lcurrent->first;
    }

    // Unchecked: call only while valid().
    int value() const
    {
        follow();
        return lcurrent->second;
    }

    bool valid() const override
    {
        follow();
        return lcurrent != lend;
    }

    void reset() override
    {
        follow();
        lcurrent = lstart;
        remember();
    }

    int size() const override;
    IncidentTieIterator* clone() const override;

private:
    // Above every actor index: the remembered actor once the walk is over.
    static const int NO_ACTOR = INT_MAX;

    void remember()
    {
        lactor = lcurrent != lend ? lcurrent->first : NO_ACTOR;
    }

    void follow() const
    {
        if (lversion != lpMap->version())
        {
            refind();
        }
    }

    // The map has changed: the positions of the start and of the current
    // actor (or of the first one above it, should it be gone) are found
    // again.
    void refind() const;

    // The map of the iterators bound to none: always empty.
    static const SortedTieMap snoTies;

    const SortedTieMap* lpMap;
    int lstartActor;
    mutable unsigned int lversion;
    int lactor;
    mutable SortedTieMap::const_iterator lstart;
    mutable SortedTieMap::const_iterator lcurrent;
    mutable SortedTieMap::const_iterator lend;
};

} // namespace korva

#endif
